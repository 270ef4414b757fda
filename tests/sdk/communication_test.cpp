/*
 * Drives the tournament calls of CommunicationController against a local test service and checks
 * what was sent, what came back and what the player is shown. A call gets a reply handler and an
 * error handler that write into an Answer, and the test steps the world until one of them has run.
 * SetUp points the configuration at the service and sets up TessilController before its client
 * goes to Init, so no session exists yet and the first request sent is a sign-in. The error
 * handler made by ToDialogue passes failures on to UIPanelController, whose dialogue the tests
 * read back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "engine/core/console.h"
#include "engine/platform/app_config.h"
#include "engine/platform/device.h"
#include "engine/ui/graphic.h"
#include "sdk/tourney/connector/communication_controller.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/transport/tessil_exception.h"
#include "sdk/tourney/ui/sdk_dialogue.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/debug_log.h"
#include "tests/support/tournament_service.h"
#include "tests/support/world_fixture.h"

using namespace Tessil::Tourney;
using Connector::CommunicationController;
using Tessil::Common::TessilController;
using Tessil::Server::TessilException;
using testsupport::Reply;
using UI::UIPanelController;

namespace {

// Counts rather than flags, so that a handler run twice, or both handlers run for one call, shows
// up in the checks. The handlers hold a reference to it, so it must outlive the call.
struct Answer {
  int replies = 0;
  int errors = 0;
  int code = 0;
  std::string message;
  bool ended() const { return replies + errors > 0; }
};

class CommunicationTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    app::RegisterSdkTemplates(*world);
    auto& config = engine::ExtensionOf<engine::AppConfig>(*world);
    // The port is taken from the running server, so no fixed one has to be free on the machine.
    config.Set("service_scheme", "http");
    config.Set("service_host", "127.0.0.1");
    config.Set("service_port", service.server.port());
    TessilController::Instance()->SetupSDKVariable("game-1", "app-SECRET", "ad-1");
    comms = CommunicationController::Instance();
    // Init takes the client that TessilController holds, so SetupSDKVariable has to run first.
    comms->Init(TessilController::Instance()->BaseClient());
  }
  void TearDown() override {
    // The level is static and outlives the test; left at All it would carry over into the next
    // one.
    DebugLog::LogLevel = LogLevel::None;
    WorldTest::TearDown();
  }

  // Makes a reply handler that counts the reply and, when out is given, hands the record over
  // through it. Both a and out must stay alive until the call has ended. Without out the record is
  // dropped once counted.
  template <class R>
  CommunicationController::OnReceived<R> Keep(Answer& a, std::shared_ptr<R>* out = nullptr) {
    return [&a, out](std::shared_ptr<R> r) {
      ++a.replies;
      if (out) *out = std::move(r);
    };
  }
  // The caller's error handler, as the game passes it: to the panel controller's dialogue.
  CommunicationController::OnError ToDialogue(Answer& a) {
    return [&a](int code, const std::string& message) {
      ++a.errors;
      a.code = code;
      a.message = message;
      UIPanelController::Instance()->ErrorFromServerRcvd(code, message);
    };
  }
  // Requires that no handler ran inside the call itself: answers have to come in a later step. The
  // two extra steps give an unwanted second answer time to arrive before the counts are checked.
  // An Answer that has already ended cannot be waited for again, as the first check would fail.
  void Wait(Answer& a) {
    EXPECT_FALSE(a.ended()) << "answered within the call";
    EXPECT_TRUE(StepUntilAnswered([&] { return a.ended(); }));
    Step(2);  // nothing more comes
  }
  // Gives method and target, query included, in the order of arrival. Comparing the whole list
  // therefore also catches a request too many.
  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const auto& r : service.server.requests()) paths.push_back(r.method + " " + r.target);
    return paths;
  }
  UI::SDKDialogue* Dialogue() { return UIPanelController::Instance()->dialogue(); }
  void PlayDuel(Answer& a) { comms->PlayDuel("d1", 3, Keep<Data::IAPIPlayDuel>(a), ToDialogue(a)); }

  testsupport::TournamentService service;
  CommunicationController* comms = nullptr;
};

// Each call feeds the next: the duel id comes from the list, and the leaderboard id for the score
// comes from the reply to PlayDuel. The single sign-in at the head of the paths shows that the
// four calls share one session.
TEST_F(CommunicationTest, ListsJoinsPlaysAndSubmitsAfterOneSignIn) {
  Answer list, join, play, submit;
  std::shared_ptr<Data::IApiTourneyList> tourneys;
  std::shared_ptr<Data::IAPIPlayDuel> match;
  std::shared_ptr<Data::IApiSubmitDuelScore> result;
  comms->GetTourneydetail(0, 0, Keep(list, &tourneys), ToDialogue(list));
  Wait(list);
  ASSERT_TRUE(tourneys);
  auto* udc = Connector::UserDataContainer::Instance();
  udc->UpdateTourneyData(*tourneys);
  ASSERT_EQ(udc->MyDuels.size(), 1u);
  const std::string duel = udc->MyDuels.at(0).Tourneyid;

  comms->JoinDuel(duel, Keep<Data::IAPIJoinDuel>(join), ToDialogue(join));
  Wait(join);
  comms->PlayDuel(duel, 3, Keep(play, &match), ToDialogue(play));
  Wait(play);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->AllOpponenetData().size(), 2u);

  // Two intervals, one with data at 2500 and one without at 4100, to show how a missing value is
  // written.
  auto replay = std::make_shared<Connector::ReplayData>(
      Connector::ReplayData{{{"level", "7"}}, true, {{"2500", R"({"sa":1})"}, {"4100", std::nullopt}}});
  comms->SubmitDuelScore(match->LeaderBoardID, 4100, "4.1", {{"level_status", "None"}}, true, Keep(submit, &result),
                         ToDialogue(submit), replay);
  Wait(submit);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->LeaderRecords().size(), 2u);

  EXPECT_EQ(list.errors + join.errors + play.errors + submit.errors, 0);
  EXPECT_EQ(service.refusals(), std::vector<std::string>{});
  EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /v1/authenticate",
                                               "GET /v1/gettournamentdetails?start_filter=0&end_filter=0",
                                               "POST /v1/joinduel/d1", "POST /v1/playduel/d1",
                                               "POST /v1/submitduelscore/match-9"}));
  const auto sent = service.server.last();
  EXPECT_EQ(sent.Header("Authorization"), "Bearer tok-SECRET");
  const auto body = nlohmann::ordered_json::parse(sent.body);
  // The metadata map travels as a string holding JSON, not as a nested object, so it is compared
  // with text.
  EXPECT_EQ(body["metadata"], R"({"level_status":"None"})");
  // An interval without data is sent with its "i" alone; there is no second key holding null.
  EXPECT_EQ(body["replay_data"]["interval_data"][1], nlohmann::ordered_json({{"i", "4100"}}));
  EXPECT_EQ(body["replay_valid"], true);
  EXPECT_EQ(Dialogue(), nullptr);
}

TEST_F(CommunicationTest, ASessionWithAnEmptyTokenIsRenewedOnceBeforeTheCall) {
  Answer first, second;
  PlayDuel(first);
  Wait(first);
  TessilController::Instance()->setAuthToken("");
  // Queued after the first sign-in, which would otherwise have used it up.
  service.server.Once("POST", "/v1/authenticate", Reply::Json(200, R"({"token":"tok-NEW","player_id":"p-1"})"));
  PlayDuel(second);
  Wait(second);
  EXPECT_EQ(second.replies, 1);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /v1/authenticate", "POST /v1/playduel/d1", "POST /v1/authenticate",
                                               "POST /v1/playduel/d1"}));
  EXPECT_EQ(service.server.last().Header("userid"), "tok-NEW");
}

TEST_F(CommunicationTest, EveryFailureReachesTheErrorHandlerOnceAndShowsTheDialogue) {
  const std::string fallback = TessilException::DefaultMessage;
  struct Case {
    const char* name;
    // Run after the warm-up call, so that a one-time reply queued here meets the failing call and
    // not the good one.
    std::function<void()> arrange;
    int code;
    std::string message;
  } cases[] = {
      {"service error", [&] { service.server.Once("POST", "/v1/playduel/d1", Reply::Json(200, R"({"error":"Duel is full","errorcode":7})")); },
       7, "Duel is full"},
      {"error page", [&] { service.server.Once("POST", "/v1/playduel/d1", Reply::Json(503, "<html>busy</html>")); }, -1, fallback},
      // Standing: the HTTP client may send again on a connection closed under it.
      {"connection closed", [&] { service.server.On("POST", "/v1/playduel/d1", Reply::Close()); }, -1, fallback},
      {"unreadable reply", [&] { service.server.Once("POST", "/v1/playduel/d1", Reply::Json(200, R"({"opponents":"three"})")); },
       -1, fallback},
      {"time-out",
       [&] {
         comms->_client->apiClient().Timeout = 1;
         service.server.Once("POST", "/v1/playduel/d1", Reply::Never());
       },
       -1, fallback},
      {"failed sign-in",
       [&] {
         // Without a session the duel call has to sign in first, and that is where it fails. The
         // handler gets -1 and the fallback text, not the 401 and "bad secret" of the sign-in
         // reply.
         TessilController::Instance()->CurrentSession.reset();
         service.server.Once("POST", "/v1/authenticate", Reply::Json(401, R"({"error":"bad secret","errorcode":401})"));
       },
       -1, fallback},
      {"sign-in without a token",
       [&] {
         TessilController::Instance()->CurrentSession.reset();
         service.server.Once("POST", "/v1/authenticate", Reply::Json(200, R"({"player_id":"p-1"})"));
       },
       -1, fallback},
      {"before Init", [&] { comms->_client.reset(); }, -1, fallback},
      {"offline",
       [&] { engine::ExtensionOf<engine::DeviceInfo>(*world).SetInternetReachability(engine::NetworkReachability::NotReachable); },
       -1, CommunicationController::kNoNetworkMessage},
  };
  DebugLog::LogLevel = LogLevel::All;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer warm;
    PlayDuel(warm);  // a session and a good answer first
    Wait(warm);
    ASSERT_EQ(warm.replies, 1);
    c.arrange();
    const std::size_t sentBefore = service.server.count();
    // Opened after the warm-up, so the lines counted below belong to the failing call.
    engine::ConsoleCapture log;
    Answer a;
    PlayDuel(a);
    Wait(a);
    EXPECT_EQ(a.replies, 0);
    EXPECT_EQ(a.errors, 1);
    EXPECT_EQ(a.code, c.code);
    EXPECT_EQ(a.message, c.message);
    int lines = 0;
    for (const auto& l : log.lines()) {
      // rfind from position 0 is a test for the start of the line, and a match adds 1. For the
      // first case the line begins "Exception caught Hit >>>> Message : Duel is full errorCode :
      // 7".
      lines += l.text.rfind("Exception caught Hit >>>> Message : " + c.message + " errorCode : " + std::to_string(c.code) +
                                "  StackTrace : ",
                            0) == 0;
      // The app secret and the session token of these tests both contain this word, so one search
      // covers the two.
      EXPECT_EQ(l.text.find("SECRET"), std::string::npos) << l.text;
    }
    EXPECT_EQ(lines, 1);
    UI::SDKDialogue* dialogue = Dialogue();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->header->text, "Server Error");
    EXPECT_EQ(dialogue->body->text, c.message);
    EXPECT_EQ(dialogue->button1Label->text, "Home");
    if (std::string(c.name) == "offline") {
      EXPECT_EQ(service.server.count(), sentBefore);  // nothing is sent
      // Put back by hand, as the warm-up call of a case added after this one would fail offline.
      engine::ExtensionOf<engine::DeviceInfo>(*world).SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Home closes it.
    ASSERT_TRUE(dialogue->button1->Click());
    Step();
    EXPECT_EQ(Dialogue(), nullptr);
    // Undoes what a case may have left behind: Init restores a client that was reset, ReleaseHeld
    // lets go of a request that was never answered, and On replaces the standing closed connection
    // with the sample reply.
    comms->Init(TessilController::Instance()->BaseClient());
    service.server.ReleaseHeld();
    service.server.On("POST", "/v1/playduel/d1",
                      Reply::Json(200, testsupport::TournamentEndpointNamed("PlayDuel").sample.dump()));
  }
}

// The exception thrown by the reply handler comes back through the error handler with its own code
// and text, so here both handlers run. The wait is for errors, since ended() is already true once
// the reply is counted.
TEST_F(CommunicationTest, AServiceErrorRaisedByTheReplyHandlerIsReportedAsAnError) {
  Answer a;
  comms->PlayDuel(
      "d1", 3, [&](std::shared_ptr<Data::IAPIPlayDuel>) { ++a.replies; throw TessilException(12, "bad match"); },
      ToDialogue(a));
  StepUntilAnswered([&] { return a.errors > 0; });
  EXPECT_EQ(a.replies, 1);
  EXPECT_EQ(a.errors, 1);
  EXPECT_EQ(a.code, 12);
  EXPECT_EQ(a.message, "bad match");
}

TEST_F(CommunicationTest, OfflineTheNoNetworkDialogueIsAskedForWithItsThreeTexts) {
  engine::ExtensionOf<engine::DeviceInfo>(*world).SetInternetReachability(engine::NetworkReachability::NotReachable);
  int errors = 0;
  // This handler does not call the panel controller, so the dialogue found below was opened by
  // GetCurrencyData itself. It is there before the first step.
  comms->GetCurrencyData(nullptr, [&](int, const std::string&) { ++errors; });
  EXPECT_EQ(UIPanelController::Instance()->lastPanelData(),
            (UIPanelController::PanelData{{"Header", "Server Error"},
                                          {"DialogBody", CommunicationController::kNoNetworkMessage},
                                          {"Btn1Name", "Home"}}));
  ASSERT_NE(Dialogue(), nullptr);
  EXPECT_EQ(Dialogue()->body->text, CommunicationController::kNoNetworkMessage);
  Step(2);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(service.server.count(), 0u);
}

TEST_F(CommunicationTest, AnEmptyServerErrorTextShowsTheDefaultBody) {
  UIPanelController::Instance()->ErrorFromServerRcvd(-1, "");
  ASSERT_NE(Dialogue(), nullptr);
  EXPECT_EQ(Dialogue()->body->text, "Our servers are not responding. Please try after sometime.");
  UIPanelController::Instance()->ErrorFromServerRcvd(3, "second");
  EXPECT_EQ(engine::FindObjectsOfType<UI::SDKDialogue>(true).size(), 1u);  // one dialogue, newest text
  EXPECT_EQ(Dialogue()->body->text, "second");
}

}  // namespace
