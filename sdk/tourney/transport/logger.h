#pragma once
// ILogger: the pluggable logger an SDK adapter keeps. Nothing logs through it; all SDK logging
// goes through DebugLog. NullLogger writes nothing.
#include <string_view>

namespace Tessil::Server {

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void DebugFormat(std::string_view format, std::string_view arg) = 0;
  virtual void ErrorFormat(std::string_view format, std::string_view arg) = 0;
  virtual void InfoFormat(std::string_view format, std::string_view arg) = 0;
  virtual void WarnFormat(std::string_view format, std::string_view arg) = 0;
};

class NullLogger : public ILogger {
 public:
  static NullLogger& Instance() {
    static NullLogger instance;
    return instance;
  }
  void DebugFormat(std::string_view, std::string_view) override {}
  void ErrorFormat(std::string_view, std::string_view) override {}
  void InfoFormat(std::string_view, std::string_view) override {}
  void WarnFormat(std::string_view, std::string_view) override {}
};

}  // namespace Tessil::Server
