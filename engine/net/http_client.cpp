/*
 * Sends HTTP requests from the main thread through one worker thread per client that drives
 * libcurl's multi interface. Send records the completion in Shared under a new id, checks the
 * request and hands a Transfer to the Worker; the result travels back as a closure on the
 * main-thread queue, where Finish looks up the id and calls the completion. Shared's entries
 * belong to the main thread and active to the worker, while the incoming and cancel lists and the
 * stop flag cross between them under the mutex. An id missing from pending has been answered or
 * cancelled.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/main_thread_queue.h"
#include "engine/core/object.h"
#include "engine/core/text.h"
#include "engine/core/world_extension.h"
#include "engine/net/uri.h"

namespace engine::net {

const char* ToString(HttpError e) {
  switch (e) {
    case HttpError::None: return "none";
    case HttpError::InvalidRequest: return "invalid request";
    case HttpError::Network: return "network failure";
    case HttpError::TimedOut: return "timed out";
    case HttpError::Cancelled: return "cancelled";
    case HttpError::TooLarge: return "reply too large";
  }
  return "unknown";
}

namespace {

// libcurl's global setup has to precede its other calls and run once per process, even when
// clients are made on several threads.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsTokenChar(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// A field value may hold visible text, spaces and tabs; CR, LF and other control characters
// would let the value end the header or start another one.
bool IsSafeValue(std::string_view v) {
  return std::none_of(v.begin(), v.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
    // negative and count as control characters.
    return (c < 0x20 && c != '\t') || c == 0x7F;
  });
}

bool IsToken(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); });
}

bool HasHeader(const Headers& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const Header& h) { return text::EqualsIgnoreCase(h.first, name); });
}

// Why the request cannot be sent as it is; empty when it can. Names the part at fault, never a value.
// `loopback` tells whether the host is a loopback one.
std::string Refusal(const HttpRequest& r, bool& loopback) {
  bool upper = !r.method.empty() && r.method.size() <= 16 &&
               std::all_of(r.method.begin(), r.method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!upper) return "the method is not a plain upper-case word";
  for (const auto& [name, value] : r.headers) {
    if (!IsToken(name)) return "a header name is not a token";
    if (!IsSafeValue(value)) return "the value of header \"" + name + "\" holds a control character";
  }
  // The same library reads the URL here and in the transfer, so the two agree on which part is the
  // host. Flags of 0 refuse a URL without a scheme.
  CURLU* u = curl_url();
  if (!u) return "out of memory";
  std::string why;
  char* scheme = nullptr;
  char* host = nullptr;
  if (curl_url_set(u, CURLUPART_URL, r.url.c_str(), 0) != CURLUE_OK) {
    why = "the URL is not a valid absolute URL";
  } else if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
             curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    why = "the URL has no scheme or host";
  } else if (std::string_view(scheme) != "https" && std::string_view(scheme) != "http") {
    why = "only http and https are spoken";
  } else {
    loopback = Uri::IsLoopbackHost(host);
    if (std::string_view(scheme) == "http" && !loopback) why = "plain http is only allowed to a loopback host";
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return why;
}

}  // namespace

namespace {

// One transfer, owned by the worker once handed over.
struct Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // curl reads the body from here without copying it, so it must stay unchanged until the transfer
  // ends.
  std::vector<std::uint8_t> body;
  std::string reply;
  std::size_t cap = 0;
  bool tooLarge = false;
  char errbuf[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  // curl holds the address of this object and of errbuf, so it must not be copied or moved; a
  // unique_ptr passes it around.
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    // The handle still refers to the header list, so it goes first.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    std::size_t n = size * count;
    // A reply of exactly cap bytes passes: with a cap of 100 and 90 held, 10 more fit and 11 end
    // it.
    if (t->reply.size() + n > t->cap) {
      t->tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    t->reply.append(data, n);
    return n;
  }
};

}  // namespace

// Main-thread side: the completions still owed, by request id.
struct HttpClient::Shared {
  explicit Shared(MainThreadQueue& q) : queue(q) {}
  struct Pending {
    Done done;
    std::shared_ptr<detail::LifeToken> receiver;
    bool hasReceiver = false;
  };
  static void Deliver(Pending& p, const HttpResponse& r) {
    // The flag tells a request made without a receiver, which is answered regardless, from one
    // whose receiver has died.
    if (p.hasReceiver && !p.receiver->alive()) return;
    // Runs inside the queue's drain, which logs what a completion throws.
    if (p.done) p.done(r);
  }
  void Finish(RequestId id, const HttpResponse& r) {
    auto it = pending.find(id);
    if (it == pending.end()) return;  // cancelled, or answered already
    // Taken out before the call, so a completion may itself call Send or Cancel, which change the
    // map.
    Pending p = std::move(it->second);
    pending.erase(it);
    Deliver(p, r);
  }
  MainThreadQueue& queue;
  std::unordered_map<RequestId, Pending> pending;
  RequestId nextId = 0;
};

// Owns the thread and the multi handle. Other threads reach it through Add, Cancel and the
// destructor, which change state under the mutex and then wake the poll.
struct HttpClient::Worker {
  Worker(std::weak_ptr<Shared> s, MainThreadQueue& q) : shared(std::move(s)), queue(q) {
    multi = curl_multi_init();
    // Started last, in the body: Run uses multi and members declared after thread, such as mu, at
    // once.
    thread = std::thread([this] { Run(); });
  }
  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mu);
      stop = true;
    }
    curl_multi_wakeup(multi);
    // From here on active has no other user, so this thread may detach its handles, which must
    // happen before multi is cleaned up.
    thread.join();
    for (auto& [id, t] : active) curl_multi_remove_handle(multi, t->easy);
    active.clear();
    curl_multi_cleanup(multi);
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Add(std::unique_ptr<Transfer> t) {
    {
      std::lock_guard<std::mutex> lock(mu);
      incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(multi);
  }
  void Cancel(RequestId id) {
    {
      std::lock_guard<std::mutex> lock(mu);
      cancels.push_back(id);
    }
    curl_multi_wakeup(multi);
  }

  void Post(RequestId id, HttpResponse r) {
    queue.Post([weak = shared, id, r = std::move(r)] {
      if (auto s = weak.lock()) s->Finish(id, r);
    });
  }

  void Run() {
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> adds;
      std::vector<RequestId> drops;
      {
        std::lock_guard<std::mutex> lock(mu);
        if (stop) return;
        adds.swap(incoming);
        drops.swap(cancels);
      }
      // Additions go before cancellations: a request sent and cancelled within one round must be
      // in active for its cancel to find it, or it would still go out.
      for (auto& t : adds) {
        curl_multi_add_handle(multi, t->easy);
        RequestId id = t->id;
        active.emplace(id, std::move(t));
      }
      for (RequestId id : drops) {
        auto it = active.find(id);
        if (it == active.end()) continue;
        curl_multi_remove_handle(multi, it->second->easy);
        active.erase(it);
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active.begin(), active.end(), [&](auto& kv) { return kv.second->easy == m->easy_handle; });
        if (it == active.end()) continue;
        Transfer& t = *it->second;
        // Read before the handle is removed, since m does not survive that call.
        HttpResponse r = Result(t, m->data.result);
        curl_multi_remove_handle(multi, t.easy);
        RequestId id = t.id;
        active.erase(it);
        Post(id, std::move(r));
      }
      // Sleeps until a socket is ready, a wakeup arrives or a second passes. A wakeup sent before
      // the poll begins makes it return at once, so nothing added since the swap is left waiting.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
  }

  // An HTTP status such as 404 is not an error here: curl reports the transfer as done and the
  // body is kept. On failure the body is not handed over, though status holds whatever code had
  // arrived, or 0 when none did.
  static HttpResponse Result(Transfer& t, CURLcode rc) {
    HttpResponse r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (rc == CURLE_OK) {
      r.body = std::move(t.reply);
      return r;
    }
    // Tested first because OnData's refusal comes back as a plain write error, which would
    // otherwise read as a network failure.
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
      r.error = HttpError::TooLarge;
      r.errorText = "the reply is larger than " + std::to_string(t.cap) + " bytes";
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
      r.error = HttpError::TimedOut;
      r.errorText = "the request timed out";
    } else {
      r.error = HttpError::Network;
      r.errorText = curl_easy_strerror(rc);
      if (t.errbuf[0]) r.errorText += std::string(" (") + t.errbuf + ")";
    }
    return r;
  }

  std::weak_ptr<Shared> shared;
  MainThreadQueue& queue;
  CURLM* multi = nullptr;
  std::thread thread;
  std::mutex mu;
  bool stop = false;
  std::vector<std::unique_ptr<Transfer>> incoming;
  std::vector<RequestId> cancels;
  std::map<RequestId, std::unique_ptr<Transfer>> active;  // worker thread only
};

HttpClient::HttpClient(HttpClientOptions options) : HttpClient(CurrentWorld(), std::move(options)) {}

HttpClient::HttpClient(World& world, HttpClientOptions options) : options_(std::move(options)) {
  // Has to come before the Worker, whose constructor already calls curl.
  GlobalInit();
  shared_ = std::make_shared<Shared>(MainThreadOf(world));
  worker_ = std::make_unique<Worker>(shared_, MainThreadOf(world));
}

HttpClient::~HttpClient() {
  worker_.reset();  // joins the thread; nothing is posted after this
  shared_.reset();  // completions already queued find nothing and do nothing
}

namespace {

// Fills the easy handle with options pointing into t, so t must outlive the handle's use. On
// failure why is set, and that is what Send looks at.
bool Setup(Transfer& t, const HttpRequest& req, const HttpClientOptions& o, bool loopback, std::string& why) {
  CURL* e = t.easy;
  for (const auto& [name, value] : req.headers) {
    // "Name:" would remove the header; "Name;" sends it with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t.headers = curl_slist_append(t.headers, line.c_str());
  }
  // Remove what curl would add of its own.
  for (const char* own : {"Accept", "Content-Type", "Expect"})
    if (!HasHeader(req.headers, own)) t.headers = curl_slist_append(t.headers, (std::string(own) + ":").c_str());
  if (!t.headers) {
    why = "out of memory";
    return false;
  }
  bool ok = true;
  auto set = [&](CURLcode rc) { ok = ok && rc == CURLE_OK; };
  set(curl_easy_setopt(e, CURLOPT_URL, req.url.c_str()));
  set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers));
  set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
  set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
  if (!o.caFile.empty()) set(curl_easy_setopt(e, CURLOPT_CAINFO, o.caFile.c_str()));
  // HTTP/1.1 keeps header names as written (HTTP/2 lower-cases them).
  set(curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)));
  // A loopback host is this machine: a proxy named by the environment (http_proxy and the rest)
  // must not see the request, nor its token. An empty proxy turns them all off.
  if (loopback) set(curl_easy_setopt(e, CURLOPT_PROXY, ""));
  set(curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1"));
  // A connection of its own, closed after the request: curl sends a request again on a fresh
  // connection when a reused one dies before the answer, and nothing here may go out twice.
  set(curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L));
  set(curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L));
  // curl unpacks as it receives, so the reply cap below counts the unpacked bytes.
  if (o.decompress) set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate"));
  set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxReplyBytes)));
  set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnData));
  set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
  set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf));
  long limit = static_cast<long>(o.timeout.count());
  long own = static_cast<long>(req.timeout.count());
  // The shorter positive limit wins, and zero means none: with 30000 ms for the client, a
  // request's 5000 gives 5000, while 60000 or 0 leaves 30000.
  if (own > 0 && (limit <= 0 || own < limit)) limit = own;
  set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limit > 0 ? limit : 0L));

  // A null POSTFIELDS would make curl ask a read callback for the body, so an empty body needs a
  // real pointer, with static life as curl does not copy it.
  static const char kEmpty[] = "";
  if (req.body) {
    t.body = *req.body;
    set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size())));
    set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.empty() ? static_cast<const void*>(kEmpty) : t.body.data()));
    // Setting POSTFIELDS already chose POST; this swaps only the method word, so a PUT carries the
    // body the same way.
    if (req.method != "POST") set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, req.method.c_str()));
  } else if (req.method == "GET") {
    set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
  } else if (req.method == "HEAD") {
    set(curl_easy_setopt(e, CURLOPT_NOBODY, 1L));
  } else if (req.method == "POST") {
    set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0)));
    set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, static_cast<const void*>(kEmpty)));
  } else {
    set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, req.method.c_str()));
  }
  if (!ok) why = "the transfer could not be set up";
  return ok;
}

}  // namespace

RequestId HttpClient::Send(HttpRequest request, Done done, const Object* receiver) {
  RequestId id = ++shared_->nextId;
  Shared::Pending p;
  p.done = std::move(done);
  if (receiver) {
    p.receiver = receiver->lifeToken();
    p.hasReceiver = true;
  }
  shared_->pending.emplace(id, std::move(p));

  bool loopback = false;
  std::string why = Refusal(request, loopback);
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->cap = options_.maxReplyBytes;
  if (why.empty()) {
    t->easy = curl_easy_init();
    if (!t->easy) why = "the transfer could not be set up";
  }
  if (why.empty()) Setup(*t, request, options_, loopback, why);
  if (!why.empty()) {
    HttpResponse r;
    r.error = HttpError::InvalidRequest;
    r.errorText = why;
    // A refusal takes the same way back as a reply, through the queue and Finish, so the caller
    // handles both in one place.
    shared_->queue.Post([weak = std::weak_ptr<Shared>(shared_), id, r] {
      if (auto s = weak.lock()) s->Finish(id, r);
    });
    return id;
  }
  worker_->Add(std::move(t));
  return id;
}

void HttpClient::Cancel(RequestId id) {
  auto it = shared_->pending.find(id);
  if (it == shared_->pending.end()) return;
  auto p = std::make_shared<Shared::Pending>(std::move(it->second));
  // Removed at once, so a reply already on its way finds no entry and the completion is told only
  // of the cancellation.
  shared_->pending.erase(it);
  worker_->Cancel(id);
  shared_->queue.Post([weak = std::weak_ptr<Shared>(shared_), p] {
    if (!weak.lock()) return;
    HttpResponse r;
    r.error = HttpError::Cancelled;
    r.errorText = "the request was cancelled";
    Shared::Deliver(*p, r);
  });
}

// Counts refused requests until their queued answer is delivered, but cancelled ones no longer.
std::size_t HttpClient::inFlight() const { return shared_->pending.size(); }

}  // namespace engine::net
