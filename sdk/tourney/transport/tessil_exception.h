#pragma once
// The errors an SDK request fails with. TessilException is the service's own error (its code and
// message; the exception's text is always the default one). HttpRequestException is the HTTP
// client's failure (no network, refused, time-out, reply too large). A reply that cannot be read
// fails with engine::json::JsonError.
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/net/http_client.h"

namespace Tessil::Server {

class TessilException : public std::runtime_error {
 public:
  static constexpr const char* DefaultMessage = "Our servers are not responding. Please try after sometime.";

  TessilException() : std::runtime_error(DefaultMessage) {}
  explicit TessilException(const std::string& message) : std::runtime_error(message) {}
  TessilException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), InnerException(std::move(inner)) {}
  TessilException(int errorCode, std::string errorMsg)
      : std::runtime_error(DefaultMessage), ErrorMsg(std::move(errorMsg)), ErrorCode(errorCode) {}

  std::string ErrorMsg;
  int ErrorCode = -1;
  std::exception_ptr InnerException;
};

class HttpRequestException : public std::runtime_error {
 public:
  HttpRequestException(engine::net::HttpError error, const std::string& text)
      : std::runtime_error(text), error_(error) {}
  engine::net::HttpError error() const { return error_; }
  // A time-out or cancellation, as opposed to a failure of the network.
  bool IsCancellation() const {
    return error_ == engine::net::HttpError::TimedOut || error_ == engine::net::HttpError::Cancelled;
  }

 private:
  engine::net::HttpError error_;
};

// The text of a failure for a log line or an error callback (never a body or a secret: SDK errors
// are built without them).
std::string MessageOf(const std::exception_ptr& error);

}  // namespace Tessil::Server
