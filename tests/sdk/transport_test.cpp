/*
 * Sends requests through the HTTP adapter to a loopback server and checks how each reply or
 * failure reaches the caller. Send wraps the adapter's two callbacks into an Outcome by stepping
 * until one has fired, and the tests then look at either the body or the stored exception. They
 * cover the sorting of replies into bodies, service errors and JSON errors, the transport
 * failures, the headers and log lines, and gzip in both directions. Tests that need other gzip
 * switches replace the fixture's adapter before sending.
 */
#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "engine/json/json.h"
#include "engine/net/gzip.h"
#include "sdk/tourney/transport/http_adapter.h"
#include "sdk_fixture.h"
#include "shell/core/debug_log.h"

using namespace Tessil::Server;
using testsupport::Reply;

namespace {

// What one request came to: the success callback sets body, the failure callback sets error, and
// both set answered. An Outcome with answered still false means that the wait ran out.
struct Outcome {
  bool answered = false;
  std::optional<std::string> body;
  std::exception_ptr error;
};

class TransportTest : public sdktest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // Both gzip switches are off by default, so bodies and replies cross the wire unchanged unless
    // a test swaps the adapter.
    adapter = HttpRequestAdapter::WithGzip(false, false);
  }
  void TearDown() override {
    // The adapter is released before the base fixture is torn down.
    adapter.reset();
    ServiceTest::TearDown();
  }
  // Makes an asynchronous request look synchronous. The callbacks hold references to the local
  // out, so the function has to wait here for the answer before it returns.
  Outcome Send(const std::string& method, const std::string& path, const Headers& headers = {},
               std::optional<Bytes> body = std::nullopt, int timeoutSec = 15) {
    Outcome out;
    adapter->SendAsync(
        method, engine::net::Uri("http", "127.0.0.1", server.port()).WithPath(path), headers, body, timeoutSec, true,
        [&](const std::string& text) {
          out.answered = true;
          out.body = text;
        },
        [&](std::exception_ptr e) {
          out.answered = true;
          out.error = e;
        });
    // A missing answer is recorded without stopping the helper, so callers assert on body or error
    // before using them.
    EXPECT_TRUE(StepUntilAnswered([&] { return out.answered; }));
    return out;
  }
  std::unique_ptr<HttpRequestAdapter> adapter;
};

// The three ways a reply can come out: handed over as text, raised as a TessilException with code
// and message, or raised as a JsonError.
enum class Kind { Body, Service, General };

TEST_F(TransportTest, ReplyClassification) {
  // Seventy nested arrays that are well formed, placed inside an object further down. The reply is
  // expected to be turned down for its depth, not for its syntax.
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  const std::string deflt = TessilException::DefaultMessage;
  // The status changes how the same body is judged. An empty error text is kept as it is under 200
  // but replaced by the default message under 409, and a null error is a JSON error under 200 but
  // a service error under 404.
  struct Case {
    int status;
    std::string body;
    Kind kind;
    // Compared for service errors alone. A missing errorcode gives -1, a whole number too large
    // for an int gives 0, and a string or a fraction makes the reply a JSON error.
    int code = 0;
    // A scalar error is turned into text, so 5 becomes "5" and true becomes "True" with a capital.
    std::string message;
  } cases[] = {
      {200, R"({"ok":1})", Kind::Body, 0, ""},
      {201, R"({"list":[1,2]})", Kind::Body, 0, ""},
      {200, R"({"error":"no duel","errorcode":404})", Kind::Service, 404, "no duel"},
      {200, R"({"error":""})", Kind::Service, -1, ""},
      {200, R"({"error":5})", Kind::Service, -1, "5"},
      {200, R"({"error":true,"errorcode":3})", Kind::Service, 3, "True"},
      {200, R"({"error":"x","errorcode":99999999999})", Kind::Service, 0, "x"},
      {200, R"({"error":null})", Kind::General, 0, ""},
      {200, R"({"error":"x","errorcode":"7"})", Kind::General, 0, ""},
      {200, R"({"error":"x","errorcode":null})", Kind::General, 0, ""},
      {200, R"({"error":"x","errorcode":7.5})", Kind::General, 0, ""},
      {200, "", Kind::General, 0, ""},
      {200, "[1,2]", Kind::General, 0, ""},
      {200, "plain text", Kind::General, 0, ""},
      {200, "{\"a\":" + deep + "}", Kind::General, 0, ""},
      {500, "<html><body>Bad gateway</body></html>", Kind::Service, -1, deflt},
      {400, "{}", Kind::Service, -1, deflt},
      {400, "[1]", Kind::Service, -1, deflt},
      {401, R"({"errorcode":7})", Kind::Service, 7, deflt},
      {403, R"({"error":"banned","errorcode":12})", Kind::Service, 12, "banned"},
      {404, R"({"error":null})", Kind::Service, -1, deflt},
      {409, R"({"error":""})", Kind::Service, -1, deflt},
      {400, "", Kind::General, 0, ""},
      {400, R"({"error":{"a":1}})", Kind::General, 0, ""},
      {502, R"({"errorcode":"x"})", Kind::General, 0, ""},
  };
  for (const auto& c : cases) {
    // Names the failing case by status and the first 60 characters, which keeps the deeply nested
    // body out of the report.
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body.substr(0, 60));
    // The cases share one path, so the reply is set anew just before each request.
    server.Once("POST", "/v1/case", Reply::Json(c.status, c.body));
    Outcome out = Send("POST", "/v1/case", {}, Bytes{'{', '}'});
    switch (c.kind) {
      case Kind::Body:
        ASSERT_TRUE(out.body);
        EXPECT_EQ(*out.body, c.body);
        break;
      case Kind::Service:
        // The assertion has to come before the rethrow, because std::rethrow_exception must not be
        // given a null pointer.
        ASSERT_TRUE(out.error);
        try {
          std::rethrow_exception(out.error);
        } catch (const TessilException& e) {
          EXPECT_EQ(e.ErrorCode, c.code);
          EXPECT_EQ(e.ErrorMsg, c.message);
          // The service's own text is found in ErrorMsg, while what() stays at the default message
          // in each of these cases.
          EXPECT_STREQ(e.what(), TessilException::DefaultMessage);
        } catch (...) {
          ADD_FAILURE() << "not a service error";
        }
        break;
      case Kind::General:
        ASSERT_TRUE(out.error);
        try {
          std::rethrow_exception(out.error);
        } catch (const engine::json::JsonError&) {
        } catch (...) {
          ADD_FAILURE() << "not a general error";
        }
        break;
    }
  }
}

TEST_F(TransportTest, TransportFailuresComeAsTheClientsOwnErrors) {
  server.On("GET", "/never", Reply::Never());
  server.On("GET", "/close", Reply::Close());
  // Yields nothing when there was no error or one of another type, so comparing the result with an
  // expected HttpError fails in both cases.
  auto kindOf = [](const Outcome& out) -> std::optional<engine::net::HttpError> {
    try {
      if (out.error) std::rethrow_exception(out.error);
    } catch (const HttpRequestException& e) {
      return e.error();
    } catch (...) {
    }
    return std::nullopt;
  };
  Outcome late = Send("GET", "/never", {}, std::nullopt, 1);  // the request's own time-out
  // Asserted rather than expected, because the next step rethrows late.error and needs it to be
  // set.
  ASSERT_EQ(kindOf(late), engine::net::HttpError::TimedOut);
  try {
    std::rethrow_exception(late.error);
  } catch (const HttpRequestException& e) {
    EXPECT_TRUE(e.IsCancellation());
  }
  EXPECT_EQ(kindOf(Send("GET", "/close")), engine::net::HttpError::Network);

  // Nobody listens on a port just released.
  int freePort = 0;
  {
    // The server lives just for this block. Its port was free a moment ago and is closed again at
    // the brace, so the connection below is refused.
    testsupport::LoopbackServer gone;
    freePort = gone.port();
  }
  Outcome refused;
  // Called directly because Send is tied to the fixture's own server port.
  adapter->SendAsync("GET", engine::net::Uri("http", "127.0.0.1", freePort).WithPath("/x"), {}, std::nullopt, 15, false,
                     [&](const std::string&) { refused.answered = true; },
                     [&](std::exception_ptr e) {
                       refused.answered = true;
                       refused.error = e;
                     });
  ASSERT_TRUE(StepUntilAnswered([&] { return refused.answered; }));
  EXPECT_EQ(kindOf(refused), engine::net::HttpError::Network);
  // The limits of 1 and 15 seconds given with the requests above have left the client's own
  // time-out at 20 seconds.
  EXPECT_EQ(adapter->httpClient().timeout(), std::chrono::seconds(20));
}

TEST_F(TransportTest, AcceptComesFirstAndBodiesAreNeverLogged) {
  // Full logging gives the search for secrets below the most lines to look through.
  DebugLog::LogLevel = LogLevel::All;
  engine::ConsoleCapture log;
  server.On("POST", "/v1/echo", Reply::Json(200, R"({"token":"tok-SECRET"})"));
  const std::string secretBody = R"({"appsecret":"app-SECRET"})";
  Outcome out = Send("POST", "/v1/echo", {{"Authorization", "Bearer t"}, {"userid", "t"}},
                     Bytes(secretBody.begin(), secretBody.end()));
  ASSERT_TRUE(out.body);
  // Compares whole lists, so the order counts as well: Accept is put in front of the caller's
  // headers, which keep their own order.
  EXPECT_EQ(server.last().OwnHeaders(),
            (Headers{{"Accept", "application/json"}, {"Authorization", "Bearer t"}, {"userid", "t"}}));
  EXPECT_EQ(server.last().body, secretBody);  // raw bytes, no content type
  EXPECT_TRUE(log.Contains("SendAsync Of Httprequest Hit >>> Uri : http://127.0.0.1:"));
  // The log gives the size in place of the content, here <26 bytes>.
  EXPECT_TRUE(log.Contains("  body :   <" + std::to_string(secretBody.size()) + " bytes>   timeout : 15"));
  EXPECT_TRUE(log.Contains("Received: status : OK from : "));
  // The request body and the reply both contain SECRET, so one search covers the two directions.
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;

  // No reply was set for this path, so it comes back as NotFound. The request carries no body and
  // must not announce one.
  Send("GET", "/v1/missing");
  EXPECT_FALSE(server.last().HasHeader("Content-Type"));
  EXPECT_FALSE(server.last().HasHeader("Content-Length"));
  EXPECT_TRUE(log.Contains("Received: status : NotFound from : "));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "SendAsync Of Httprequest Hit >>> exception : no such endpoint"));
}

// A reply whose body is the text gzip-compressed, labelled so; the server sends it as it is.
Reply Packed(const std::string& text) {
  const auto zipped = engine::net::GzipCompress(Bytes(text.begin(), text.end()));
  Reply r = Reply::Json(200, std::string(zipped.begin(), zipped.end()));
  // Replaces the JSON content type, so the Content-Encoding header alone tells the client what the
  // bytes are.
  r.contentType = "application/octet-stream";
  r.headers = {{"Content-Encoding", "gzip"}};
  return r;
}

// Gives the transport error kind, or nothing for a success or for an exception of another type.
std::optional<engine::net::HttpError> ClientErrorOf(const Outcome& out) {
  try {
    if (out.error) std::rethrow_exception(out.error);
  } catch (const HttpRequestException& e) {
    return e.error();
  } catch (...) {
  }
  return std::nullopt;
}

// Each switch of WithGzip on its own: compression sends POST and PUT bodies gzip-compressed with
// their content header last, decompression asks for packed replies and unpacks them. The game's
// adapters (false, false) send bodies as they are and take replies as they come.
TEST_F(TransportTest, WithGzipPacksBodiesAndUnpacksRepliesOnlyWhenAsked) {
  const std::string text = R"({"score":1200,"replay":")" + std::string(3000, 'a') + R"("})";
  const Bytes body(text.begin(), text.end());
  // The wire size to compare Content-Length with. The recorded body can't show it, since the
  // server unpacks before recording.
  const std::size_t packedSize = engine::net::GzipCompress(body).size();
  for (const char* method : {"POST", "PUT", "GET"}) server.On(method, "/v1/packed", Packed(text));
  const struct {
    bool decompression, compression;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    // Decompression is the first argument and compression the second, the same order as in the
    // case table.
    adapter = HttpRequestAdapter::WithGzip(c.decompression, c.compression);
    for (const std::string method : {"POST", "PUT", "GET"}) {
      SCOPED_TRACE(method + " decompression " + std::to_string(c.decompression) + " compression " +
                   std::to_string(c.compression));
      const bool get = method == "GET";
      // GET goes out without a body, so the compression switch has nothing to act on there.
      Outcome out = Send(method, "/v1/packed", {{"userid", "t"}}, get ? std::nullopt : std::optional<Bytes>(body));
      const testsupport::RecordedRequest seen = server.last();
      EXPECT_EQ(seen.body, get ? "" : text);  // as the server unpacked it
      if (c.compression && !get) {
        EXPECT_EQ(seen.Header("Content-Length"), std::to_string(packedSize));
        ASSERT_FALSE(seen.OwnHeaders().empty());
        // The encoding header has to be last, after the caller's userid.
        EXPECT_EQ(seen.OwnHeaders().back(), (engine::net::Header{"Content-Encoding", "gzip"}));
      } else {
        EXPECT_FALSE(seen.HasHeader("Content-Encoding"));
      }
      EXPECT_EQ(seen.HasHeader("Accept-Encoding"), c.decompression);
      if (c.decompression) {
        ASSERT_TRUE(out.body);
        EXPECT_EQ(*out.body, text);
      } else {
        // The server packs its reply whether asked to or not, so with decompression off the
        // adapter sees gzip bytes.
        EXPECT_FALSE(out.body);  // still packed: not a JSON object
        EXPECT_TRUE(out.error);
      }
    }
  }
}

// Unpacked bytes count against the reply cap: a small gzip of a reply past the cap is refused.
TEST_F(TransportTest, AnUnpackedReplyPastTheCapIsRefused) {
  adapter = HttpRequestAdapter::WithGzip(true, false);
  // Read from the client, so the two sizes below follow the cap if it changes.
  const std::size_t cap = adapter->httpClient().options().maxReplyBytes;
  // The wrapping {"a":" and "} adds 8 characters, so this reply unpacks to 8 bytes over the cap
  // although its packed form is far smaller.
  server.On("GET", "/v1/bomb", Packed(R"({"a":")" + std::string(cap, 'a') + R"("})"));
  server.On("GET", "/v1/fits", Packed(R"({"a":")" + std::string(cap / 2, 'a') + R"("})"));
  // The refusal is a transport error, not one of the JSON errors that unreadable replies give.
  EXPECT_EQ(ClientErrorOf(Send("GET", "/v1/bomb")), engine::net::HttpError::TooLarge);
  const Outcome fits = Send("GET", "/v1/fits");
  ASSERT_TRUE(fits.body);
  EXPECT_EQ(fits.body->size(), cap / 2 + 8);
}

}  // namespace
