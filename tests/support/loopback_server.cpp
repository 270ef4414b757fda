/*
 * Runs small HTTP and HTTPS servers on the loopback address inside the test process, each
 * listening on its own thread. In LoopbackServer a connection runs through
 * process_and_close_socket, which records the raw bytes; Handle then turns them into a
 * RecordedRequest, picks a reply with Take, stores the request and answers, waits or hangs up. The
 * test's thread sets replies and reads requests through the same mutex, and a condition variable
 * wakes both waiting tests and held requests. TlsServer is simpler: it makes a fresh certificate
 * and answers each GET with an empty JSON object.
 */
#include "tests/support/loopback_server.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/text.h"
#include "tests/support/world_fixture.h"

namespace testsupport {

namespace {

using namespace std::chrono_literals;

// How long a connection may sit idle between requests before the server drops it.
constexpr auto kIdle = 5s;
// How long a held request may be held at most, whatever the test does.
constexpr auto kHoldLimit = 30s;

bool IsFraming(std::string_view name) {
  return engine::text::EqualsIgnoreCase(name, "Host") || engine::text::EqualsIgnoreCase(name, "Content-Length");
}

// The header lines of the raw request head, in order.
std::vector<std::pair<std::string, std::string>> ParseHead(const std::string& raw) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t end = raw.find("\r\n\r\n");
  if (end == std::string::npos) return out;
  // For "GET / HTTP/1.1", "Host: a" and the blank line, `at` starts at 14 and `end` is 23. The
  // loop reads the line at 16..22, moves to 23 and stops. A head without header lines has at ==
  // end and gives an empty list.
  std::size_t at = raw.find("\r\n");  // past the request line
  while (at != std::string::npos && at < end) {
    at += 2;
    std::size_t next = raw.find("\r\n", at);
    std::string line = raw.substr(at, next - at);
    auto colon = line.find(':');
    // The split is at the first colon, so a value such as "localhost:80" stays whole. Repeated
    // headers are kept as separate entries.
    if (colon != std::string::npos) out.emplace_back(line.substr(0, colon), engine::text::Trim(line.substr(colon + 1)));
    at = next;
  }
  return out;
}

// A socket stream that keeps the bytes it reads, so the handler can see the request head as it
// came (cpp-httplib keeps headers sorted by name).
class RecordingStream : public httplib::Stream {
 public:
  RecordingStream(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}

  // Polls in slices of 50 ms instead of one long wait, so a server that is stopping is noticed
  // quickly. True can also mean that the peer hung up; the read that follows then finds out.
  bool WaitReadable(std::chrono::milliseconds max) const {
    auto until = std::chrono::steady_clock::now() + max;
    while (!stopping_ && !closed_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) return true;
      if (std::chrono::steady_clock::now() >= until) return false;
    }
    return false;
  }
  bool is_readable() const override { return WaitReadable(kIdle); }
  bool is_writable() const override {
    pollfd p{fd_, POLLOUT, 0};
    return !closed_ && ::poll(&p, 1, 5000) > 0;
  }
  ssize_t read(char* ptr, size_t size) override {
    if (!WaitReadable(kIdle)) return -1;
    ssize_t n = ::recv(fd_, ptr, size, 0);
    // Body bytes land here as well as the head; ParseHead stops at the first blank line, so they
    // do no harm.
    if (n > 0) raw.append(ptr, static_cast<std::size_t>(n));
    return n;
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (closed_) return -1;
    // Without MSG_NOSIGNAL, writing to a client that has already hung up would raise SIGPIPE and
    // end the whole test process instead of returning an error.
    return ::send(fd_, ptr, size, MSG_NOSIGNAL);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  socket_t socket() const override { return fd_; }

  // Ends the connection at once: no answer goes out.
  void CloseNow() {
    // The flag makes later writes fail, so the answer the library still tries to send after the
    // handler returns goes nowhere.
    closed_ = true;
    ::shutdown(fd_, SHUT_RDWR);
  }
  bool closed() const { return closed_; }

  std::string raw;

 private:
  int fd_;
  const std::atomic<bool>& stopping_;
  bool closed_ = false;
};

// Links the handler to the connection it serves: the library calls the handler on the same thread
// that runs the connection loop, and each such thread has its own pointer.
thread_local RecordingStream* t_stream = nullptr;

// stop() before the listening loop has begun would be lost, so start-up waits for it (bounded).
void WaitRunning(const httplib::Server& server) {
  auto until = std::chrono::steady_clock::now() + 5s;
  while (!server.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
}

class RecordingHttpServer : public httplib::Server {
 public:
  explicit RecordingHttpServer(const std::atomic<bool>& stopping) : stopping_(stopping) {}

 private:
  // In place of the library's own connection loop, so the request head is seen raw.
  bool process_and_close_socket(socket_t sock) override {
    RecordingStream stream(sock, stopping_);
    t_stream = &stream;
    // A connection serves at most 100 requests and ends sooner when it sits idle, is closed or the
    // server stops.
    for (int i = 0; i < 100 && !stopping_ && !stream.closed(); ++i) {
      if (!stream.WaitReadable(kIdle)) break;
      // Cleared before each request, or the head of the first one on a kept connection would be
      // parsed again for the next.
      stream.raw.clear();
      bool closed = false;
      if (!process_request(stream, false, closed, [](httplib::Request&) {})) break;
      if (closed) break;
    }
    // The stream lives on this function's stack, so the pointer must not outlast it.
    t_stream = nullptr;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
  }
  const std::atomic<bool>& stopping_;
};

}  // namespace

// Gives the first match, ignoring case. An absent header and an empty one both give an empty
// string; HasHeader tells them apart.
std::string RecordedRequest::Header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (engine::text::EqualsIgnoreCase(n, name)) return v;
  return {};
}

bool RecordedRequest::HasHeader(std::string_view name) const {
  for (const auto& h : headers)
    if (engine::text::EqualsIgnoreCase(h.first, name)) return true;
  return false;
}

std::vector<std::pair<std::string, std::string>> RecordedRequest::OwnHeaders() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& h : headers)
    if (!IsFraming(h.first)) out.push_back(h);
  return out;
}

Reply Reply::Json(int status, std::string body) {
  Reply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// Works on a closing reply too: Handle waits out the delay and then hangs up. A Never reply is
// held by its own rule and ignores the delay.
Reply Reply::Late(std::chrono::milliseconds delay, Reply reply) {
  reply.delay = delay;
  return reply;
}

Reply Reply::Never() {
  Reply r;
  r.kind = Kind::Never;
  return r;
}

Reply Reply::Close() {
  Reply r;
  r.kind = Kind::Close;
  return r;
}

struct LoopbackServer::Impl {
  // Declared before `server`, which keeps a reference to it for its connections.
  std::atomic<bool> stopping{false};
  RecordingHttpServer server{stopping};
  std::thread thread;
  std::string host;
  int port = 0;

  // Guards the fields below it. Handlers and the test's thread both use them, and it is mutable so
  // that the const readers can lock it.
  mutable std::mutex mu;
  mutable std::condition_variable cv;
  std::vector<RecordedRequest> requests;
  std::map<std::string, Reply> standing;
  std::map<std::string, std::vector<Reply>> once;
  std::function<std::optional<Reply>(const RecordedRequest&)> check;
  std::function<Reply(const RecordedRequest&)> otherwise;
  // A counter rather than a flag: each held request compares it with the value it saw on arrival,
  // so a release frees those waiting now and later ones are held anew.
  std::uint64_t releases = 0;

  static std::string Key(const std::string& method, const std::string& path) { return method + " " + path; }

  // Called with `mu` held. The order is the check, the next one-time reply, the standing reply,
  // the fallback, then 404; a request the check refuses uses up no one-time reply. The callbacks
  // run under the lock, so they must not call back into the server's own methods.
  Reply Take(const RecordedRequest& rec) {
    if (check) {
      if (auto refused = check(rec)) return std::move(*refused);
    }
    std::string key = Key(rec.method, rec.path);
    auto o = once.find(key);
    if (o != once.end() && !o->second.empty()) {
      Reply r = std::move(o->second.front());
      o->second.erase(o->second.begin());
      return r;
    }
    auto s = standing.find(key);
    if (s != standing.end()) return s->second;
    if (otherwise) return otherwise(rec);
    return Reply::Json(404, R"({"error":"no such endpoint"})");
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest rec;
    rec.method = req.method;
    rec.target = req.target;
    // "/a?x=1" gives the path "/a" and the query "x=1". Replies are looked up by path alone, so
    // the query does not affect the match.
    auto q = rec.target.find('?');
    rec.path = rec.target.substr(0, q);
    rec.query = q == std::string::npos ? "" : rec.target.substr(q + 1);
    rec.body = req.body;
    if (t_stream) rec.headers = ParseHead(t_stream->raw);
    Reply reply;
    std::unique_lock<std::mutex> lock(mu);
    reply = Take(rec);
    // Stored and announced before any waiting, so a test can see a request that is still being
    // held or delayed.
    requests.push_back(std::move(rec));
    cv.notify_all();
    if (reply.kind == Reply::Kind::Never) {
      std::uint64_t seen = releases;
      // The wait gives up the lock, so other requests are served meanwhile. It ends on a release,
      // on shutdown or after kHoldLimit, and the connection is then closed without an answer.
      cv.wait_for(lock, kHoldLimit, [&] { return stopping || releases != seen; });
    } else if (reply.delay.count() > 0) {
      cv.wait_for(lock, reply.delay, [&] { return stopping.load(); });
    }
    lock.unlock();
    if (reply.kind != Reply::Kind::Answer) {
      if (t_stream) t_stream->CloseNow();
      return;
    }
    res.status = reply.status;
    for (const auto& [n, v] : reply.headers) res.set_header(n, v);
    res.set_content(reply.body, reply.contentType.c_str());
  }
};

LoopbackServer::LoopbackServer(std::string host) : impl_(std::make_unique<Impl>()) {
  impl_->host = std::move(host);
  auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); };
  impl_->server.Get(".*", handler);
  impl_->server.Post(".*", handler);
  impl_->server.Put(".*", handler);
  impl_->server.Patch(".*", handler);
  impl_->server.Delete(".*", handler);
  impl_->server.set_tcp_nodelay(true);
  // Binding happens here rather than on the thread, so the port is known when the constructor
  // returns and a failure is thrown before there is a thread to join.
  impl_->port = impl_->server.bind_to_any_port(impl_->host);
  if (impl_->port <= 0) throw std::runtime_error("the loopback server could not bind");
  impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  WaitRunning(impl_->server);
}

LoopbackServer::~LoopbackServer() {
  {
    // `stopping` is set under the lock so that a handler cannot test it, miss the change and then
    // sleep through the notification. Held handlers have to wake before the join, which would
    // otherwise wait for them.
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->stopping = true;
  }
  impl_->cv.notify_all();
  impl_->server.stop();
  impl_->thread.join();
}

int LoopbackServer::port() const { return impl_->port; }

std::string LoopbackServer::Url(std::string_view target) const {
  return "http://" + impl_->host + ":" + std::to_string(impl_->port) + std::string(target);
}

void LoopbackServer::On(const std::string& method, const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->standing[Impl::Key(method, path)] = std::move(reply);
}

// Replies for the same method and path queue up and are used in the order given; when they run
// out, the standing reply serves again.
void LoopbackServer::Once(const std::string& method, const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->once[Impl::Key(method, path)].push_back(std::move(reply));
}

void LoopbackServer::Check(std::function<std::optional<Reply>(const RecordedRequest&)> check) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->check = std::move(check);
}

void LoopbackServer::Otherwise(std::function<Reply(const RecordedRequest&)> answer) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->otherwise = std::move(answer);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return impl_->requests;
}

std::size_t LoopbackServer::count() const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return impl_->requests.size();
}

RecordedRequest LoopbackServer::last() const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return impl_->requests.empty() ? RecordedRequest{} : impl_->requests.back();
}

// `n` counts from the server's start, not from this call: after two requests, waiting for one more
// means passing 3. False means that the time ran out first.
bool LoopbackServer::WaitForRequests(std::size_t n, std::chrono::milliseconds max) const {
  std::unique_lock<std::mutex> lock(impl_->mu);
  return impl_->cv.wait_for(lock, max, [&] { return impl_->requests.size() >= n; });
}

void LoopbackServer::ReleaseHeld() {
  {
    std::lock_guard<std::mutex> lock(impl_->mu);
    ++impl_->releases;
  }
  impl_->cv.notify_all();
}

// ---------------------------------------------------------------- TLS

namespace {

// Owns both objects and frees them on every way out, including the throws in MakeSelfSigned;
// OpenSSL's free functions accept null.
struct KeyAndCert {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  ~KeyAndCert() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

void MakeSelfSigned(KeyAndCert& kc, const std::string& subjectAltName) {
  kc.key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  kc.cert = X509_new();
  if (!kc.key || !kc.cert) throw std::runtime_error("cannot make a test key");
  // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions
  // such as the subject name added below.
  X509_set_version(kc.cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(kc.cert), 1);
  // Valid from an hour ago until a day ahead, so a small clock difference does not make it "not
  // yet valid".
  X509_gmtime_adj(X509_getm_notBefore(kc.cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(kc.cert), 86400);
  X509_set_pubkey(kc.cert, kc.key);
  X509_NAME* name = X509_get_subject_name(kc.cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("wordrace test"), -1, -1, 0);
  // Issuer and subject are the same name, which makes the certificate self-signed and lets one
  // file serve as the client's CA file.
  X509_set_issuer_name(kc.cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, kc.cert, kc.cert, nullptr, nullptr, 0);
  // The text is in OpenSSL's configuration form, for example "DNS:localhost"; one it cannot parse
  // gives null.
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, subjectAltName.c_str());
  if (!ext) throw std::runtime_error("bad subject name for the test certificate");
  X509_add_ext(kc.cert, ext, -1);
  X509_EXTENSION_free(ext);
  // Signing comes last because the signature covers the fields and the extension set above.
  if (X509_sign(kc.cert, kc.key, EVP_sha256()) == 0) throw std::runtime_error("cannot sign the test certificate");
}

}  // namespace

struct TlsServer::Impl {
  std::unique_ptr<httplib::SSLServer> server;
  std::thread thread;
  int port = 0;
  std::string dir;
  std::string caFile;
};

TlsServer::TlsServer(const std::string& subjectAltName) : impl_(std::make_unique<Impl>()) {
  KeyAndCert kc;
  MakeSelfSigned(kc, subjectAltName);
  impl_->dir = MakeTempDir("wordrace-tls-");
  impl_->caFile = impl_->dir + "/ca.pem";
  FILE* f = std::fopen(impl_->caFile.c_str(), "w");
  if (!f) throw std::runtime_error("cannot write the test certificate");
  // Just the certificate goes into the file; the private key stays in memory.
  PEM_write_X509(f, kc.cert);
  std::fclose(f);
  // The TLS context takes its own references to the certificate and key, so `kc` may free its own
  // when the constructor ends.
  impl_->server = std::make_unique<httplib::SSLServer>(kc.cert, kc.key);
  impl_->server->Get(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) throw std::runtime_error("the TLS server could not bind");
  impl_->thread = std::thread([impl = impl_.get()] { impl->server->listen_after_bind(); });
  WaitRunning(*impl_->server);
}

TlsServer::~TlsServer() {
  impl_->server->stop();
  impl_->thread.join();
  // The directory goes after the thread has ended, so the path from caFile() is good for the
  // server's lifetime and no longer.
  RemoveDir(impl_->dir);
}

int TlsServer::port() const { return impl_->port; }

std::string TlsServer::Url(std::string_view target) const {
  return "https://127.0.0.1:" + std::to_string(impl_->port) + std::string(target);
}

const std::string& TlsServer::caFile() const { return impl_->caFile; }

}  // namespace testsupport
