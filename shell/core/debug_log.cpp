/*
 * Holds the shared log level and expands one-argument format texts for the templates in the
 * header.
 */
#include "shell/core/debug_log.h"

#include "engine/core/world_extension.h"

::LogLevel DebugLog::LogLevel = ::LogLevel::None;

namespace {
// Each world starts with the default level, so tests stay independent.
const bool g_resetRegistered = [] {
  // The level is static and would outlive the world, hence the hook.
  engine::AddTeardownHook(&DebugLog::LogLevel, [] { DebugLog::LogLevel = ::LogLevel::None; });
  return true;
}();
}  // namespace

std::string DebugLog::Format(std::string_view format, std::string_view arg) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // One pass from left to right, so inserted text is not expanded again: "{{0}}" gives "{0}".
    if (format.compare(i, 3, "{0}") == 0) {
      out += arg;
      i += 2;
    } else if (format.compare(i, 2, "{{") == 0 || format.compare(i, 2, "}}") == 0) {
      out += format[i];
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

void DebugLog::LogFormat(std::string_view format, std::string_view arg) { engine::Console::Log(Format(format, arg)); }
