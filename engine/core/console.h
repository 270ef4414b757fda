#pragma once
// The engine's log console: plain, warning and error channels. Standard error by default;
// tests may install a sink to read what was printed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogChannel { Log, Warning, Error };

class Console {
 public:
  using Sink = std::function<void(LogChannel, const std::string&)>;

  static void Log(std::string_view msg, const Object* context = nullptr);
  static void Warning(std::string_view msg, const Object* context = nullptr);
  static void Error(std::string_view msg, const Object* context = nullptr);
  static void Write(LogChannel ch, std::string_view msg, const Object* context = nullptr);

  // Replaces where lines go (nullptr restores standard error). Returns the previous sink.
  static Sink SetSink(Sink sink);
  // Also print to standard error while a sink is installed.
  static void SetEcho(bool echo);
};

// Collects console lines for the duration of a scope (tests).
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  struct Line {
    LogChannel channel;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogChannel ch, std::string_view text) const;
  std::size_t Count(LogChannel ch) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Console::Sink previous_;
};

}  // namespace engine
