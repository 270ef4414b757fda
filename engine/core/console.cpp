/*
 * Formats log lines and sends them to one process-wide sink, or to standard error when none is
 * installed. Write does the work for all three channels; the sink, the echo flag and the output
 * share one lock. ConsoleCapture installs itself as the sink for its lifetime and puts the former
 * one back.
 */
#include "engine/core/console.h"

#include <cstdio>
#include <mutex>

#include "engine/core/object.h"

namespace engine {
namespace {
// Recursive, so a sink that itself logs on the same thread does not deadlock.
std::recursive_mutex& Mu() {
  static std::recursive_mutex m;
  return m;
}
Console::Sink& CurrentSink() {
  static Console::Sink s;
  return s;
}
bool& Echo() {
  static bool e = false;
  return e;
}
const char* Prefix(LogChannel ch) {
  switch (ch) {
    case LogChannel::Warning: return "[warning] ";
    case LogChannel::Error: return "[error] ";
    default: return "";
  }
}
}  // namespace

void Console::Write(LogChannel ch, std::string_view msg, const Object* context) {
  std::string line(msg);
  // A destroyed context is not asked for its name; the message goes out without it.
  if (context && !context->destroyed()) line += " (" + context->name() + ")";
  // Under the lock, so lines from worker threads never interleave in a capture.
  std::lock_guard<std::recursive_mutex> lock(Mu());
  const Sink& sink = CurrentSink();
  if (sink) sink(ch, line);
  if (!sink || Echo()) {
    // The line is joined first and written in one call, so prefix, text and newline stay together.
    std::string out = Prefix(ch) + line + "\n";
    std::fwrite(out.data(), 1, out.size(), stderr);
  }
}

void Console::Log(std::string_view msg, const Object* context) { Write(LogChannel::Log, msg, context); }
void Console::Warning(std::string_view msg, const Object* context) { Write(LogChannel::Warning, msg, context); }
void Console::Error(std::string_view msg, const Object* context) { Write(LogChannel::Error, msg, context); }

Console::Sink Console::SetSink(Sink sink) {
  std::lock_guard<std::recursive_mutex> lock(Mu());
  Sink prev = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return prev;
}

void Console::SetEcho(bool echo) {
  std::lock_guard<std::recursive_mutex> lock(Mu());
  Echo() = echo;
}

ConsoleCapture::ConsoleCapture() {
  // The sink holds this object's address, which is why the class cannot be copied.
  previous_ = Console::SetSink([this](LogChannel ch, const std::string& text) { lines_.push_back({ch, text}); });
}
// Nested captures must end in reverse order, or an outer one would be replaced by a stale sink.
ConsoleCapture::~ConsoleCapture() { Console::SetSink(std::move(previous_)); }

bool ConsoleCapture::Contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
bool ConsoleCapture::Contains(LogChannel ch, std::string_view text) const {
  for (auto& l : lines_)
    if (l.channel == ch && l.text.find(text) != std::string::npos) return true;
  return false;
}
std::size_t ConsoleCapture::Count(LogChannel ch) const {
  std::size_t n = 0;
  for (auto& l : lines_)
    if (l.channel == ch) ++n;
  return n;
}

}  // namespace engine
