#pragma once
// Loopback test servers for network code (cpp-httplib underneath), bound to 127.0.0.1 (or another
// loopback address) on a port the system picks.
//
// LoopbackServer records each request as it came over the wire (method, target, headers in their
// order, body bytes) and answers by route: a status and body, late, never, or by closing the
// connection. Every wait is bounded, and the server's own threads end with it.
//
// TlsServer answers every request with 200 {} over TLS, with a self-signed certificate made for
// the given subject name (written to caFile(), so a client can be told to trust it).
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct RecordedRequest {
  std::string method;
  std::string target;  // as sent: escaped path and query
  std::string path;    // the target before "?"
  std::string query;   // after "?"; empty when none
  std::vector<std::pair<std::string, std::string>> headers;  // wire order, names as written
  std::string body;

  // The first value of the header (any case); empty when absent.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
  // The headers without the framing ones (Host, Content-Length).
  std::vector<std::pair<std::string, std::string>> OwnHeaders() const;
};

struct Reply {
  enum class Kind { Answer, Never, Close };
  Kind kind = Kind::Answer;
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;  // extra reply headers
  std::chrono::milliseconds delay{0};

  static Reply Json(int status, std::string body);
  static Reply Late(std::chrono::milliseconds delay, Reply reply);
  // Holds the request until the server ends or ReleaseHeld, then closes without answering.
  static Reply Never();
  // Closes the connection without answering.
  static Reply Close();
};

class LoopbackServer {
 public:
  // `host`: the loopback address to listen on.
  explicit LoopbackServer(std::string host = "127.0.0.1");
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const;
  // "http://<host>:<port>" followed by the target.
  std::string Url(std::string_view target = "/") const;

  // The standing answer of METHOD PATH (path without query). Routes never set answer
  // 404 {"error":"no such endpoint"}.
  void On(const std::string& method, const std::string& path, Reply reply);
  // An answer used once, before the standing one (several are used in order).
  void Once(const std::string& method, const std::string& path, Reply reply);
  // Sees every request before its route: an answer given here is used in place of the route's
  // (a service's own checks of what it is sent). Runs on the server's threads, under its lock.
  void Check(std::function<std::optional<Reply>(const RecordedRequest&)> check);
  // Answers the requests that no route covers (in place of 404).
  void Otherwise(std::function<Reply(const RecordedRequest&)> answer);

  std::vector<RecordedRequest> requests() const;
  std::size_t count() const;
  RecordedRequest last() const;
  // Waits until `n` requests have been recorded, at most `max`.
  bool WaitForRequests(std::size_t n, std::chrono::milliseconds max = std::chrono::seconds(5)) const;
  // Lets every held (Never) request end now.
  void ReleaseHeld();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class TlsServer {
 public:
  // `subjectAltName` in OpenSSL's form: "IP:127.0.0.1", "DNS:other.example".
  explicit TlsServer(const std::string& subjectAltName);
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  int port() const;
  std::string Url(std::string_view target = "/") const;  // "https://127.0.0.1:<port>..."
  const std::string& caFile() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
