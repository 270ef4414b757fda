/*
 * Runs the player's session on top of one CommonClient and routes every outcome to callbacks,
 * events and CommonUserData. Set-up creates the client, a sign-in stores the session, and uploads
 * and the daily bonus read their token from that session, signing in first when there is none.
 * Requests outlive the call that made them, so their callbacks hold a Ref to the controller and
 * test it before touching any state. Errors travel as exception pointers and become a code and a
 * text only at the edge, just before the caller's callback.
 */
#include "sdk/tourney/platform/tessil_controller.h"

#include <stdexcept>

#include "engine/net/uri.h"
#include "engine/platform/app_config.h"
#include "engine/platform/device.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"
#include "sdk/tourney/platform/common_user_data.h"
#include "sdk/tourney/transport/tessil_exception.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"

namespace Tessil::Common {

using Server::MessageOf;
using Server::TessilException;

namespace {

engine::DeviceInfo& Device() { return engine::CurrentExtension<engine::DeviceInfo>(); }

// Made without throwing, so that a missing set-up goes down the same failure callbacks as a failed
// request. It is no TessilException, so CodeAndMessage gives it the code -1.
std::exception_ptr NotSetUp() {
  return std::make_exception_ptr(std::logic_error("The SDK is not set up: no game id and app secret were given"));
}

// The code and text an error callback gets: the service's own for its errors, else -1 and the
// failure's text.
std::pair<int, std::string> CodeAndMessage(const std::exception_ptr& error) {
  // Rethrowing is how the type behind an exception_ptr is found. The empty catch-all lets every
  // other type fall through to the -1 below.
  try {
    std::rethrow_exception(error);
  } catch (const TessilException& e) {
    return {e.ErrorCode, e.ErrorMsg};
  } catch (...) {
  }
  return {-1, MessageOf(error)};
}

}  // namespace

TessilController::TessilController() {
  auto& config = engine::CurrentExtension<engine::AppConfig>();
  _productionScheme = config.GetNonEmptyString("service_scheme", kDefaultScheme);
  _productionServerIP = config.GetNonEmptyString("service_host", kDefaultHost);
  _productionPort = static_cast<int>(config.GetInt("service_port", 0));
  // Only a warning: the controller is still built, and Init still makes a client with this
  // address.
  if (_productionScheme != "https" && !engine::net::Uri::IsLoopbackHost(_productionServerIP))
    engine::Console::Warning("Build settings: \"service_scheme\" is not https and the host is not a loopback one; "
                             "requests will be refused");
}

void TessilController::SetupSDKVariable(const std::string& gameID, const std::string& appSecret,
                                        const std::string& adID) {
  // The advertising id may be empty, the other two may not. A refused call leaves the earlier ids
  // and client in place.
  if (gameID.empty() || appSecret.empty()) {
    engine::Console::Error("Game initialization parameters empty");
    return;
  }
  Init(gameID, appSecret, adID);
}

void TessilController::Init(const std::string& gameID, const std::string& appSecret, const std::string& adID) {
  _gameID = gameID;
  _appSecret = appSecret;
  _adID = adID;
  // A sign-in of a replaced client never answers; a new one may start.
  if (_client) WaitForSession = false;
  // The app secret doubles as the client's server key. The assignment destroys the previous
  // client, so a pointer taken earlier from BaseClient() must not be used after this.
  // CurrentSession is not touched.
  _client = std::make_unique<CommonClient>(_productionScheme, _productionServerIP, _productionPort, appSecret, true);
}

bool TessilController::isGameIdSet() const { return !_gameID.empty() && !_appSecret.empty(); }

// Read again at each sign-in, so a name or avatar stored since the last one is picked up; the
// second arguments stand in for values that were never stored. RefreshSession sends the stored
// name, while StartSession sends the name it was given.
void TessilController::ReadStoredProfile() {
  _userName = EncryptedPrefs::GetString(kUsernameKey, "dummy name");
  _avatarType = EncryptedPrefs::GetString(kAvatarGroupKey, "human");
  _avatarID = EncryptedPrefs::GetInt(kAvatarIdKey, 1);
}

// The session must not be null, since it is read at once. An avatar type that ParseAvatarType does
// not know becomes robot.
void TessilController::StoreSession(std::shared_ptr<IApiSession> session) {
  CurrentSession = std::move(session);
  auto* user = CommonUserData::Instance();
  user->userName = CurrentSession->Name();
  user->MyAvatarURL = CurrentSession->MyAvatar();
  user->AvatarIndex = CurrentSession->AvatarIndex();
  user->AvatarGroup = ParseAvatarType(CurrentSession->AvatarType()).value_or(::AvatarType::robot);
}

// The early ends are tested in a fixed order: offline, then no client, then a sign-in under way.
// An offline call before set-up therefore runs `done`, not `failed`. As `done` also runs when
// nothing was sent, it does not prove that a session exists; ask ChechkForSession for that.
void TessilController::StartSession(const std::string& UserName, const std::string& UserID, bool isDebug,
                                    OnDone done, std::function<void(std::exception_ptr)> failed) {
  _userName = UserName;
  _userID = UserID;
  _isDebug = isDebug;
  ReadStoredProfile();
  // A player without an id signs in under the device's own id, which stays in _userID for later
  // refreshes.
  if (_userID.empty()) _userID = Device().deviceUniqueIdentifier();
  if (!CheckForNetwork()) {
    if (done) done();
    return;
  }
  if (_gameID.empty() || _appSecret.empty())
    engine::Console::Error("You are trying to start session without being Set up SDK Variables ");
  if (!_client) {
    if (failed) failed(NotSetUp());
    return;
  }
  if (WaitForSession) {
    if (done) done();
    return;
  }
  // Raised before the request goes out, to turn away a second StartSession until this one ends.
  // Both callbacks lower it, and so does Init when it replaces the client; a new way out of the
  // sign-in has to do the same.
  WaitForSession = true;
  if (_adID.empty()) DebugLog::Log("Advertising ID is not Set >>>>>");
  DebugLog::Log("Starting Session with UserID : " + _userID);

  engine::Ref<TessilController> self(this);
  _client->AuthenticateUser(
      AuthenticateData(_gameID, _userID, UserName, _appSecret, _adID, isDebug, _avatarID, _avatarType),
      [self, done](std::shared_ptr<IApiSession> session) {
        if (!self) return;
        // Set ahead of StoreSession, so getAuthToken() already gives the new token when the
        // leaderboard communicator receives the client. That client is passed as a plain pointer;
        // _client keeps ownership.
        self->CurrentSession = session;
        TSL::Leaderboard::Controller::TSLLeaderboardCommunicator::Instance()->Init(self->BaseClient());
        // The player id only; the token is never logged.
        DebugLog::Log("Session created for player : " + session->MyID());
        // Lowered before `done` runs, so `done` may start another sign-in. The session is moved
        // away on the next line, so anything that reads it here has to come earlier.
        self->WaitForSession = false;
        self->StoreSession(std::move(session));
        if (done) done();
      },
      [self, failed](std::exception_ptr error) {
        if (!self) return;
        // A failed sign-in does not block the next one.
        self->WaitForSession = false;
        DebugLog::LogError("Session could not be started : " + MessageOf(error));
        if (failed) failed(error);
      });
}

// Signs in with the _userID left by the last StartSession and makes no network test of its own.
// Without a client, `failed` runs within the call.
void TessilController::RefreshSession(OnDone done, std::function<void(std::exception_ptr)> failed) {
  ReadStoredProfile();
  if (!_client) {
    if (failed) failed(NotSetUp());
    return;
  }
  engine::Ref<TessilController> self(this);
  _client->AuthenticateUser(
      AuthenticateData(_gameID, _userID, _userName, _appSecret, _adID, false, _avatarID, _avatarType),
      [self, done](std::shared_ptr<IApiSession> session) {
        if (!self) return;
        self->StoreSession(std::move(session));
        if (done) done();
      },
      [self, failed](std::exception_ptr error) {
        if (!self) return;
        DebugLog::LogError("Session could not be renewed : " + MessageOf(error));
        if (failed) failed(error);
      });
}

// A session with an empty token counts as none, so the next upload or bonus request signs in again
// first.
bool TessilController::ChechkForSession() const { return CurrentSession && !CurrentSession->Token().empty(); }

std::string TessilController::getAuthToken() const { return CurrentSession ? CurrentSession->Token() : std::string(); }

void TessilController::setAuthToken(const std::string& token) {
  if (CurrentSession) CurrentSession->SetToken(token);
}

// No value means no session, which callers can tell apart from an empty id.
std::optional<std::string> TessilController::getMyuserId() const {
  if (!CurrentSession) return std::nullopt;
  return CurrentSession->MyID();
}

bool TessilController::CheckForNetwork() const {
  // Any kind of connection counts. It says nothing about whether the service itself answers.
  return Device().internetReachability() != engine::NetworkReachability::NotReachable;
}

// The shared path of both uploads. `send` runs only once a session and a client are there, so it
// may use them untested, and it should read the token when it runs rather than earlier.
void TessilController::SendUserDetails(std::function<void(OnUserData, OnFailure)> send,
                                       std::function<void(std::shared_ptr<IAPIUpdateUserData>)> OnReceived,
                                       std::function<void(int, const std::string&)> OnError) {
  engine::Ref<TessilController> self(this);
  auto fail = [self, OnError](std::exception_ptr error) {
    if (!self) return;
    const std::string message = MessageOf(error);
    DebugLog::Log("Exception caught Hit >>>> Message : " + message);
    // The event carries -1 whatever the error was, while OnError gets the real code: a service
    // error 42 raises (message, -1) here and then calls OnError with 42.
    self->ErrorFromServer.Invoke(message, -1);
    if (OnError) {
      auto [code, text] = CodeAndMessage(error);
      OnError(code, text);
    }
  };
  // Also serves as the `done` of RefreshSession, frames later, so the controller and the client
  // are tested again here.
  auto update = [self, send, OnReceived, fail] {
    if (!self) return;
    if (!self->_client) {
      fail(NotSetUp());
      return;
    }
    send(
        [self, OnReceived, fail](std::shared_ptr<IAPIUpdateUserData> reply) {
          if (!self) return;
          // An exception thrown by a UserProfileUpdated listener or by OnReceived ends up in
          // `fail`, so one upload can raise the success event and then the error event.
          try {
            self->UserProfileUpdated.Invoke();
            if (OnReceived) OnReceived(std::move(reply));
          } catch (...) {
            fail(std::current_exception());
          }
        },
        fail);
  };
  if (ChechkForSession()) {
    update();
  } else {
    RefreshSession(update, fail);
  }
}

void TessilController::UpdateUserDetails(const std::string& name, int avatarId, const std::string& avatarGroup,
                                         std::function<void(std::shared_ptr<IAPIUpdateUserData>)> OnReceived,
                                         OnErrorCode OnError) {
  DebugLog::Log("name : " + name + " avatarId : " + std::to_string(avatarId) + " avatarGroup : " + avatarGroup);
  if (!CheckForNetwork()) return;
  engine::Ref<TessilController> self(this);
  SendUserDetails(
      [self, name, avatarId, avatarGroup](OnUserData done, OnFailure failed) {
        // The token is fetched here, inside the callback, so that an upload that had to sign in
        // first goes out with the new one.
        self->_client->UpdateUserDetails(self->getAuthToken(), name, avatarId, avatarGroup, std::move(done),
                                         std::move(failed));
      },
      std::move(OnReceived), std::move(OnError));
}

void TessilController::UpdateUserDetails(const std::string& name, const std::string& avatar,
                                         std::function<void(std::shared_ptr<IAPIUpdateUserData>)> OnReceived,
                                         OnErrorText OnError) {
  engine::Ref<TessilController> self(this);
  SendUserDetails(
      [self, name, avatar](OnUserData done, OnFailure failed) {
        self->_client->UpdateUserDetails(self->getAuthToken(), name, avatar, std::move(done), std::move(failed));
      },
      std::move(OnReceived), [OnError](int, const std::string& message) {
        // Callers of this form get the text alone; the code is dropped.
        if (OnError) OnError(message);
      });
}

// Follows the same steps as the uploads, session first and then request, but its failures reach
// only OnError: ErrorFromServer is not raised.
void TessilController::GetDailyBonus(std::function<void(std::shared_ptr<IDailyBonusDetail>)> OnReceived,
                                     OnErrorCode OnError) {
  if (!CheckForNetwork()) return;
  auto report = [OnError](std::exception_ptr error) {
    auto [code, message] = CodeAndMessage(error);
    DebugLog::Log("Exception caught Hit >>>> Message : " + message + " errorCode : " + std::to_string(code));
    if (OnError) OnError(code, message);
  };
  engine::Ref<TessilController> self(this);
  auto fetch = [self, OnReceived, report] {
    if (!self) return;
    if (!self->_client) {
      report(NotSetUp());
      return;
    }
    self->_client->GetDailyBonus(
        self->getAuthToken(),
        [self, OnReceived, report](std::shared_ptr<IDailyBonusDetail> bonus) {
          if (!self) return;
          // A null bonus means the reply could not be read. It is turned into an error here, so
          // OnReceived never sees null and OnError gets -1.
          if (!bonus) {
            report(std::make_exception_ptr(std::runtime_error("The daily bonus reply could not be read")));
            return;
          }
          DebugLog::Log("GetDailyBonus : result : DailyBonusDet");
          if (OnReceived) OnReceived(std::move(bonus));
        },
        report);
  };
  if (ChechkForSession()) {
    fetch();
  } else {
    // A failed sign-in goes to `report` as well, so the caller hears of it just like a failed
    // bonus request.
    RefreshSession(fetch, report);
  }
}

void TessilController::OnDestroy() {
  // Ends the client's transfers: none of their answers arrives after this.
  _client.reset();
}

}  // namespace Tessil::Common
