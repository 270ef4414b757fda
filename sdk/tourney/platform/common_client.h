#pragma once
// The platform client: sign-in, the player's name and avatar, and the daily bonus.
// CommonClient holds the service address and server key (the tournament and leaderboard clients
// take their base URI and time-out from it); CommonAPIClient builds each request and reads each
// reply over the SDK's transport. Every answer comes on the main thread, at a later frame.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/uri.h"
#include "sdk/tourney/platform/api_records.h"
#include "sdk/tourney/transport/http_adapter.h"

namespace Tessil::Common {

using Server::OnFailure;
using OnSession = std::function<void(std::shared_ptr<IApiSession>)>;
using OnUserData = std::function<void(std::shared_ptr<IAPIUpdateUserData>)>;
// The daily bonus; none when the reply could not be read.
using OnDailyBonus = std::function<void(std::shared_ptr<IDailyBonusDetail>)>;

// What a sign-in sends (never written out as a whole: it holds the app secret).
struct AuthenticateData {
  AuthenticateData() = default;
  AuthenticateData(std::string gameID, std::string userID, std::string userName, std::string appSecret,
                   std::string adID, bool debug, int avatarID, std::string avatarGroup)
      : GameID(std::move(gameID)), UserID(std::move(userID)), UserName(std::move(userName)),
        AppSecret(std::move(appSecret)), Ad_ID(std::move(adID)), isDebug(debug), AvatarID(avatarID),
        AvatarGroup(std::move(avatarGroup)) {}
  std::string GameID;
  std::string UserID;
  std::string UserName;
  std::string AppSecret;
  std::string Ad_ID;
  bool isDebug = false;
  int AvatarID = 0;
  std::string AvatarGroup;
};

class CommonAPIClient {
 public:
  CommonAPIClient(engine::net::Uri baseUri, std::unique_ptr<Server::IHttpAdapter> adapter, int timeout);

  std::unique_ptr<Server::IHttpAdapter> HttpAdapter;
  int Timeout;  // seconds, for every request
  std::string appVersion;
  std::string SDKVersion;

  void AuthenticateUser(const AuthenticateData& authData, OnSession done, OnFailure failed);
  void updateUserDetailsOnServer(const std::string& authToken, const std::string& Name, int avatarId,
                                 const std::string& avatarGroup, OnUserData done, OnFailure failed);
  void updateUserDetailsOnServer(const std::string& authToken, const std::string& Name,
                                 const std::string& avatarURL, OnUserData done, OnFailure failed);
  void DailyBonus(const std::string& authToken, OnDailyBonus done, OnFailure failed);

  const engine::net::Uri& baseUri() const { return _baseUri; }

 private:
  void Post(const std::string& path, const Server::Headers& headers, const nlohmann::ordered_json& body,
            Server::OnReply done, OnFailure failed);
  engine::net::Uri _baseUri;
  std::string _platform;
};

class CommonIClient {
 public:
  virtual ~CommonIClient() = default;
  virtual bool AutoRefreshSession() const = 0;
  virtual const std::string& Host() const = 0;
  virtual int Port() const = 0;
  virtual const std::string& Scheme() const = 0;
  virtual const std::string& ServerKey() const = 0;
  virtual int Timeout() const = 0;
  virtual void SetTimeout(int seconds) = 0;
  virtual void AuthenticateUser(const AuthenticateData& authData, OnSession done, OnFailure failed) = 0;
  virtual void UpdateUserDetails(const std::string& token, const std::string& name, int avatarId,
                                 const std::string& avatarGroup, OnUserData done, OnFailure failed) = 0;
  virtual void UpdateUserDetails(const std::string& token, const std::string& name, const std::string& avatarURL,
                                 OnUserData done, OnFailure failed) = 0;
  virtual void GetDailyBonus(const std::string& token, OnDailyBonus done, OnFailure failed) = 0;
};

class CommonClient : public CommonIClient {
 public:
  static constexpr const char* DefaultScheme = "http";
  static constexpr const char* DefaultHost = "127.0.0.1";
  static constexpr int DefaultPort = 8100;
  static constexpr std::chrono::minutes DefaultExpiredTimeSpan{5};
  static constexpr int DefaultTimeout = 15;  // seconds

  // Port 0 means the scheme's default.
  CommonClient(std::string scheme, std::string host, int port, std::string serverKey,
               std::unique_ptr<Server::IHttpAdapter> adapter, bool autoRefreshSession);
  // The same over a new adapter (HttpRequestAdapter::WithGzip(false, false)).
  CommonClient(std::string scheme, std::string host, int port, std::string serverKey, bool autoRefreshSession);
  CommonClient(std::string serverKey, bool autoRefreshSession);
  CommonClient(std::string serverKey, std::unique_ptr<Server::IHttpAdapter> adapter, bool autoRefreshSession);

  bool AutoRefreshSession() const override { return autoRefreshSession_; }
  const std::string& Host() const override { return host_; }
  int Port() const override { return port_; }
  const std::string& Scheme() const override { return scheme_; }
  const std::string& ServerKey() const override { return serverKey_; }
  int Timeout() const override { return _comApiClient->Timeout; }
  void SetTimeout(int seconds) override { _comApiClient->Timeout = seconds; }
  Server::ILogger* Logger() const { return _logger; }
  void SetLogger(Server::ILogger* logger);

  // Scheme, host and port, with an empty path: what every client of the service builds on.
  const engine::net::Uri& BaseUri() const { return _comApiClient->baseUri(); }
  // Host, port, scheme and time-out; never the server key.
  std::string ToString() const;

  void AuthenticateUser(const AuthenticateData& authData, OnSession done, OnFailure failed) override;
  void UpdateUserDetails(const std::string& token, const std::string& name, int avatarId,
                         const std::string& avatarGroup, OnUserData done, OnFailure failed) override;
  void UpdateUserDetails(const std::string& token, const std::string& name, const std::string& avatarURL,
                         OnUserData done, OnFailure failed) override;
  void GetDailyBonus(const std::string& token, OnDailyBonus done, OnFailure failed) override;

 private:
  bool autoRefreshSession_;
  std::string host_;
  int port_;
  std::string scheme_;
  std::string serverKey_;
  std::unique_ptr<CommonAPIClient> _comApiClient;
  Server::ILogger* _logger = nullptr;
};

}  // namespace Tessil::Common
