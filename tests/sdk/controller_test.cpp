/*
 * Tests the sign-in, session, profile update and daily bonus calls of TessilController against a
 * local server. The calls take callbacks; a test steps the world until one has run, then looks at
 * the controller's state and at the requests the server recorded. StartSession and RefreshSession
 * both post to /v1/authenticate, and the token from the reply goes with the later calls, which
 * sign in first when there is no usable token. The last test sets the controller up from
 * configuration through TessilSDKParams.
 */
#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/json/json.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"
#include "sdk/tourney/platform/common_user_data.h"
#include "sdk/tourney/platform/tessil_sdk_params.h"
#include "sdk_fixture.h"
#include "shell/core/encrypted_prefs.h"

using namespace Tessil::Common;
using Tessil::Server::HttpRequestException;
using Tessil::Server::TessilException;
using testsupport::Reply;

namespace {

// What one asynchronous call ended with.
struct Result {
  bool done = false;
  // The exception itself is kept, so a test can throw it again and tell its type.
  std::exception_ptr error;
  bool ended() const { return done || error; }
};

class ControllerTest : public sdktest::ServiceTest {
 protected:
  // The callbacks write to the local r, so this must not return before one of them has run; that
  // is why the wait is in here and not left to the caller.
  Result Start(TessilController* c, const std::string& name, const std::string& id, bool debug) {
    Result r;
    c->StartSession(name, id, debug, [&] { r.done = true; }, [&](std::exception_ptr e) { r.error = e; });
    EXPECT_TRUE(StepUntilAnswered([&] { return r.ended(); }));
    return r;
  }
  Result Refresh(TessilController* c) {
    Result r;
    c->RefreshSession([&] { r.done = true; }, [&](std::exception_ptr e) { r.error = e; });
    EXPECT_TRUE(StepUntilAnswered([&] { return r.ended(); }));
    return r;
  }
  void Offline() { device().SetInternetReachability(engine::NetworkReachability::NotReachable); }
  // A new session also starts the leaderboard part, whose catalogue request may come in at any
  // time: requests are looked up by their path.
  testsupport::RecordedRequest LastTo(const std::string& path) const {
    const auto all = server.requests();
    // Searched from the end, so that of several requests to one path the newest is returned.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (it->path == path) return *it;
    // Marks the test as failed but lets it go on; the caller then gets an empty request.
    ADD_FAILURE() << "nothing sent to " << path;
    return {};
  }
  std::size_t CountTo(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& r : server.requests()) n += r.path == path;
    return n;
  }
};

TEST_F(ControllerTest, FirstSignInUsesTheGivenNameAndTheDeviceId) {
  auto* c = Controller();
  auto* boards = TSL::Leaderboard::Controller::TSLLeaderboardCommunicator::Instance();
  int boardStarts = 0;
  // Added before the sign-in starts, so that an event raised while it completes is not missed.
  boards->OnLeaderBoardInit.Add([&] { ++boardStarts; });
  Result r = Start(c, "Ann", "", false);
  ASSERT_TRUE(r.done);
  // The name given to StartSession goes into the request but does not replace the stored one held
  // here.
  EXPECT_EQ(c->_userName, "dummy name");  // the stored name, none stored yet
  auto body = Body(LastTo("/v1/authenticate"));
  EXPECT_EQ(body["username"], "Ann");
  // An empty id given to StartSession is replaced by the device's identifier.
  EXPECT_EQ(body["gameuserid"], device().deviceUniqueIdentifier());
  EXPECT_EQ(body["gameid"], "game-1");
  EXPECT_EQ(body["appsecret"], "app-SECRET");
  EXPECT_EQ(body["avatar_group_id"], "human");
  EXPECT_EQ(body["avatar_index_id"], "1");
  // Before there is a token, the header carries the user id in its place.
  EXPECT_EQ(LastTo("/v1/authenticate").Header("Authorization"), "Bearer " + device().deviceUniqueIdentifier());

  EXPECT_FALSE(c->WaitForSession);
  EXPECT_TRUE(c->ChechkForSession());
  EXPECT_EQ(c->getAuthToken(), "tok-SECRET");
  EXPECT_EQ(c->getMyuserId(), "p-1");
  auto* user = CommonUserData::Instance();
  EXPECT_EQ(user->userName, "Ann");
  EXPECT_EQ(user->MyAvatarURL, "https://pics.example/a.png");
  // Taken from the reply: the request sent index "1", and the service answered 4.
  EXPECT_EQ(user->AvatarIndex, 4);
  EXPECT_EQ(user->AvatarGroup, AvatarType::human);
  EXPECT_EQ(boardStarts, 1);
  ASSERT_TRUE(boards->_client);
  // The leaderboard client is set up by the same sign-in and talks to the same server.
  EXPECT_EQ(boards->_client->apiClient().baseUri().port(), server.port());
}

TEST_F(ControllerTest, ASecondStartWhileTheFirstIsUnderWayReturnsAtOnce) {
  // The delay keeps the first sign-in open long enough for the second call to meet it.
  server.Once("POST", "/v1/authenticate", Reply::Late(std::chrono::milliseconds(300), Reply::Json(200, sdktest::kSessionReply)));
  auto* c = Controller();
  Result first, second;
  c->StartSession("Ann", "u-1", false, [&] { first.done = true; }, [&](std::exception_ptr e) { first.error = e; });
  EXPECT_TRUE(c->WaitForSession);
  c->StartSession("Ann", "u-1", false, [&] { second.done = true; }, [&](std::exception_ptr e) { second.error = e; });
  // The second caller's success callback runs within the call, although there is no session yet,
  // as the next check shows. Success from StartSession is therefore no proof of a session;
  // ChechkForSession has to be asked.
  EXPECT_TRUE(second.done);
  EXPECT_FALSE(c->ChechkForSession());
  ASSERT_TRUE(StepUntilAnswered([&] { return first.ended(); }));
  EXPECT_TRUE(first.done);
  EXPECT_EQ(CountTo("/v1/authenticate"), 1u);
}

TEST_F(ControllerTest, RefreshSignsInWithTheStoredProfileAndNeverAsATestUser) {
  auto* c = Controller();
  ASSERT_TRUE(Refresh(c).done);  // StartSession never ran: an empty user id
  EXPECT_EQ(Body(server.last())["gameuserid"], "");
  // With an empty user id nothing follows the scheme word in the header.
  EXPECT_EQ(server.last().Header("Authorization"), "Bearer");

  // RefreshSession reads name, avatar group and avatar index from these stored values, whereas
  // StartSession sends the name it is given. Storing "Bob" and passing "Ann" tells the two apart.
  EncryptedPrefs::SetString(TessilController::kUsernameKey, "Bob");
  EncryptedPrefs::SetString(TessilController::kAvatarGroupKey, "robot");
  EncryptedPrefs::SetInt(TessilController::kAvatarIdKey, 6);
  ASSERT_TRUE(Start(c, "Ann", "u-1", true).done);
  EXPECT_EQ(Body(LastTo("/v1/authenticate"))["test_user"], "true");
  EXPECT_EQ(Body(LastTo("/v1/authenticate"))["username"], "Ann");
  ASSERT_TRUE(Refresh(c).done);
  auto body = Body(LastTo("/v1/authenticate"));
  // The debug flag of the earlier StartSession is not carried over to the renewal, but its user id
  // "u-1" is.
  EXPECT_EQ(body["test_user"], "false");
  EXPECT_EQ(body["username"], "Bob");
  EXPECT_EQ(body["gameuserid"], "u-1");
  EXPECT_EQ(body["avatar_group_id"], "robot");
  EXPECT_EQ(body["avatar_index_id"], "6");
}

// The group name is compared letter by letter. "human" gives human, while "Human" with a capital
// and an empty name both end up as robot, with no error reported.
TEST_F(ControllerTest, AvatarGroupIsReadByItsExactName) {
  auto* c = Controller();
  struct Case {
    const char* group;
    AvatarType expected;
  } cases[] = {{R"("human")", AvatarType::human}, {R"("robot")", AvatarType::robot},
               {R"("Human")", AvatarType::robot}, {R"("")", AvatarType::robot}};
  for (const auto& k : cases) {
    server.Once("POST", "/v1/authenticate",
                Reply::Json(200, std::string(R"({"token":"t","avatar_group_id":)") + k.group + "}"));
    ASSERT_TRUE(Refresh(c).done);
    EXPECT_EQ(CommonUserData::Instance()->AvatarGroup, k.expected) << k.group;
  }
}

TEST_F(ControllerTest, EveryFailedSignInReachesTheErrorPathAndFreesTheNextOne) {
  server.On("POST", "/v1/never", Reply::Never());
  auto* c = Controller();
  c->_client->SetTimeout(1);
  // The kind of exception the error callback must receive. Timeout and Network arrive as the same
  // type, HttpRequestException, and are told apart by IsCancellation().
  enum class Kind { Service, Timeout, Network, General };
  struct Case {
    // A body with an error text makes a service error whatever the status, 500 or 200. A body that
    // is not JSON, the empty one of the 502 included, ends as a parse error.
    Reply reply;
    Kind kind;
  } cases[] = {
      {Reply::Json(500, R"({"error":"down","errorcode":9})"), Kind::Service},
      {Reply::Json(200, R"({"error":"no game","errorcode":3})"), Kind::Service},
      {Reply::Never(), Kind::Timeout},
      {Reply::Close(), Kind::Network},
      {Reply::Json(200, "not json"), Kind::General},
      {Reply::Json(502, ""), Kind::General},
  };
  for (const auto& k : cases) {
    server.Once("POST", "/v1/authenticate", k.reply);
    Result r = Start(c, "Ann", "u-1", false);
    ASSERT_TRUE(r.error);
    // The flag has to be cleared after a failure too. If it stayed set, the next StartSession
    // would return at once, as for a sign-in under way, and nobody could sign in any more.
    EXPECT_FALSE(c->WaitForSession);
    EXPECT_FALSE(c->ChechkForSession());
    try {
      // An exception of a type not caught below leaves the test body and fails the test.
      std::rethrow_exception(r.error);
    } catch (const TessilException&) {
      EXPECT_EQ(k.kind, Kind::Service);
    } catch (const HttpRequestException& e) {
      EXPECT_EQ(k.kind, e.IsCancellation() ? Kind::Timeout : Kind::Network);
    } catch (const engine::json::JsonError&) {
      EXPECT_EQ(k.kind, Kind::General);
    }
    // Lets go of the request that Reply::Never() left open before the next case starts.
    server.ReleaseHeld();
  }
  ASSERT_TRUE(Start(c, "Ann", "u-1", false).done);
  EXPECT_TRUE(c->ChechkForSession());

  // A failed renewal keeps the session there was.
  server.Once("POST", "/v1/authenticate", Reply::Json(503, "<html></html>"));
  // The renewal fails, but the old token stays in use; a session is replaced only by a successful
  // reply.
  EXPECT_TRUE(Refresh(c).error);
  EXPECT_EQ(c->getAuthToken(), "tok-SECRET");
}

TEST_F(ControllerTest, CallsBeforeSetUpReportAnError) {
  engine::ConsoleCapture log;
  auto* c = Controller(false);
  // With an empty game id the set-up is refused: an error is logged, and afterwards there is
  // neither a client nor a game id.
  c->SetupSDKVariable("", "app-SECRET", "ad");
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Game initialization parameters empty"));
  EXPECT_FALSE(c->BaseClient());
  EXPECT_FALSE(c->isGameIdSet());

  EXPECT_TRUE(Start(c, "Ann", "", false).error);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "You are trying to start session without being Set up SDK Variables "));
  // The refused start must not leave the flag set, or a start after a proper set-up would do
  // nothing.
  EXPECT_FALSE(c->WaitForSession);
  EXPECT_TRUE(Refresh(c).error);
  // Counts the failures reported with code -1. It is checked without a step in between, so both
  // calls have to report within the call itself.
  int errors = 0;
  c->UpdateUserDetails("Zed", 2, "human", [](std::shared_ptr<IAPIUpdateUserData>) { ADD_FAILURE(); },
                       [&](int code, const std::string&) { errors += code == -1; });
  c->GetDailyBonus([](std::shared_ptr<IDailyBonusDetail>) { ADD_FAILURE(); },
                   [&](int code, const std::string&) { errors += code == -1; });
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(server.count(), 0u);
}

TEST_F(ControllerTest, SessionPresenceTokenAndPlayerId) {
  auto* c = Controller();
  EXPECT_FALSE(c->getMyuserId());
  EXPECT_EQ(c->getAuthToken(), "");
  // setAuthToken changes the token of an existing session; it does not create one.
  c->setAuthToken("forged");  // no session: nothing happens
  EXPECT_FALSE(c->ChechkForSession());

  server.Once("POST", "/v1/authenticate", Reply::Json(200, R"({"player_id":"p-2","token":""})"));
  // This sign-in counts as successful and its player id is kept, but an empty token is not
  // accepted as a session. Setting a token later makes the same session usable.
  ASSERT_TRUE(Start(c, "Ann", "u", false).done);
  EXPECT_FALSE(c->ChechkForSession());  // an empty token is no session
  EXPECT_EQ(c->getAuthToken(), "");
  EXPECT_EQ(c->getMyuserId(), "p-2");
  c->setAuthToken("tok-2");
  EXPECT_TRUE(c->ChechkForSession());
  EXPECT_EQ(c->getAuthToken(), "tok-2");
}

TEST_F(ControllerTest, OfflineNothingIsSentAndNothingAnswers) {
  auto* c = Controller();
  Offline();
  EXPECT_FALSE(c->CheckForNetwork());
  // Offline, StartSession reports success although nothing was sent and no session exists.
  EXPECT_TRUE(Start(c, "Ann", "", false).done);
  // Shared by both callbacks of each call and by both events, so a single sign of life would show.
  // A caller cannot wait for an answer to these two calls while offline, because none comes.
  int calls = 0;
  c->UserProfileUpdated.Add([&] { ++calls; });
  c->ErrorFromServer.Add([&](std::string, int) { ++calls; });
  c->UpdateUserDetails("Zed", 2, "human", [&](std::shared_ptr<IAPIUpdateUserData>) { ++calls; },
                       [&](int, const std::string&) { ++calls; });
  c->GetDailyBonus([&](std::shared_ptr<IDailyBonusDetail>) { ++calls; }, [&](int, const std::string&) { ++calls; });
  // The condition never holds, so this runs for its whole limit and gives a late callback time to
  // arrive.
  StepUntilAnswered([] { return false; }, 0.2f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(server.count(), 0u);
}

TEST_F(ControllerTest, SignInRefreshNameAndAvatarAndDailyBonus) {
  auto* c = Controller();
  ASSERT_TRUE(Start(c, "Ann", "u-1", false).done);

  int updatedEvents = 0;
  c->UserProfileUpdated.Add([&] { ++updatedEvents; });
  std::shared_ptr<IAPIUpdateUserData> updated;
  c->UpdateUserDetails("Zed", 3, "human", [&](std::shared_ptr<IAPIUpdateUserData> r) { updated = std::move(r); },
                       [](int, const std::string& m) { ADD_FAILURE() << m; });
  ASSERT_TRUE(StepUntilAnswered([&] { return updated != nullptr; }));
  EXPECT_EQ(updatedEvents, 1);
  EXPECT_EQ(updated->Status(), "updated");
  auto seen = LastTo("/v1/updateuserinfo");
  EXPECT_EQ(seen.Header("Authorization"), "Bearer tok-SECRET");
  // Despite its name, this header carries the session token and not the player id.
  EXPECT_EQ(seen.Header("userid"), "tok-SECRET");
  // Compared as text, which fixes the order of the keys and the type of the index: a number here,
  // but a string in the sign-in request.
  EXPECT_EQ(seen.body, R"({"username":"Zed","avatar_group_id":"human","avatar_index_id":3})");

  // RefreshSession signs in under the stored name, so the new name is stored before it.
  EncryptedPrefs::SetString(TessilController::kUsernameKey, "Zed");
  server.Once("POST", "/v1/authenticate", Reply::Json(200, R"({"token":"tok-2","userName":"Zed","player_id":"p-1"})"));
  ASSERT_TRUE(Refresh(c).done);
  EXPECT_EQ(c->getAuthToken(), "tok-2");
  EXPECT_EQ(CommonUserData::Instance()->userName, "Zed");

  std::shared_ptr<IDailyBonusDetail> bonus;
  c->GetDailyBonus([&](std::shared_ptr<IDailyBonusDetail> b) { bonus = std::move(b); },
                   [](int, const std::string& m) { ADD_FAILURE() << m; });
  ASSERT_TRUE(StepUntilAnswered([&] { return bonus != nullptr; }));
  EXPECT_EQ(bonus->DailyBonusData().GameID(), 7);
  // The token is read anew for each call: after the renewal the bonus request carries "tok-2".
  EXPECT_EQ(LastTo("/v1/dailybonus").Header("userid"), "tok-2");
}

TEST_F(ControllerTest, WithoutASessionUpdatesAndBonusSignInFirst) {
  auto* c = Controller();
  std::shared_ptr<IAPIUpdateUserData> updated;
  c->UpdateUserDetails("Zed", 3, "human", [&](std::shared_ptr<IAPIUpdateUserData> r) { updated = std::move(r); },
                       [](int, const std::string& m) { ADD_FAILURE() << m; });
  ASSERT_TRUE(StepUntilAnswered([&] { return updated != nullptr; }));
  auto requests = server.requests();
  // The update waits for the sign-in and then carries the token it brought, so exactly two
  // requests are expected, in this order.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "/v1/authenticate");
  EXPECT_EQ(requests[1].Header("userid"), "tok-SECRET");

  // The sign-in for the bonus succeeds but brings an empty token again. The bonus is still fetched
  // and its reply delivered, so an empty token does not block the call after a successful sign-in.
  server.Once("POST", "/v1/authenticate", Reply::Json(200, R"({"token":""})"));
  c->setAuthToken("");
  std::shared_ptr<IDailyBonusDetail> bonus;
  c->GetDailyBonus([&](std::shared_ptr<IDailyBonusDetail> b) { bonus = std::move(b); }, [](int, const std::string&) {});
  ASSERT_TRUE(StepUntilAnswered([&] { return bonus != nullptr; }));
  // Index 2 is the third request, the one that follows the two checked above.
  EXPECT_EQ(server.requests()[2].target, "/v1/authenticate");
}

TEST_F(ControllerTest, UpdateAndBonusFailuresReachTheErrorCallbacks) {
  auto* c = Controller();
  ASSERT_TRUE(Start(c, "Ann", "u-1", false).done);
  std::vector<std::pair<std::string, int>> events;
  // The event passes the text first and the code second, the reverse of the error callback.
  c->ErrorFromServer.Add([&](std::string m, int code) { events.emplace_back(m, code); });
  // Runs one update that has to fail and returns what the error callback got. If no answer comes,
  // the result is 0 with an empty text, so the comparison in the caller fails too.
  auto update = [&] {
    std::optional<std::pair<int, std::string>> error;
    c->UpdateUserDetails("Zed", 3, "human", [](std::shared_ptr<IAPIUpdateUserData>) { ADD_FAILURE(); },
                         [&](int code, const std::string& m) { error.emplace(code, m); });
    EXPECT_TRUE(StepUntilAnswered([&] { return error.has_value(); }));
    return error.value_or(std::pair<int, std::string>{});
  };
  server.Once("POST", "/v1/updateuserinfo", Reply::Json(403, R"({"error":"name taken","errorcode":21})"));
  EXPECT_EQ(update(), (std::pair<int, std::string>{21, "name taken"}));
  ASSERT_EQ(events.size(), 1u);
  // The event does not repeat what the callback was told: the callback gets 21 and "name taken",
  // the event gets the default message and -1.
  EXPECT_EQ(events[0], (std::pair<std::string, int>{TessilException::DefaultMessage, -1}));
  // (A closed connection stands for the route: curl sends again once on a fresh connection.)
  server.On("POST", "/v1/updateuserinfo", Reply::Close());
  EXPECT_EQ(update().first, -1);
  EXPECT_EQ(events.size(), 2u);
  // A reply set with On stays until it is replaced, so the closed connection has to be taken away
  // before the next update.
  server.On("POST", "/v1/updateuserinfo", Reply::Json(200, sdktest::kUpdateReply));

  // The URL variant reports the text.
  std::string urlError;
  // The reply has no error code; this variant's callback takes the text alone.
  server.Once("POST", "/v1/updateuserinfo", Reply::Json(200, R"({"error":"bad url"})"));
  c->UpdateUserDetails("Zed", "ftp://x", [](std::shared_ptr<IAPIUpdateUserData>) { ADD_FAILURE(); },
                       [&](const std::string& m) { urlError = m; });
  ASSERT_TRUE(StepUntilAnswered([&] { return !urlError.empty(); }));
  EXPECT_EQ(urlError, "bad url");

  auto bonus = [&](Reply reply) {
    server.Once("GET", "/v1/dailybonus", reply);
    std::optional<std::pair<int, std::string>> error;
    c->GetDailyBonus([](std::shared_ptr<IDailyBonusDetail>) { ADD_FAILURE(); },
                     [&](int code, const std::string& m) { error.emplace(code, m); });
    EXPECT_TRUE(StepUntilAnswered([&] { return error.has_value(); }));
    return error.value_or(std::pair<int, std::string>{});
  };
  EXPECT_EQ(bonus(Reply::Json(200, R"({"error":"no bonus","errorcode":44})")),
            (std::pair<int, std::string>{44, "no bonus"}));
  EXPECT_EQ(bonus(Reply::Json(200, "garbage")).first, -1);
  // Set as the standing reply, because the one queued inside bonus() answers a single request.
  server.On("GET", "/v1/dailybonus", Reply::Close());
  EXPECT_EQ(bonus(Reply::Close()).first, -1);

  // A failed renewal ends an update that found no session, before anything else is sent.
  c->setAuthToken("");
  server.Once("POST", "/v1/authenticate", Reply::Json(500, "{}"));
  std::size_t before = server.count();
  EXPECT_EQ(update().first, -1);
  // The one new request is the failed sign-in; the update itself is not sent.
  EXPECT_EQ(server.count(), before + 1);
}

TEST_F(ControllerTest, ParametersComponentSetsTheLogLevelAndSetsUpTheController) {
  using Tessil::Common::Utility::TessilSDKParams;
  auto& config = world->Extension<engine::AppConfig>();
  // Read before any setting is made, to show the defaults: no logging, the default game id and an
  // app secret that is not empty.
  TessilSDKParams defaults;
  defaults.ReadBuildSettings(config);
  EXPECT_EQ(defaults.LogLevel, LogLevel::None);
  EXPECT_EQ(defaults.gameID, TessilSDKParams::kDefaultGameId);
  EXPECT_FALSE(defaults.AppSecret.empty());

  config.Set("sdk_log_level", "debug");
  config.Set("game_id", "game-9");
  config.Set("app_secret", "app-SECRET");
  engine::ConsoleCapture log;
  TessilSDKParams* params = nullptr;
  world->Build([&] {
    params = world->CreateObject("SDK")->AddComponent<TessilSDKParams>();
    params->ReadBuildSettings(config);
  });
  EXPECT_EQ(DebugLog::LogLevel, LogLevel::Debug);
  EXPECT_EQ(TessilSDKParams::Instance(), params);
  auto* c = TessilController::Instance();
  EXPECT_EQ(c->_gameID, "game-9");
  // The device's identifier serves as the advertising id; the log line checked below shows the
  // same value.
  EXPECT_EQ(c->_adID, device().deviceUniqueIdentifier());
  ASSERT_TRUE(c->BaseClient());
  EXPECT_EQ(c->BaseClient()->ServerKey(), "app-SECRET");
  EXPECT_TRUE(log.Contains("AdvertisingID : " + device().deviceUniqueIdentifier()));
  // The secret has reached the client, as checked above, but must not appear in any captured line,
  // even at the Debug level.
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;

  // A level name that is not known turns logging off and raises no error.
  config.Set("sdk_log_level", "loud");
  TessilSDKParams odd;
  odd.ReadBuildSettings(config);
  EXPECT_EQ(odd.LogLevel, LogLevel::None);
}

}  // namespace
