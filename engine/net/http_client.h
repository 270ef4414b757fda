#pragma once
// HTTP(S) client on libcurl: one worker thread drives every transfer of this client with curl's
// multi interface; each completion comes back on the main thread through the world's queue.
//
//   net::HttpClient http;
//   http.Send({"POST", url, {{"Accept", "application/json"}}, bytes}, [](const net::HttpResponse& r) {...}, this);
//
// What goes on the wire is what the request says: its headers in their order and nothing of
// curl's own beyond the framing (Host, Content-Length); no Accept, Content-Type, Expect or
// Accept-Encoding is added. TLS peers are verified (certificate chain and host name); plain http
// is refused unless the host is a loopback one, and a loopback host is never reached through a
// proxy; redirects are not followed; replies larger than the cap fail (unpacked bytes, when
// `decompress` unpacks them). Header values and bodies are never logged.
//
// A request is sent once: each goes on a connection of its own, closed after it, so a connection
// that dies before the answer fails the request (Network) and nothing is sent again.
//
// A client lives no longer than the world it was made in (components own them). Destroying it
// ends its transfers; their completions are never called.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace engine::net {

using Header = std::pair<std::string, std::string>;
using Headers = std::vector<Header>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  Headers headers;  // sent in this order
  std::optional<std::vector<std::uint8_t>> body;  // none: no body
  // This request's own limit; 0 leaves only the client's limit. The shorter of the two binds.
  std::chrono::milliseconds timeout{0};
};

enum class HttpError {
  None,
  InvalidRequest,  // refused before sending (method, URL, scheme, header text)
  Network,         // name resolution, connection, TLS, a closed connection
  TimedOut,
  Cancelled,
  TooLarge,        // the reply body passed the cap
};

const char* ToString(HttpError e);

struct HttpResponse {
  HttpError error = HttpError::None;
  // Why it failed, in words; never a header value or a body.
  std::string errorText;
  long status = 0;   // 0 when no reply arrived
  std::string body;  // the reply body as received
  bool ok() const { return error == HttpError::None; }
};

using RequestId = std::uint64_t;

struct HttpClientOptions {
  std::chrono::milliseconds timeout{std::chrono::seconds(20)};  // the client-wide limit of a request
  std::size_t maxReplyBytes = 8u << 20;
  bool decompress = false;  // ask for and unpack gzip and deflate replies
  std::string caFile;       // certificates to trust in place of the system's (empty: the system's)
};

class HttpClient {
 public:
  using Done = std::function<void(const HttpResponse&)>;

  // Completions go to the queue of `world` (the current world when none is given).
  explicit HttpClient(HttpClientOptions options = {});
  HttpClient(World& world, HttpClientOptions options);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the request; `done` runs once on the main thread at a later frame. It is dropped when
  // `receiver` is destroyed first. Call on the main thread.
  RequestId Send(HttpRequest request, Done done, const Object* receiver = nullptr);
  // Ends a request still in flight: its `done` gets Cancelled at the next frame. Main thread.
  void Cancel(RequestId id);
  // Requests sent whose completion has not run yet.
  std::size_t inFlight() const;

  std::chrono::milliseconds timeout() const { return options_.timeout; }
  void SetTimeout(std::chrono::milliseconds t) { options_.timeout = t; }
  const HttpClientOptions& options() const { return options_; }

 private:
  struct Shared;
  struct Worker;
  HttpClientOptions options_;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine::net
