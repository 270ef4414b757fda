/*
 * Sends the SDK's requests and sorts their replies into success or failure. SendAsync builds the
 * request, lets the optional gzip handler rewrite it, and hands it to the client with a callback.
 * That callback reports transport errors itself and gives other replies to CheckReply, which
 * returns quietly on success and throws otherwise. Failures travel to the caller as exception_ptr,
 * and MessageOf turns one back into text.
 */
#include "sdk/tourney/transport/http_adapter.h"

#include <chrono>
#include <limits>
#include <map>
#include <utility>

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "sdk/tourney/transport/reply_json.h"
#include "shell/core/debug_log.h"

namespace Tessil::Server {

using engine::json::JsonError;

// Rethrowing is the only way to look inside an exception_ptr. A null pointer, or an exception not
// derived from std::exception, falls through to "unknown error".
std::string MessageOf(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

namespace {

// "errorcode" as the reply's untyped reading gives it: a whole number, 0 when it passes 32 bits.
int CodeOf(const nlohmann::json& v) {
  // The unsigned test comes first because the library's is_number_integer is also true for
  // unsigned values. For example, 3000000000 exceeds the int maximum of 2147483647 and becomes 0,
  // while 404 stays 404.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : 0;
  }
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    return std::in_range<int>(i) ? static_cast<int>(i) : 0;
  }
  throw JsonError("errorcode", "expected a whole number, got " + std::string(v.type_name()));
}

// "error" of a success reply turned into text.
std::string TextOf(const nlohmann::json& v) {
  // Strings are returned directly because dump would keep their JSON quotes. Numbers, arrays and
  // objects do go through dump, so 12 becomes "12".
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) throw JsonError("error", "expected a value, got null");
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  return v.dump();
}

}  // namespace

// Returns only for a 2xx status whose body is a JSON object without an "error" member; other
// replies end in an exception. A 200 reply of {"error":"full"} throws TessilException with code -1
// and the text "full".
void HttpRequestAdapter::CheckReply(long status, const std::string& body) {
  if (status >= 200 && status <= 299) {
    nlohmann::json j = ParseReply(body);
    if (!j.is_object()) throw JsonError("top level", "expected an object, got " + std::string(j.type_name()));
    auto error = j.find("error");
    if (error != j.end()) {
      auto code = j.find("errorcode");
      throw TessilException(code != j.end() ? CodeOf(*code) : -1, TextOf(*error));
    }
    DebugLog::Log("SendAsync Of Httprequest Hit >>> 222 Success hit : ");
    return;
  }
  DebugLog::Log("Else case of packet Parsing Hit >>>>>");
  // A blank body outside 2xx is reported as a JsonError, not as a TessilException with the default
  // message.
  if (engine::text::Trim(body).empty()) throw JsonError("", "the reply has an empty body");
  int code = -1;
  std::string message;
  nlohmann::json j;
  bool readable = true;
  try {
    j = ParseReply(body);
  } catch (const JsonError&) {
    readable = false;  // an error page of a proxy or server: the default message
  }
  if (readable && j.is_object() && !j.empty()) {
    // This runs outside the try above, so a code that is not a whole number escapes as a JsonError
    // instead of falling back to the default message.
    if (auto c = j.find("errorcode"); c != j.end()) code = CodeOf(*c);
    if (auto e = j.find("error"); e != j.end()) {
      // A null or empty "error" leaves the message empty, and the default text then takes over
      // while the code already read is kept.
      if (e->is_string()) {
        message = e->get<std::string>();
      } else if (!e->is_null()) {
        throw JsonError("error", "expected text, got " + std::string(e->type_name()));
      }
    }
  }
  if (message.empty()) message = TessilException::DefaultMessage;
  DebugLog::LogError("SendAsync Of Httprequest Hit >>> exception : " + message);
  throw TessilException(code, message);
}

std::string HttpRequestAdapter::StatusName(long status) {
  static const std::map<long, const char*> names = {
      {100, "Continue"}, {101, "SwitchingProtocols"}, {200, "OK"}, {201, "Created"}, {202, "Accepted"},
      {203, "NonAuthoritativeInformation"}, {204, "NoContent"}, {205, "ResetContent"}, {206, "PartialContent"},
      {300, "MultipleChoices"}, {301, "MovedPermanently"}, {302, "Found"}, {303, "SeeOther"}, {304, "NotModified"},
      {305, "UseProxy"}, {307, "TemporaryRedirect"}, {308, "PermanentRedirect"}, {400, "BadRequest"},
      {401, "Unauthorized"}, {402, "PaymentRequired"}, {403, "Forbidden"}, {404, "NotFound"},
      {405, "MethodNotAllowed"}, {406, "NotAcceptable"}, {407, "ProxyAuthenticationRequired"},
      {408, "RequestTimeout"}, {409, "Conflict"}, {410, "Gone"}, {411, "LengthRequired"},
      {412, "PreconditionFailed"}, {413, "RequestEntityTooLarge"}, {414, "RequestUriTooLong"},
      {415, "UnsupportedMediaType"}, {416, "RequestedRangeNotSatisfiable"}, {417, "ExpectationFailed"},
      {422, "UnprocessableEntity"}, {426, "UpgradeRequired"}, {429, "TooManyRequests"},
      {500, "InternalServerError"}, {501, "NotImplemented"}, {502, "BadGateway"}, {503, "ServiceUnavailable"},
      {504, "GatewayTimeout"}, {505, "HttpVersionNotSupported"}};
  // A status not in the table is shown as its number, so 418 gives "418".
  auto it = names.find(status);
  return it != names.end() ? it->second : std::to_string(status);
}

// The client is dereferenced at once and must not be null; the handler may be null, which means
// bodies go out uncompressed.
HttpRequestAdapter::HttpRequestAdapter(std::unique_ptr<engine::net::HttpClient> httpClient,
                                       std::unique_ptr<GZipHttpClientHandler> handler)
    : _httpClient(std::move(httpClient)), handler_(std::move(handler)) {
  _httpClient->SetTimeout(std::chrono::seconds(kClientTimeoutSeconds));
}

std::unique_ptr<HttpRequestAdapter> HttpRequestAdapter::WithGzip(bool decompression, bool compression) {
  engine::net::HttpClientOptions options;
  options.decompress = decompression;
  return std::make_unique<HttpRequestAdapter>(std::make_unique<engine::net::HttpClient>(options),
                                              compression ? std::make_unique<GZipHttpClientHandler>() : nullptr);
}

void HttpRequestAdapter::SendAsync(const std::string& method, const engine::net::Uri& uri, const Headers& headers,
                                   const std::optional<Bytes>& body, int timeoutSec, bool, OnReply done,
                                   OnFailure failed) {
  const std::string uriText = uri.ToString();
  DebugLog::Log("SendAsync Of Httprequest Hit >>> Uri : " + uriText);
  engine::net::HttpRequest request;
  request.method = method;
  request.url = uriText;
  request.headers.emplace_back("Accept", "application/json");
  request.headers.insert(request.headers.end(), headers.begin(), headers.end());
  // The request holds its own copy of the body, so the handler can replace it without changing the
  // caller's bytes.
  request.body = body;
  // Negative timeouts are raised to zero, although the log line below still shows the value as
  // passed.
  request.timeout = std::chrono::seconds(timeoutSec > 0 ? timeoutSec : 0);
  // Bodies are described, never shown: the sign-in body carries the app secret.
  const std::string description = body ? "<" + std::to_string(body->size()) + " bytes>" : "null";
  DebugLog::Log("Send: method : " + method + " uri : " + uriText + "  body :   " + description +
                "   timeout : " + std::to_string(timeoutSec));
  if (handler_) {
    try {
      handler_->Prepare(request);
    } catch (const std::exception& e) {
      // The failure is posted rather than called here, so the caller's callback does not run
      // inside SendAsync. Moving the callback out is fine because the return keeps the later Send
      // from using it.
      FailLater(std::move(failed), std::make_exception_ptr(HttpRequestException(engine::net::HttpError::InvalidRequest, e.what())));
      return;
    }
  }
  // The callback owns copies of what it needs and does not capture this, so handling a reply
  // touches no adapter member.
  _httpClient->Send(std::move(request), [uriText, done = std::move(done), failed = std::move(failed)](
                                            const engine::net::HttpResponse& r) {
    if (!r.ok()) {
      DebugLog::LogError("SendAsync Of Httprequest Hit >>> no reply : " + r.errorText + " from : " + uriText);
      if (failed) failed(std::make_exception_ptr(HttpRequestException(r.error, r.errorText)));
      return;
    }
    // The reply body is not logged: the sign-in reply carries the session token.
    DebugLog::Log("Received: status : " + StatusName(r.status) + " from : " + uriText);
    // Only the check sits inside the try. An exception thrown by done is therefore not caught here
    // and cannot trigger failed as well, which keeps the two outcomes exclusive.
    try {
      CheckReply(r.status, r.body);
    } catch (...) {
      if (failed) failed(std::current_exception());
      return;
    }
    if (done) done(r.body);
  });
}

// Hands the error to the current World's queue; the closure owns both the callback and the
// exception, so the caller need not keep either alive. An empty callback is ignored.
void FailLater(OnFailure failed, std::exception_ptr error) {
  engine::World::Current().Post([failed = std::move(failed), error] {
    if (failed) failed(error);
  });
}

// The same token fills both the bearer header and "userid"; the DeviceInfo extension is looked up
// on each call.
Headers AuthorizedHeaders(const std::string& token) {
  auto& device = engine::CurrentExtension<engine::DeviceInfo>();
  return {{"Authorization", "Bearer " + token}, {"userid", token}, {"version", device.version()}, {"platform", device.platform()}};
}

}  // namespace Tessil::Server
