#pragma once
// DebugLog: the one front for the game's and the SDKs' diagnostics. A message passes only when
// the level selects its kind exactly (All passes every kind, None none); LogMessage and LogFormat
// always print.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/console.h"

namespace engine {
class Object;
}

enum class LogLevel : std::int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3, All = 4, None = 5 };

class DebugLog {
 public:
  // The current level; None until the SDK's parameters component sets it.
  static ::LogLevel LogLevel;

  template <class M>
  static void Log(const M& message) {
    if (Passes(::LogLevel::Debug)) engine::Console::Log(Text(message));
  }
  template <class M>
  static void Log(const M& message, const engine::Object* context) {
    if (Passes(::LogLevel::Debug)) engine::Console::Log(Text(message), context);
  }
  template <class M>
  static void LogInfo(const M& message) {
    if (Passes(::LogLevel::Info)) engine::Console::Log(Text(message));
  }
  template <class M>
  static void LogWarning(const M& message) {
    if (Passes(::LogLevel::Warning)) engine::Console::Warning(Text(message));
  }
  template <class M>
  static void LogWarning(const M& message, const engine::Object* context) {
    if (Passes(::LogLevel::Warning)) engine::Console::Warning(Text(message), context);
  }
  template <class M>
  static void LogError(const M& message) {
    if (Passes(::LogLevel::Error)) engine::Console::Error(Text(message));
  }
  static void LogMessage(std::string_view message) { engine::Console::Log(message); }
  // The format with every "{0}" replaced by the argument ("{{" and "}}" are literal braces).
  static void LogFormat(std::string_view format, std::string_view arg);
  static std::string Format(std::string_view format, std::string_view arg);

  static bool Passes(::LogLevel kind) { return LogLevel == kind || LogLevel == ::LogLevel::All; }

 private:
  template <class M>
  static std::string Text(const M& m) {
    if constexpr (std::is_convertible_v<const M&, std::string_view>) {
      return std::string(std::string_view(m));
    } else if constexpr (std::is_same_v<M, bool>) {
      return m ? "True" : "False";
    } else {
      std::ostringstream ss;
      ss << m;
      return ss.str();
    }
  }
};
