#include "sdk/tourney/platform/common_client.h"

#include "engine/platform/device.h"
#include "sdk/tourney/platform/korul_sdk_version.h"
#include "sdk/tourney/transport/reply_json.h"
#include "shell/core/debug_log.h"

namespace Tessil::Common {

namespace {

engine::DeviceInfo& Device() { return engine::CurrentExtension<engine::DeviceInfo>(); }

template <class Record, class Interface>
Server::OnReply ReadInto(std::function<void(std::shared_ptr<Interface>)> done, OnFailure failed) {
  return [done = std::move(done), failed = std::move(failed)](const std::string& body) {
    std::shared_ptr<Interface> record;
    try {
      record = std::make_shared<Record>(Server::ReadReply<Record>(body));
    } catch (...) {
      if (failed) failed(std::current_exception());
      return;
    }
    if (done) done(std::move(record));
  };
}

}  // namespace

// ---------------------------------------------------------------- CommonAPIClient

CommonAPIClient::CommonAPIClient(engine::net::Uri baseUri, std::unique_ptr<Server::IHttpAdapter> adapter, int timeout)
    : HttpAdapter(std::move(adapter)),
      Timeout(timeout),
      appVersion(Device().version()),
      SDKVersion(KorulSDKVersion::VersionString),
      _baseUri(std::move(baseUri)),
      _platform(Device().platform()) {}

void CommonAPIClient::Post(const std::string& path, const Server::Headers& headers, const nlohmann::ordered_json& body,
                           Server::OnReply done, OnFailure failed) {
  engine::net::Uri uri;
  std::optional<Server::Bytes> bytes;
  try {
    uri = _baseUri.WithPath(path);
    bytes = Server::BodyBytes(body);
  } catch (...) {
    Server::FailLater(std::move(failed), std::current_exception());
    return;
  }
  HttpAdapter->SendAsync("POST", uri, headers, bytes, Timeout, false, std::move(done), std::move(failed));
}

void CommonAPIClient::AuthenticateUser(const AuthenticateData& authData, OnSession done, OnFailure failed) {
  auto& device = Device();
  if (appVersion.empty()) appVersion = device.version();
  const std::string deviceId = device.deviceUniqueIdentifier();
  const engine::TimeZoneInfo zone = device.localTimeZone();
  const std::string offset = engine::FormatUtcOffset(zone.baseUtcOffsetSeconds);
  DebugLog::LogInfo("Time Zone Info : DisplayName : " + zone.displayName + "  BaseUtcOffset : " + offset +
                    " Id : " + zone.id + "   StandardName : " + zone.standardName);
  // Debug level only: the line names the device.
  DebugLog::Log("AppVersion : " + appVersion + "  AndroidID : " + deviceId + "  Advertising id : " + authData.Ad_ID +
                " Timezone : " + offset + " DeviceName : " + device.deviceName() +
                " DeviceManufacturer : " + device.deviceModel() + " Country : " + zone.standardName);

  Server::Headers headers{{"Authorization", "Bearer " + authData.UserID},
                          {"version", device.version()},
                          {"platform", _platform}};
  auto login = nlohmann::ordered_json::object();
  login["platform"] = _platform;
  login["version"] = appVersion;
  login["country"] = zone.standardName;
  login["android_id"] = deviceId;
  login["advd_id"] = authData.Ad_ID;
  login["timezone"] = offset;
  login["device_name"] = device.deviceName();
  login["device_manufacturer"] = device.deviceModel();
  login["SDK_Version"] = SDKVersion;
  auto body = nlohmann::ordered_json::object();
  body["gameid"] = authData.GameID;
  body["gameuserid"] = authData.UserID;
  body["username"] = authData.UserName;
  body["appsecret"] = authData.AppSecret;
  body["avatar_index_id"] = std::to_string(authData.AvatarID);
  body["avatar_group_id"] = authData.AvatarGroup;
  try {
    body["logindata"] = engine::json::Dump(login);
  } catch (...) {
    Server::FailLater(std::move(failed), std::current_exception());
    return;
  }
  body["test_user"] = authData.isDebug ? "true" : "false";
  // The body is not logged: it carries the app secret.
  auto read = ReadInto<ApiSession, IApiSession>(std::move(done), failed);
  Post("/v1/authenticate", headers, body,
       [read = std::move(read)](const std::string& reply) {
         // Only that it came: the reply carries the session token.
         DebugLog::Log("AuthenticateUser : sign-in reply received");
         read(reply);
       },
       std::move(failed));
}

void CommonAPIClient::updateUserDetailsOnServer(const std::string& authToken, const std::string& Name, int avatarId,
                                                const std::string& avatarGroup, OnUserData done, OnFailure failed) {
  auto body = nlohmann::ordered_json::object();
  body["username"] = Name;
  body["avatar_group_id"] = avatarGroup;
  body["avatar_index_id"] = avatarId;
  Post("/v1/updateuserinfo", Server::AuthorizedHeaders(authToken), body,
       ReadInto<APIUpdateUserData, IAPIUpdateUserData>(std::move(done), failed), failed);
}

void CommonAPIClient::updateUserDetailsOnServer(const std::string& authToken, const std::string& Name,
                                                const std::string& avatarURL, OnUserData done, OnFailure failed) {
  auto body = nlohmann::ordered_json::object();
  body["username"] = Name;
  body["avatar_url"] = avatarURL;
  Post("/v1/updateuserinfo", Server::AuthorizedHeaders(authToken), body,
       ReadInto<APIUpdateUserData, IAPIUpdateUserData>(std::move(done), failed), failed);
}

void CommonAPIClient::DailyBonus(const std::string& authToken, OnDailyBonus done, OnFailure failed) {
  auto onReply = [done = std::move(done)](const std::string& reply) {
    DebugLog::Log("Contents From server in DailyBonus : <" + std::to_string(reply.size()) + " bytes>");
    std::shared_ptr<IDailyBonusDetail> bonus;
    try {
      bonus = std::make_shared<DailyBonusDet>(Server::ReadReply<DailyBonusDet>(reply));
    } catch (const std::exception& e) {
      DebugLog::Log(std::string("Exception caught Hit >>>> Message : ") + e.what());
      bonus.reset();
    }
    if (done) done(std::move(bonus));
  };
  HttpAdapter->SendAsync("GET", _baseUri.WithPath("/v1/dailybonus"), Server::AuthorizedHeaders(authToken), std::nullopt,
                         Timeout, false, std::move(onReply), std::move(failed));
}

// ---------------------------------------------------------------- CommonClient

CommonClient::CommonClient(std::string scheme, std::string host, int port, std::string serverKey,
                           std::unique_ptr<Server::IHttpAdapter> adapter, bool autoRefreshSession)
    : autoRefreshSession_(autoRefreshSession),
      host_(std::move(host)),
      port_(port),
      scheme_(std::move(scheme)),
      serverKey_(std::move(serverKey)) {
  // The port is part of the address: a service may listen on any port.
  _comApiClient = std::make_unique<CommonAPIClient>(engine::net::Uri(scheme_, host_, port_), std::move(adapter), DefaultTimeout);
  SetLogger(&Server::NullLogger::Instance());
}

CommonClient::CommonClient(std::string scheme, std::string host, int port, std::string serverKey, bool autoRefreshSession)
    : CommonClient(std::move(scheme), std::move(host), port, std::move(serverKey),
                   Server::HttpRequestAdapter::WithGzip(false, false), autoRefreshSession) {}

CommonClient::CommonClient(std::string serverKey, bool autoRefreshSession)
    : CommonClient(DefaultScheme, DefaultHost, DefaultPort, std::move(serverKey), autoRefreshSession) {}

CommonClient::CommonClient(std::string serverKey, std::unique_ptr<Server::IHttpAdapter> adapter, bool autoRefreshSession)
    : CommonClient(DefaultScheme, DefaultHost, DefaultPort, std::move(serverKey), std::move(adapter),
                   autoRefreshSession) {}

void CommonClient::SetLogger(Server::ILogger* logger) {
  _logger = logger;
  if (_comApiClient && _comApiClient->HttpAdapter) _comApiClient->HttpAdapter->SetLogger(logger);
}

std::string CommonClient::ToString() const {
  return "CommonClient(Host='" + host_ + "', Port=" + std::to_string(port_) + ", Scheme='" + scheme_ +
         "', Timeout=" + std::to_string(Timeout()) + ")";
}

void CommonClient::AuthenticateUser(const AuthenticateData& authData, OnSession done, OnFailure failed) {
  _comApiClient->AuthenticateUser(authData, std::move(done), std::move(failed));
}

void CommonClient::UpdateUserDetails(const std::string& token, const std::string& name, int avatarId,
                                     const std::string& avatarGroup, OnUserData done, OnFailure failed) {
  _comApiClient->updateUserDetailsOnServer(token, name, avatarId, avatarGroup, std::move(done), std::move(failed));
}

void CommonClient::UpdateUserDetails(const std::string& token, const std::string& name, const std::string& avatarURL,
                                     OnUserData done, OnFailure failed) {
  _comApiClient->updateUserDetailsOnServer(token, name, avatarURL, std::move(done), std::move(failed));
}

void CommonClient::GetDailyBonus(const std::string& token, OnDailyBonus done, OnFailure failed) {
  _comApiClient->DailyBonus(token, std::move(done), std::move(failed));
}

}  // namespace Tessil::Common
