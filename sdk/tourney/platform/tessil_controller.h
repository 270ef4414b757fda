#pragma once
// TessilController: the SDK's controller. Set up with the game id and app secret, it makes the one
// platform client, signs the player in, keeps the session (no expiry: it stays until a new
// sign-in replaces it), signs in again when a caller finds none, and uploads name and avatar
// changes. Everything runs on the main thread; answers come through the callbacks at later frames,
// but an early end (offline, not set up, a sign-in already under way) answers within the call.
//
// The service address is a build setting ("service_scheme", "service_host", "service_port").
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/platform/common_client.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Common {

class TessilController : public Utility::MonoSingleton<TessilController> {
 public:
  using OnDone = std::function<void()>;
  using OnErrorCode = std::function<void(int code, const std::string& message)>;
  using OnErrorText = std::function<void(const std::string& message)>;

  static constexpr const char* kDefaultScheme = "https";
  static constexpr const char* kDefaultHost = "tourney.wordrace.example";

  TessilController();

  std::unique_ptr<CommonClient> _client;
  std::shared_ptr<IApiSession> CurrentSession;
  std::string _gameID;
  std::string _userName;
  std::string _appSecret;
  std::string _userID;
  std::string _avatarType;
  int _avatarID = 0;
  std::string UserLevel;
  bool _isDebug = false;
  std::string _adID;
  std::string _productionServerIP;
  std::string _productionScheme;
  int _productionPort = 0;  // 0: the scheme's default
  engine::Event<> UserProfileUpdated;
  engine::Event<std::string, int> ErrorFromServer;
  bool WaitForSession = false;

  void SetupSDKVariable(const std::string& gameID, const std::string& appSecret, const std::string& adID);
  void Init(const std::string& gameID, const std::string& appSecret, const std::string& adID);
  bool isGameIdSet() const;

  // First sign-in. `done` runs when it ends without a failure (also when offline, or while another
  // sign-in is under way: then nothing is sent); `failed` gets a failed sign-in, or a call before
  // set-up.
  void StartSession(const std::string& UserName, const std::string& UserID, bool isDebug, OnDone done = {},
                    std::function<void(std::exception_ptr)> failed = {});
  // Signs in again with the stored name and avatar. A failure keeps the previous session.
  void RefreshSession(OnDone done = {}, std::function<void(std::exception_ptr)> failed = {});
  bool ChechkForSession() const;
  std::string getAuthToken() const;
  // Replaces the current session's token; without a session it does nothing.
  void setAuthToken(const std::string& token);
  std::optional<std::string> getMyuserId() const;
  void SetUserLevel(const std::string& level) { UserLevel = level; }
  const std::string& getUserLevel() const { return UserLevel; }
  bool CheckForNetwork() const;
  CommonClient* BaseClient() const { return _client.get(); }

  // Name and avatar number. Offline: nothing at all. Success raises UserProfileUpdated and calls
  // OnReceived; any failure raises ErrorFromServer (message, -1) and calls OnError.
  void UpdateUserDetails(const std::string& name, int avatarId, const std::string& avatarGroup,
                         std::function<void(std::shared_ptr<IAPIUpdateUserData>)> OnReceived, OnErrorCode OnError);
  // Name and avatar URL, the same without the network test.
  void UpdateUserDetails(const std::string& name, const std::string& avatar,
                         std::function<void(std::shared_ptr<IAPIUpdateUserData>)> OnReceived, OnErrorText OnError);
  // Offline: nothing at all. A service error reaches OnError with its code and message; any other
  // failure (also a reply that cannot be read) with -1 and the failure's text.
  void GetDailyBonus(std::function<void(std::shared_ptr<IDailyBonusDetail>)> OnReceived, OnErrorCode OnError);

  void OnDestroy() override;

  static constexpr const char* kUsernameKey = "username";
  static constexpr const char* kAvatarGroupKey = "avatarGroup";
  static constexpr const char* kAvatarIdKey = "avatarID";

 private:
  void ReadStoredProfile();
  void StoreSession(std::shared_ptr<IApiSession> session);
  void SendUserDetails(std::function<void(OnUserData, OnFailure)> send,
                       std::function<void(std::shared_ptr<IAPIUpdateUserData>)> OnReceived,
                       std::function<void(int, const std::string&)> OnError);
};

}  // namespace Tessil::Common
