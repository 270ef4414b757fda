#pragma once
// The SDK's transport: every request to the service goes through an IHttpAdapter, which sends a
// method, a URI, ordered headers and an optional byte body with a time-out, and answers with the
// reply text or fails with the error of the reply rules below. Answers come on the main thread.
//
// Reply rules: a success status (2xx) whose body is a JSON object without "error" gives the body
// text; with "error" it fails with TessilException("errorcode" or -1, the "error" text). Any other
// status fails with TessilException("errorcode" or -1, the "error" text or the default message).
// A body that cannot be read that way (an empty one, a success that is not an object, a code that
// is not an integer) fails with engine::json::JsonError; the HTTP client's own failures with
// HttpRequestException.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/net/uri.h"
#include "sdk/tourney/transport/gzip_handler.h"
#include "sdk/tourney/transport/logger.h"
#include "sdk/tourney/transport/tessil_exception.h"

namespace Tessil::Server {

using Headers = engine::net::Headers;
using Bytes = std::vector<std::uint8_t>;
using OnReply = std::function<void(const std::string& body)>;
using OnFailure = std::function<void(std::exception_ptr error)>;

class IHttpAdapter {
 public:
  virtual ~IHttpAdapter() = default;
  virtual ILogger* Logger() const = 0;
  virtual void SetLogger(ILogger* logger) = 0;
  // `continueOnError` is the caller's to set; the transport does not read it.
  virtual void SendAsync(const std::string& method, const engine::net::Uri& uri, const Headers& headers,
                         const std::optional<Bytes>& body, int timeoutSec, bool continueOnError, OnReply done,
                         OnFailure failed) = 0;
};

class HttpRequestAdapter : public IHttpAdapter {
 public:
  static constexpr int kClientTimeoutSeconds = 20;

  // Keeps the HTTP client (one per adapter, never shared) and gives it the 20-second limit. With a
  // handler, every request passes through it before the client.
  explicit HttpRequestAdapter(std::unique_ptr<engine::net::HttpClient> httpClient,
                              std::unique_ptr<GZipHttpClientHandler> handler = nullptr);
  // A new adapter over a new HTTP client. `decompression` asks for and unpacks gzip and deflate
  // replies (held to the same reply cap once unpacked); `compression` sends POST and PUT bodies
  // gzip-compressed (GZipHttpClientHandler). Every client of the game passes false, false.
  static std::unique_ptr<HttpRequestAdapter> WithGzip(bool decompression, bool compression);

  ILogger* Logger() const override { return Logger_; }
  void SetLogger(ILogger* logger) override { Logger_ = logger; }
  void SendAsync(const std::string& method, const engine::net::Uri& uri, const Headers& headers,
                 const std::optional<Bytes>& body, int timeoutSec, bool continueOnError, OnReply done,
                 OnFailure failed) override;

  // The reply rules above: returns when the body goes to the caller, else throws the error.
  static void CheckReply(long status, const std::string& body);
  // The status code's name ("OK", "NotFound"); the number for codes without one.
  static std::string StatusName(long status);

  engine::net::HttpClient& httpClient() { return *_httpClient; }

 private:
  ILogger* Logger_ = &NullLogger::Instance();
  std::unique_ptr<engine::net::HttpClient> _httpClient;
  std::unique_ptr<GZipHttpClientHandler> handler_;
};

// The four headers of every authorised request, in order: "Authorization" ("Bearer " + token),
// "userid" (the token), "version" and "platform" (as the device reports them).
Headers AuthorizedHeaders(const std::string& token);

// A failure found before anything was sent still answers at a later frame, like every other.
void FailLater(OnFailure failed, std::exception_ptr error);

}  // namespace Tessil::Server
