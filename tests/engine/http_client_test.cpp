/*
 * Drives the HTTP client against real servers on loopback addresses and checks both sides of the
 * exchange: the response given to the callback and the request the server recorded. Completions
 * are delivered while the world steps frames, so a test sends, then steps until the answer is in
 * or a time limit passes. Counts of recorded requests prove what was not sent: no repeat after a
 * dropped connection, no detour through a proxy and no refused request. The tests at the end cover
 * how URIs are built and which hosts count as loopback.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/net/http_client.h"
#include "engine/net/uri.h"
#include "tests/support/loopback_server.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace std::chrono_literals;
using testsupport::Reply;

namespace {

// The view carries its length, so NUL bytes inside the text are kept.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

class HttpClientTest : public testsupport::WorldTest {
 protected:
  // Sends and steps frames until the answer came.
  std::optional<net::HttpResponse> Exchange(net::HttpClient& http, net::HttpRequest req) {
    // Stays empty if no answer came within the wait, which is why callers check the result before
    // reading it.
    std::optional<net::HttpResponse> got;
    http.Send(std::move(req), [&](const net::HttpResponse& r) { got = r; });
    StepUntilAnswered([&] { return got.has_value(); });
    return got;
  }
  testsupport::LoopbackServer server;
};

TEST_F(HttpClientTest, SendsHeadersInOrderAndBodyBytesAndNothingOfItsOwn) {
  server.On("POST", "/v1/echo", Reply::Json(201, R"({"ok":true})"));
  net::HttpClient http;
  // The explicit length of 6 keeps the bytes after the embedded NUL; a plain C string would end
  // after the first letter.
  const std::string body("a\0b\xff{}", 6);
  // Neither sorted nor evenly capitalized, and one value is empty, so sorting, rewriting or
  // dropping a header would fail the comparison below.
  net::Headers headers{{"Accept", "application/json"}, {"Zeta", "1"}, {"authorization", "Bearer t"}, {"Alpha", ""}};
  auto r = Exchange(http, {"POST", server.Url("/v1/echo"), headers, Bytes(body)});
  ASSERT_TRUE(r && r->ok()) << (r ? r->errorText : "no answer");
  EXPECT_EQ(r->status, 201);
  EXPECT_EQ(r->body, R"({"ok":true})");

  auto seen = server.last();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/v1/echo");
  EXPECT_EQ(seen.body, body);
  EXPECT_EQ(seen.OwnHeaders(), headers);  // no Content-Type, Expect, Accept-Encoding or User-Agent
  EXPECT_EQ(seen.Header("Content-Length"), "6");

  // A GET carries no body and no content headers, and curl's own Accept is gone too.
  r = Exchange(http, {"GET", server.Url("/v1/echo?x=1"), {{"version", "0.1.0"}}, std::nullopt});
  // ok() means that a reply arrived, whatever its status, so a 404 passes here and callers have to
  // look at status themselves.
  ASSERT_TRUE(r && r->ok());
  EXPECT_EQ(r->status, 404);  // no GET route: the status and body still arrive
  EXPECT_EQ(r->body, R"({"error":"no such endpoint"})");
  seen = server.last();
  EXPECT_EQ(seen.query, "x=1");
  EXPECT_EQ(seen.OwnHeaders(), (net::Headers{{"version", "0.1.0"}}));
  EXPECT_FALSE(seen.HasHeader("Content-Length"));
}

TEST_F(HttpClientTest, SeveralInFlightFinishInTheirOwnTime) {
  server.On("GET", "/slow", Reply::Late(400ms, Reply::Json(200, "slow")));
  server.On("GET", "/fast", Reply::Json(200, "fast"));
  net::HttpClient http;
  std::vector<std::string> order;
  for (const char* path : {"/slow", "/slow", "/fast"})
    http.Send({"GET", server.Url(path), {}, std::nullopt}, [&](const net::HttpResponse& r) { order.push_back(r.body); });
  // Counted before any frame is stepped, so all three are still open.
  EXPECT_EQ(http.inFlight(), 3u);
  ASSERT_TRUE(StepUntilAnswered([&] { return order.size() == 3; }));
  // The fast request was sent last and finishes first, so a slow one ahead of it does not hold it
  // up.
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow", "slow"}));
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpClientTest, TimeOutsCancellationAndClosedConnections) {
  server.On("GET", "/never", Reply::Never());
  server.On("GET", "/close", Reply::Close());
  server.On("GET", "/ok", Reply::Json(200, "{}"));
  net::HttpClient http;

  // The request's own limit, and the client-wide one when it is the shorter.
  auto r = Exchange(http, {"GET", server.Url("/never"), {}, std::nullopt, 200ms});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, net::HttpError::TimedOut);
  // The shorter limit wins: 200 ms for the client beats the 10 s of the request.
  http.SetTimeout(200ms);
  r = Exchange(http, {"GET", server.Url("/never"), {}, std::nullopt, 10s});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, net::HttpError::TimedOut);
  // Raised again so that the held request below ends by Cancel and not by running out of time.
  http.SetTimeout(20s);

  r = Exchange(http, {"GET", server.Url("/close"), {}, std::nullopt});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, net::HttpError::Network);

  // Cancelling ends that request alone, with Cancelled, once.
  int cancelled = 0, answered = 0;
  auto held = http.Send({"GET", server.Url("/never"), {}, std::nullopt}, [&](const net::HttpResponse& a) {
    EXPECT_EQ(a.error, net::HttpError::Cancelled);
    ++cancelled;
  });
  http.Send({"GET", server.Url("/ok"), {}, std::nullopt}, [&](const net::HttpResponse& a) { answered += a.ok(); });
  // Two timed out, one closed, the held one and the quick one make five. Waiting for them ensures
  // that Cancel hits a request the server already has.
  ASSERT_TRUE(server.WaitForRequests(5));
  http.Cancel(held);
  // The second Cancel finds the request already cancelled and must not call back again.
  http.Cancel(held);
  ASSERT_TRUE(StepUntilAnswered([&] { return cancelled == 1 && answered == 1; }));
  // Lets go of the held requests, so a late completion would get its chance in the frames that
  // follow.
  server.ReleaseHeld();
  RunFor(0.2f);
  EXPECT_EQ(cancelled, 1);
}

// A connection the server drops after reading the request fails that request, and nothing goes
// out again, even where an earlier request left a connection to the server that could be reused.
TEST_F(HttpClientTest, ARequestWhoseConnectionDiesIsSentOnce) {
  server.On("GET", "/warm", Reply::Json(200, "{}"));
  for (const char* method : {"POST", "PUT", "DELETE", "GET"}) {
    SCOPED_TRACE(method);
    // The first match is dropped and later ones get a 200, so a silent resend would look like
    // success instead of a Network error.
    server.Once(method, "/v1/claim", Reply::Close());
    server.On(method, "/v1/claim", Reply::Json(200, "{}"));
    // A new client for each method, so that the connection it may reuse comes from its own warm-up
    // request.
    net::HttpClient http;
    auto warm = Exchange(http, {"GET", server.Url("/warm"), {}, std::nullopt});
    ASSERT_TRUE(warm && warm->ok());
    // Taken after the warm-up, so the difference counts claim requests alone.
    const std::size_t before = server.count();
    std::optional<std::vector<std::uint8_t>> body;
    if (std::string(method) != "GET") body = Bytes(R"({"reward":"r-1"})");
    auto r = Exchange(http, {method, server.Url("/v1/claim"), {}, body});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, net::HttpError::Network);
    StepUntilAnswered([] { return false; }, 0.3f);  // a second send would be in by now
    EXPECT_EQ(server.count() - before, 1u);
  }
}

// Sets an environment variable for one scope; the old value comes back after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copies the old value before setenv, which may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, which differs from set but empty;
    // it is then removed instead of set to an empty string.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the variable a second time, and possibly too early.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A proxy named by the environment never sees a request to a loopback address, nor its token.
TEST_F(HttpClientTest, ALoopbackRequestNeverGoesThroughAProxy) {
  testsupport::LoopbackServer proxy;  // answers whatever it is handed, as a proxy would
  proxy.Otherwise([](const testsupport::RecordedRequest&) { return Reply::Json(200, "proxied"); });
  testsupport::LoopbackServer other("127.0.0.2");
  server.On("GET", "/v1/me", Reply::Json(200, "direct"));
  other.On("GET", "/v1/me", Reply::Json(200, "direct"));
  // Both variables are in place before the client is made, so it cannot miss them by reading the
  // environment early.
  ScopedEnv named("http_proxy", proxy.Url(""));
  ScopedEnv everything("all_proxy", proxy.Url(""));
  net::HttpClient http;
  for (const std::string& url : {server.Url("/v1/me"), other.Url("/v1/me"),
                                 "http://localhost:" + std::to_string(server.port()) + "/v1/me"}) {
    auto r = Exchange(http, {"GET", url, {{"Authorization", "Bearer secret"}}, std::nullopt});
    ASSERT_TRUE(r && r->ok()) << url << ": " << (r ? r->errorText : "no answer");
    EXPECT_EQ(r->body, "direct") << url;
  }
  // The body check alone would miss a request that tried the proxy first and then went direct.
  EXPECT_EQ(proxy.count(), 0u);
}

TEST_F(HttpClientTest, NoCompletionAfterTheReceiverOrTheClientIsGone) {
  server.On("GET", "/late", Reply::Late(150ms, Reply::Json(200, "{}")));
  auto http = std::make_unique<net::HttpClient>();
  auto* receiver = engine::NewGameObject("Receiver");
  int calls = 0;
  http->Send({"GET", server.Url("/late"), {}, std::nullopt}, [&](const net::HttpResponse&) { ++calls; }, receiver);
  // Destroyed right after the send, so the completion has lost its receiver before the reply is
  // due.
  engine::DestroyImmediate(receiver);
  http->Send({"GET", server.Url("/late"), {}, std::nullopt}, [&](const net::HttpResponse&) { ++calls; });
  // Both requests have reached the server, so their replies are on the way when the client goes.
  ASSERT_TRUE(server.WaitForRequests(2));
  http.reset();  // ends the second one in flight
  RunFor(0.5f);
  // Waits past the 150 ms reply delay, so a stray completion would have shown up in the count.
  StepUntilAnswered([] { return false; }, 0.3f);
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, UnsafeRequestsAreRefusedBeforeSending) {
  net::HttpClient http;
  struct Case {
    const char* what;
    net::HttpRequest request;
  };
  // A line break inside a value would end that header and turn the rest into a header of its own.
  // The other cases break the rules for names, methods, schemes or URLs.
  std::vector<Case> cases = {
      {"CR LF in a value", {"GET", server.Url("/"), {{"userid", "a\r\nX-Evil: 1"}}, std::nullopt}},
      {"LF in a value", {"GET", server.Url("/"), {{"userid", "a\nb"}}, std::nullopt}},
      {"NUL in a value", {"GET", server.Url("/"), {{"userid", std::string("a\0b", 3)}}, std::nullopt}},
      {"DEL in a value", {"GET", server.Url("/"), {{"userid", "a\x7f"}}, std::nullopt}},
      {"space in a name", {"GET", server.Url("/"), {{"user id", "a"}}, std::nullopt}},
      {"colon in a name", {"GET", server.Url("/"), {{"a:b", "a"}}, std::nullopt}},
      {"method with a space", {"GET /x", server.Url("/"), {}, std::nullopt}},
      {"plain http to another host", {"GET", "http://example.com/", {}, std::nullopt}},
      {"another scheme", {"GET", "ftp://127.0.0.1/", {}, std::nullopt}},
      {"not a URL", {"GET", "no url at all", {}, std::nullopt}},
  };
  for (auto& c : cases) {
    auto r = Exchange(http, c.request);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->error, net::HttpError::InvalidRequest) << c.what;
    // The error text must not repeat the refused value, which could carry line breaks or private
    // data into a log.
    EXPECT_EQ(r->errorText.find("X-Evil"), std::string::npos) << c.what;
  }
  // Checked after the whole table: a refusal has to come before anything reaches the server.
  EXPECT_EQ(server.count(), 0u);
}

TEST_F(HttpClientTest, RedirectsAreNotFollowedAndLargeRepliesFail) {
  Reply moved = Reply::Json(302, "");
  // Points back at the same server, so following the redirect would raise its request count to 2.
  moved.headers = {{"Location", server.Url("/elsewhere")}};
  server.On("GET", "/moved", moved);
  server.On("GET", "/big", Reply::Json(200, std::string(5000, 'x')));
  net::HttpClientOptions options;
  // The reply of 5000 bytes is larger than this limit, and it must fail as a whole and not arrive
  // cut short.
  options.maxReplyBytes = 4096;
  net::HttpClient http(options);

  auto r = Exchange(http, {"GET", server.Url("/moved"), {}, std::nullopt});
  ASSERT_TRUE(r && r->ok());
  EXPECT_EQ(r->status, 302);
  EXPECT_EQ(server.count(), 1u);

  r = Exchange(http, {"GET", server.Url("/big"), {}, std::nullopt});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, net::HttpError::TooLarge);
  EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpClientTest, TlsPeersAreVerifiedByChainAndHostName) {
  // The argument is the name the certificate is issued for; this one matches the address the
  // client connects to.
  testsupport::TlsServer rightName("IP:127.0.0.1");
  testsupport::TlsServer wrongName("DNS:other.example");

  // Keeps the default options, so the certificate chain is what fails here although the name is
  // right.
  net::HttpClient system;  // the system's trust store does not know the test certificate
  auto r = Exchange(system, {"GET", rightName.Url("/"), {}, std::nullopt});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, net::HttpError::Network);

  net::HttpClientOptions trusting;
  trusting.caFile = rightName.caFile();
  net::HttpClient trusted(trusting);
  r = Exchange(trusted, {"GET", rightName.Url("/"), {}, std::nullopt});
  ASSERT_TRUE(r && r->ok()) << r->errorText;
  EXPECT_EQ(r->body, "{}");

  // Trusts this server's own certificate, which leaves the host name as the one thing that can
  // fail.
  trusting.caFile = wrongName.caFile();
  net::HttpClient trustedWrongName(trusting);
  r = Exchange(trustedWrongName, {"GET", wrongName.Url("/"), {}, std::nullopt});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, net::HttpError::Network);
}

TEST(UriTest, PartsAreEscapedAndThePortIsKept) {
  net::Uri base("HTTPS", "api.example", 8100);
  EXPECT_EQ(base.WithPath("/v1/authenticate").ToString(), "https://api.example:8100/v1/authenticate");
  // The default port of the scheme is left out, while 8100 above is kept.
  EXPECT_EQ(net::Uri("https", "api.example", 443).WithPath("/v1/x").ToString(), "https://api.example/v1/x");
  EXPECT_EQ(net::Uri("http", "127.0.0.1").ToString(), "http://127.0.0.1/");
  // An IPv6 host is put in brackets so that its colons are not read as the start of the port.
  EXPECT_EQ(net::Uri("http", "::1", 9000).ToString(), "http://[::1]:9000/");

  // Separators inside a segment or query value are escaped, so the slash becomes %2F and stays
  // part of one segment, and the é is written as its two UTF-8 bytes.
  auto uri = base.WithPath("/v1/tourney").AppendSegment("a b/../c?d").WithQuery({{"id", "x&y=z"}, {"n", "é"}});
  EXPECT_EQ(uri.ToString(), "https://api.example:8100/v1/tourney/a%20b%2F..%2Fc%3Fd?id=x%26y%3Dz&n=%C3%A9");
  // A new path drops the old query.
  EXPECT_EQ(uri.WithPath("/v1/x").query(), "");

  // Dots are harmless inside a longer segment such as the one above, but a segment that is just
  // dots would move the path, and percent-encoding would not change that, so it is refused.
  EXPECT_THROW(base.AppendSegment(".."), std::invalid_argument);
  EXPECT_THROW(base.AppendSegment("."), std::invalid_argument);
  EXPECT_THROW(base.WithPath("/v1/../admin"), std::invalid_argument);
}

TEST(UriTest, LoopbackHosts) {
  for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.1.2.3", "::1", "[::1]"})
    EXPECT_TRUE(net::Uri::IsLoopbackHost(host)) << host;
  // Near misses: a host name that merely begins like an address, a number above 255, an address
  // with three parts and an empty host.
  for (const char* host : {"127.0.0.1.example", "128.0.0.1", "127.0.0.256", "example.com", "127.0.0", ""})
    EXPECT_FALSE(net::Uri::IsLoopbackHost(host)) << host;
}

}  // namespace
