// The leaderboard communicator and its hub against the loopback service: the catalogue that every
// Init fetches into the store, the six operations with the session's token, and every way a
// request can fail reaching the hub's server-error event under the operation's name.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/platform/app_config.h"
#include "engine/platform/device.h"
#include "sdk/leaderboard/controller/country_code.h"
#include "sdk/leaderboard/controller/leaderboard_data_contain.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_sdk_event.h"
#include "sdk/tourney/connector/guarded_request.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/tournament/record_reader.h"
#include "sdk/tourney/transport/tessil_exception.h"
#include "shell/core/debug_log.h"
#include "tests/support/tournament_service.h"
#include "tests/support/world_fixture.h"

namespace Data = TSL::Leaderboard::Data;
using nlohmann::ordered_json;
using Tessil::Common::TessilController;
using Tessil::Leaderboard::APICommunicator::TSLLeaderboardSDKEvent;
using TSL::Leaderboard::Controller::LeaderBoardData;
using TSL::Leaderboard::Controller::LeaderboardDataContain;
using TSL::Leaderboard::Controller::TSLLeaderboardCommunicator;
using TSL::Leaderboard::Controller::UIPendingRewardData;
using testsupport::Reply;

namespace {

// The ids of the two boards in the service's sample catalogue, Global here and League below. They
// have to agree with that sample, since the tests look the boards up by them.
constexpr const char* kGlobal = "06564ae4-f51a-43e8-bdd4-8b8b59c8275d";
constexpr const char* kLeague = "1a2ed318-d329-4069-890f-c5c094f0e230";
constexpr const char* kListPath = "/v1/leaderboards/list";
constexpr const char* kScorePath = "/v1/leaderboards/score";

using ErrorMap = TSLLeaderboardSDKEvent::ErrorMap;

// Gives each test a loopback service, a controller that is set up and a list of every error the
// hub raised. Signing in and the catalogue are left to the tests, because some of them need to act
// between those steps.
class LeaderboardTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The port is put into the configuration before the controller is set up, so that the clients
    // made from it reach the loopback service.
    engine::ExtensionOf<engine::AppConfig>(*world).Set("service_port", service.server.port());
    TessilController::Instance()->SetupSDKVariable("game-1", "app-SECRET", "ad-1");
    boards = TSLLeaderboardCommunicator::Instance();
    // Listens from the start, so a test that expects an empty list also covers errors raised
    // during sign-in and Init.
    TSLLeaderboardSDKEvent::Instance()->OnServerError.Add([this](const ErrorMap& e) { errors.push_back(e); });
  }
  void TearDown() override {
    // The level is shared by all tests of the process; left at All it would carry over into the
    // next one.
    DebugLog::LogLevel = LogLevel::None;
    WorldTest::TearDown();
  }
  // A session first, as the game has one once the controller signed in.
  void SignIn() {
    bool done = false;
    TessilController::Instance()->RefreshSession([&] { done = true; });
    ASSERT_TRUE(StepUntilAnswered([&] { return done; }));
  }
  // Init and its catalogue request, answered (`stored` tells when the store has it).
  void InitAndFetch(std::function<bool()> stored = {}) {
    // By default it is enough that the store holds something. A test that fetches again while the
    // store is already filled passes its own condition when it needs to see the new content.
    if (!stored) stored = [this] { return !Catalogue().empty(); };
    // Counted before Init, so the wait is for a request that this Init caused and not for an
    // earlier one.
    const std::size_t lists = Requests(kListPath);
    boards->Init(TessilController::Instance()->BaseClient());
    ASSERT_TRUE(StepUntilAnswered([&] { return Requests(kListPath) > lists && stored(); }));
    // A few more steps let anything that follows the stored catalogue, such as a late error,
    // happen before the test goes on.
    Step(3);
  }
  // A reference to the store's own list, not a copy: each call shows the current catalogue, and a
  // later fetch changes what it refers to.
  const std::vector<TSL::Leaderboard::Controller::LeaderBoardMasterData>& Catalogue() {
    return LeaderboardDataContain::Instance()->LBMasterData;
  }
  // Counts over the whole test and compares the path without its query. Tests therefore compare
  // with an earlier count or know the full number.
  std::size_t Requests(const std::string& path) {
    std::size_t n = 0;
    for (const auto& r : service.server.requests()) n += r.path == path;
    return n;
  }
  // Takes a count made earlier as the index of the first new request, and returns method and
  // target of that one and all after it, in order of arrival.
  std::vector<std::string> TargetsFrom(std::size_t first) {
    std::vector<std::string> out;
    const auto all = service.server.requests();
    for (std::size_t i = first; i < all.size(); ++i) out.push_back(all[i].method + " " + all[i].target);
    return out;
  }

  // Declared first and so destroyed last among the members.
  testsupport::TournamentService service;
  TSLLeaderboardCommunicator* boards = nullptr;
  std::vector<ErrorMap> errors;
};

TEST_F(LeaderboardTest, InitAsksForTheCatalogueAfterItsListenersAndStoresIt) {
  SignIn();
  DebugLog::LogLevel = LogLevel::All;
  engine::ConsoleCapture log;
  std::shared_ptr<Data::IPendingReward> pending;
  // Sends a request from inside the init event. It can succeed only if the new client is already
  // in place when the event is raised.
  boards->OnLeaderBoardInit.Add([&] { boards->GetPendingLBReward([&](auto r) { pending = std::move(r); }); });
  InitAndFetch();
  ASSERT_TRUE(StepUntilAnswered([&] { return pending != nullptr; }));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(service.refusals(), std::vector<std::string>{});

  // The listener's request is started first.
  std::vector<std::string> started;
  // The log keeps the order in which the requests were started, which the service could not show
  // reliably for two requests sent so close together.
  for (const auto& line : log.lines())
    if (line.text == "GetPendingLBReward Of Communicator Hit" || line.text == "GetLeaderboardList Hit >>>>>>")
      started.push_back(line.text);
  EXPECT_EQ(started, (std::vector<std::string>{"GetPendingLBReward Of Communicator Hit", "GetLeaderboardList Hit >>>>>>"}));
  // The catalogue fetch of Init is announced by the client's own line alone.
  for (const auto& line : log.lines()) EXPECT_NE(line.text, "GetLeaderboardList Of Communicator Hit");
  EXPECT_TRUE(log.Contains("OnLeaderBoardListRcvd Hit >>>"));
  EXPECT_TRUE(log.Contains("Updating master LbData Loop Hit >>>>>League"));
  // The app secret and the session token both contain this word, so one search covers the two.
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;

  ASSERT_EQ(Catalogue().size(), 2u);
  auto* store = LeaderboardDataContain::Instance();
  const auto* global = store->GetMasterLBDatawithLBID(kGlobal);
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(global->Name, "Global");
  EXPECT_EQ(global->Description, "Global board");
  EXPECT_TRUE(global->isActive);
  EXPECT_TRUE(global->TestOnly);
  EXPECT_EQ(global->MaximumUser, 5000);
  EXPECT_EQ(global->SortingOrder, 1);
  EXPECT_EQ(global->Operator, 2);
  ASSERT_EQ(global->LBRewardList.size(), 2u);
  // The second reward entry covers ranks 4 to 10, and its two rewards are stored as maps from key
  // to amount.
  EXPECT_EQ(global->LBRewardList[1].StartRank, 4);
  EXPECT_EQ(global->LBRewardList[1].EndRank, 10);
  EXPECT_EQ(global->LBRewardList[1].VirtualRewards, (std::map<std::string, std::int32_t>{{"key_gems", 10}}));
  EXPECT_EQ(global->LBRewardList[1].InGameRewards, (std::map<std::string, std::int32_t>{{"bull", 1}}));
  ASSERT_NE(store->GetMasterLBDatawithLBID(kLeague), nullptr);
  EXPECT_EQ(store->GetMasterLBDatawithLBID(kLeague)->ResetTime, "2099-01-07T18:00:00+05:30");
  // The id without its first character finds nothing: an id has to match as a whole.
  EXPECT_EQ(store->GetMasterLBDatawithLBID(std::string(kGlobal).substr(1)), nullptr);
}

TEST_F(LeaderboardTest, ASecondCatalogueReplacesTheFirstWhole) {
  SignIn();
  InitAndFetch();
  ASSERT_EQ(Catalogue().size(), 2u);
  // Set with On and not Once, so every later catalogue request gets this reply as well.
  service.server.On("GET", kListPath, Reply::Json(200, R"({"leaderboard_list":[
      {"leaderboard_id":"b","name":"First","rewardlist":{"distribution":[
        {"start":1,"end":1,"virtual":{"key":"","value":9},"ingame":{"key":"hint","value":1}},{"start":2,"end":5}]}},
      {"leaderboard_id":"b","name":"Second"},{"leaderboard_id":"B","name":"Upper"}]})"));
  // The store still holds the two boards of the first catalogue, so the default condition would be
  // met too early. Only a size of 3 shows that the second one has arrived.
  InitAndFetch([this] { return Catalogue().size() == 3; });
  auto* store = LeaderboardDataContain::Instance();
  EXPECT_EQ(store->GetMasterLBDatawithLBID(kGlobal), nullptr);  // gone with the first catalogue
  ASSERT_NE(store->GetMasterLBDatawithLBID("b"), nullptr);
  const auto& first = *store->GetMasterLBDatawithLBID("b");
  // Two boards share the id "b": both are kept, which makes the size 3, and the lookup gives the
  // first. Upper and lower case differ, so "B" is a board of its own.
  EXPECT_EQ(first.Name, "First");
  EXPECT_EQ(store->GetMasterLBDatawithLBID("B")->Name, "Upper");
  ASSERT_EQ(first.LBRewardList.size(), 2u);
  EXPECT_TRUE(first.LBRewardList[0].VirtualRewards.empty());  // a reward without a key adds nothing
  EXPECT_EQ(first.LBRewardList[0].InGameRewards, (std::map<std::string, std::int32_t>{{"hint", 1}}));
  // The second entry names no rewards at all and still gives an entry, with both maps empty.
  EXPECT_TRUE(first.LBRewardList[1].VirtualRewards.empty());
  EXPECT_TRUE(first.LBRewardList[1].InGameRewards.empty());
}

TEST_F(LeaderboardTest, EveryOperationSendsTheCurrentSessionsTokenAndHandsOverItsRecord) {
  SignIn();
  InitAndFetch();
  DebugLog::LogLevel = LogLevel::All;
  engine::ConsoleCapture log;
  const std::size_t first = service.server.count();
  std::shared_ptr<Data::ILeaderboardList> list;
  std::shared_ptr<Data::IApiLeaderRecordList> members, previous;
  std::shared_ptr<Data::ISubmitScore> score;
  std::shared_ptr<Data::IPendingReward> pending;
  std::shared_ptr<Data::IClaimReward> claim;
  // The token passed here is not the one sent; the header check below finds the session's token on
  // this request too.
  boards->GetLeaderboardList("stale-token", [&](auto r) { list = std::move(r); });
  boards->GetLeaderboardRecord(kGlobal, "DE", [&](auto r) { members = std::move(r); });
  boards->SubmitLBRecord(kGlobal, "global", 18446744073709551615ull, "18446744073709551615", [&](auto r) { score = std::move(r); });
  boards->GetPreviousLeaderBoard(kLeague, [&](auto r) { previous = std::move(r); });
  boards->GetPendingLBReward([&](auto r) { pending = std::move(r); });
  boards->ClaimLBReward(kLeague, false, [&](auto r) { claim = std::move(r); });
  boards->GetLeaderboardList("", nullptr);  // no callback: the reply is dropped
  // Six of the seven calls hand over a record and can be waited for by their pointers. The call
  // without a callback shows only in the service's request count, hence the second wait.
  ASSERT_TRUE(StepUntilAnswered([&] { return list && members && score && previous && pending && claim; }));
  ASSERT_TRUE(StepUntilAnswered([&] { return service.server.count() == first + 7; }));
  // Gives the dropped reply time to be handled, so that an error from it would still be seen
  // below.
  Step(3);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(service.refusals(), std::vector<std::string>{});
  for (const auto& r : service.server.requests()) {
    // Signing in is what obtains the token, so this request cannot carry it yet.
    if (r.path == "/v1/authenticate") continue;
    EXPECT_EQ(r.Header("Authorization"), "Bearer tok-SECRET") << r.target;
  }
  EXPECT_EQ(list->LeaderBoardList().size(), 2u);
  ASSERT_EQ(members->LeaderRecords().size(), 2u);
  // The signed 64-bit maximum, and below it 2^32: a double would round the first and a 32-bit
  // value would lose the second.
  EXPECT_EQ(members->LeaderRecords()[0].Score, 9223372036854775807LL);
  EXPECT_EQ(members->LeaderRecords()[1].Rank, 4294967296LL);
  EXPECT_EQ(members->LeaderBoardHeaders().NameText, "Name");
  EXPECT_EQ(score->Rank, 5000000000LL);
  EXPECT_EQ(score->BestScore, 9876543210123LL);
  EXPECT_EQ(previous->leaderboardName, "League");
  EXPECT_EQ(pending->PendingRewardList().size(), 1u);
  EXPECT_EQ(claim->ClaimRewardList().LeaderboardID, "lb-l");
  // The two list calls above leave the store as it was, with two boards and not more.
  EXPECT_EQ(Catalogue().size(), 2u);

  for (const char* op : {"GetLeaderboardRecord", "SubmitLBRecord", "GetPreviousLeaderBoard", "GetPendingLBReward",
                         "ClaimLBReward"}) {
    EXPECT_TRUE(log.Contains(std::string(op) + " Of Communicator Hit")) << op;
    EXPECT_TRUE(log.Contains(std::string(op) + " Of Communicator Hit2222 >>>")) << op;
  }
  EXPECT_TRUE(log.Contains("SubmitLBRecord Of Communicator Hit1111 : score : 18446744073709551615"));
  EXPECT_TRUE(log.Contains("appVersion :  " + engine::ExtensionOf<engine::DeviceInfo>(*world).version()));
}

TEST_F(LeaderboardTest, WithoutASessionTheOperationSignsInOnceFirst) {
  SignIn();
  InitAndFetch();
  // The session object stays, but an empty token is enough to count as having no session.
  TessilController::Instance()->setAuthToken("");
  // A token that differs from the first shows below that the request used the new sign-in.
  service.server.Once("POST", "/v1/authenticate", Reply::Json(200, R"({"token":"tok-NEW","player_id":"p-1"})"));
  const std::size_t first = service.server.count();
  std::shared_ptr<Data::IApiLeaderRecordList> members;
  boards->GetLeaderboardRecord(kGlobal, "", [&](auto r) { members = std::move(r); });
  ASSERT_TRUE(StepUntilAnswered([&] { return members != nullptr; }));
  // Exactly two requests in this order: the operation waits for the sign-in and is then sent once,
  // with no failed attempt before it.
  EXPECT_EQ(TargetsFrom(first), (std::vector<std::string>{"POST /v1/authenticate", std::string("GET /v1/leaderboards/members?lb_id=") +
                                                                                      kGlobal + "&partition_key="}));
  EXPECT_EQ(service.server.last().Header("userid"), "tok-NEW");
}

// One way for a score submission to fail. When both message and startsWith are empty, the test
// asks only for a text that is not empty. The defaults describe a request that is sent and fails
// without the callback being run.
struct FailureCase {
  const char* name;
  // Run after the sign-in and the first catalogue and just before the score call, so that the
  // fault meets this operation alone.
  std::function<void(testsupport::TournamentService&, TSLLeaderboardCommunicator&)> arrange;
  std::string message = "";     // the dictionary's value; empty: any text naming no secret
  std::string startsWith = "";  // when the value is only known by its start
  bool sends = true;       // the score request goes out
  bool throwing = false;   // the callback throws
};
// GoogleTest finds this by its name and argument types and prints the case's name instead of the
// raw bytes of the parameter.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class LeaderboardFailure : public LeaderboardTest, public testing::WithParamInterface<FailureCase> {};

// Sets the reply for the next score request only.
void Routed(testsupport::TournamentService& s, Reply reply) { s.server.Once("POST", kScorePath, std::move(reply)); }

// Every failure of the score submission reaches OnServerError once, as {"SubmitLBRecord": message},
// after one log line; nothing else follows.
TEST_P(LeaderboardFailure, ReachesTheHubOnceUnderTheOperationsName) {
  const FailureCase c = GetParam();
  SignIn();
  InitAndFetch();
  // Comes after InitAndFetch on purpose: offline or without a client, the setup itself would not
  // get through.
  c.arrange(service, *boards);
  DebugLog::LogLevel = LogLevel::All;
  engine::ConsoleCapture log;
  const std::size_t before = Requests(kScorePath);
  int replies = 0;
  boards->SubmitLBRecord(kGlobal, "global", 42, "42", [&](std::shared_ptr<Data::ISubmitScore>) {
    // Counted before the throw, so the throwing case still shows that the callback was run once.
    ++replies;
    if (c.throwing) throw std::runtime_error("the caller broke");
  });
  // Even failures known at once, such as being offline, are reported in a later step and not while
  // the caller is still inside the call.
  EXPECT_TRUE(errors.empty()) << "reported within the call";
  ASSERT_TRUE(StepUntilAnswered([&] { return !errors.empty(); }));
  // More steps after the first error, so that a second report or a late reply would be noticed by
  // the counts below.
  Step(3);
  service.server.ReleaseHeld();
  // A failure never reaches the callback. In the throwing case the record was delivered, and the
  // exception of the callback is what gets reported.
  EXPECT_EQ(replies, c.throwing ? 1 : 0);
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_EQ(errors[0].size(), 1u);
  const auto& [key, message] = *errors[0].begin();
  EXPECT_EQ(key, "SubmitLBRecord");
  EXPECT_FALSE(message.empty());
  if (!c.message.empty()) {
    EXPECT_EQ(message, c.message);
  }
  if (!c.startsWith.empty()) {
    EXPECT_EQ(message.rfind(c.startsWith, 0), 0u) << message;
  }
  // Without a network, a client or a session the score request must not go out at all.
  EXPECT_EQ(Requests(kScorePath), before + (c.sends ? 1 : 0));
  int caught = 0;
  for (const auto& line : log.lines()) {
    // The whole line is compared, so it must carry the same message as the event, followed by an
    // empty stack trace.
    caught += line.text == "Exception caught Hit >>>> Message : " + message + " Stacktrace : ";
    // Several replies in the table contain this word, as do the secret and the token, so a log
    // line that quoted a reply would be caught as well.
    EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
  }
  EXPECT_EQ(caught, 1);
  EXPECT_TRUE(log.Contains("Error From Server Method Hit >>>SubmitLBRecord   ErrorMsg : " + message));
}

// Puts nested empty arrays where the rank belongs: Deep(2) gives {"rank":[[]]}. The text is valid
// JSON, and the table uses it with 100 levels.
std::string Deep(int levels) { return R"({"rank":)" + std::string(levels, '[') + std::string(levels, ']') + "}"; }

// Cases that fail before sending pass false for sends. An error member in a reply with status 200
// counts as a failure just like a 500, and both give the default message, not the service's own
// text. Faults in the record begin with the member's name, as in "rank: ". The last function names
// each test after its case, so the names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, LeaderboardFailure,
    testing::Values(
        FailureCase{"Offline",
                    [](auto&, auto&) {
                      // The cases receive only the service and the communicator, so the device is
                      // reached through the current world and not through a parameter.
                      engine::CurrentExtension<engine::DeviceInfo>().SetInternetReachability(
                          engine::NetworkReachability::NotReachable);
                    },
                    Tessil::Tourney::Connector::kNoNetworkMessage, "", false},
        FailureCase{"BeforeInit", [](auto&, TSLLeaderboardCommunicator& b) { b._client.reset(); },
                    "The leaderboard communicator is not set up (Init was not called)", "", false},
        FailureCase{"FailedSignIn",
                    [](testsupport::TournamentService& s, auto&) {
                      // Without a session the operation has to sign in first, and the service
                      // refuses that with a 401.
                      TessilController::Instance()->CurrentSession.reset();
                      s.server.Once("POST", "/v1/authenticate", Reply::Json(401, R"({"error":"bad app secret","errorcode":401})"));
                    },
                    "", "Signing in again failed: ", false},
        FailureCase{"SignInWithoutAToken",
                    [](testsupport::TournamentService& s, auto&) {
                      // Here the sign-in itself succeeds, but its reply has no token. The
                      // operation has to stop instead of sending an empty one.
                      TessilController::Instance()->setAuthToken("");
                      s.server.Once("POST", "/v1/authenticate", Reply::Json(200, R"({"player_id":"p-1"})"));
                    },
                    "No session after signing in again", "", false},
        FailureCase{"ServiceError", [](auto& s, auto&) { Routed(s, Reply::Json(500, R"({"error":"down","errorcode":500})")); },
                    Tessil::Server::TessilException::DefaultMessage},
        FailureCase{"ErrorWithSuccessStatus",
                    [](auto& s, auto&) { Routed(s, Reply::Json(200, R"({"error":"token-SECRET expired"})")); },
                    Tessil::Server::TessilException::DefaultMessage},
        FailureCase{"ErrorPage", [](auto& s, auto&) { Routed(s, Reply::Json(503, "<html>SECRET</html>")); },
                    Tessil::Server::TessilException::DefaultMessage},
        FailureCase{"NotJson", [](auto& s, auto&) { Routed(s, Reply::Json(200, R"({"rank":"SECRET)")); }},
        FailureCase{"WrongKind", [](auto& s, auto&) { Routed(s, Reply::Json(200, R"({"rank":"1"})")); }, "", "rank: "},
        FailureCase{"NullRank", [](auto& s, auto&) { Routed(s, Reply::Json(200, R"({"rank":null})")); }, "", "rank: "},
        FailureCase{"TooDeep", [](auto& s, auto&) { Routed(s, Reply::Json(200, Deep(100))); }},
        FailureCase{"ConnectionClosed", [](auto& s, auto&) { Routed(s, Reply::Close()); }},
        FailureCase{"TimeOut",
                    [](auto& s, TSLLeaderboardCommunicator& b) {
                      // The limit is changed on this client alone; the reply below never comes, so
                      // only the timeout can end the request.
                      b._client->apiClient().Timeout = 1;
                      Routed(s, Reply::Never());
                    }},
        FailureCase{"ThrowingCallback", [](auto&, auto&) {}, "the caller broke", "", true, true}),
    [](const testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

TEST_F(LeaderboardTest, OfflineEveryOperationReportsUnderItsOwnNameAndSendsNothing) {
  SignIn();
  InitAndFetch();
  engine::ExtensionOf<engine::DeviceInfo>(*world).SetInternetReachability(engine::NetworkReachability::NotReachable);
  DebugLog::LogLevel = LogLevel::All;
  engine::ConsoleCapture log;
  const std::size_t before = service.server.count();
  // No callback is given in any of these calls: errors go to the hub and do not depend on one.
  boards->GetLeaderboardList("", nullptr);
  boards->GetLeaderboardRecord(kGlobal, "", nullptr);
  boards->SubmitLBRecord(kGlobal, "global", 1, "1", nullptr);
  boards->GetPreviousLeaderBoard(kGlobal, nullptr);
  boards->GetPendingLBReward(nullptr);
  boards->ClaimLBReward(kGlobal, true, nullptr);
  // The errors arrive in later steps, so they are collected before they are looked at.
  Step(3);
  std::vector<std::string> keys;
  for (const auto& e : errors) {
    ASSERT_EQ(e.size(), 1u);
    keys.push_back(e.begin()->first);
    EXPECT_EQ(e.begin()->second, Tessil::Tourney::Connector::kNoNetworkMessage);
  }
  // One error for each call, in the order of the calls. The keys are the names of the
  // communicator's operations, not those of the service's endpoints.
  EXPECT_EQ(keys, (std::vector<std::string>{"GetLeaderboardList", "GetLeaderboardRecord", "SubmitLBRecord",
                                            "GetPreviousLeaderBoard", "GetPendingLBReward", "ClaimLBReward"}));
  EXPECT_EQ(service.server.count(), before);
  int offline = 0;
  for (const auto& line : log.lines()) offline += line.text == "ShowNoNetworkDialogue Hit >>>";
  // The notice about the missing network is logged once for each call and not once for all of
  // them.
  EXPECT_EQ(offline, 6);
}

// A new session starts the leaderboard part again while an earlier request is on its way.
TEST_F(LeaderboardTest, AReplyInFlightSurvivesANewInit) {
  SignIn();
  InitAndFetch();
  // The delay keeps the reply back long enough for the second Init to take place before it.
  service.server.Once("GET", "/v1/leaderboards/unclaimedreward",
                      Reply::Late(std::chrono::milliseconds(200), Reply::Json(200, "{}")));
  std::shared_ptr<Data::IPendingReward> pending;
  boards->GetPendingLBReward([&](auto r) { pending = std::move(r); });
  // Makes sure the request has reached the service, so that the Init below really meets a request
  // on its way and not one still waiting to start.
  ASSERT_TRUE(StepUntilAnswered([&] { return Requests("/v1/leaderboards/unclaimedreward") == 1; }));
  InitAndFetch();
  ASSERT_TRUE(StepUntilAnswered([&] { return pending != nullptr; }));
  // The empty object is a valid reply: the record exists and its list is empty.
  EXPECT_TRUE(pending->PendingRewardList().empty());
  EXPECT_TRUE(errors.empty());
}

// An Init without a platform client leaves no client, but what the old one sent still answers.
TEST_F(LeaderboardTest, AReplyInFlightSurvivesAnInitWithoutAPlatformClient) {
  SignIn();
  InitAndFetch();
  service.server.Once("GET", "/v1/leaderboards/unclaimedreward",
                      Reply::Late(std::chrono::milliseconds(200), Reply::Json(200, "{}")));
  std::shared_ptr<Data::IPendingReward> pending;
  boards->GetPendingLBReward([&](auto r) { pending = std::move(r); });
  ASSERT_TRUE(StepUntilAnswered([&] { return Requests("/v1/leaderboards/unclaimedreward") == 1; }));
  boards->Init(nullptr);
  // The client is gone at once, while the request it sent is still open.
  EXPECT_FALSE(boards->_client);
  // The wait also ends on an error, so a reply that was turned into a failure is reported by the
  // checks below instead of running into the time limit.
  ASSERT_TRUE(StepUntilAnswered([&] { return pending != nullptr || !errors.empty(); }));
  EXPECT_TRUE(pending);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LeaderboardTest, EveryInitMakesANewClientRaisesTheReadyEventAndFetchesTheCatalogue) {
  SignIn();
  int ready = 0;
  boards->OnLeaderBoardInit.Add([&] { ++ready; });
  InitAndFetch();
  ASSERT_TRUE(boards->_client);
  // Shows that the leaderboard client took its address from the platform client and with it from
  // the configured port.
  EXPECT_EQ(boards->_client->apiClient().baseUri().port(), service.server.port());
  const auto* firstClient = boards->_client.get();
  InitAndFetch();
  EXPECT_NE(boards->_client.get(), firstClient);
  EXPECT_EQ(ready, 2);
  EXPECT_EQ(Requests(kListPath), 2u);
  // Without a platform client Init only drops the old one: the count of ready events stays at 2
  // and no third catalogue request is sent.
  boards->Init(nullptr);  // the SDK is not set up
  EXPECT_FALSE(boards->_client);
  EXPECT_EQ(ready, 2);
  // Steps before counting, so that a request started by mistake would have time to show up.
  Step(3);
  EXPECT_EQ(Requests(kListPath), 2u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LeaderboardTest, APlacementAsksForTheCatalogueAndDropsTheReply) {
  SignIn();
  InitAndFetch();
  // A different catalogue with one board: had the reply been stored, the size and the first id
  // below would change.
  service.server.On("GET", kListPath, Reply::Json(200, R"({"leaderboard_list":[{"leaderboard_id":"other"}]})"));
  auto* hub = TSLLeaderboardSDKEvent::Instance();
  EXPECT_TRUE(hub->IsSessionCreated());
  hub->PlacementCompleted("any key");
  ASSERT_TRUE(StepUntilAnswered([&] { return Requests(kListPath) == 2; }));
  // The condition is never true, so this simply runs the world for the given time. The reply is
  // dropped and leaves no sign to wait for.
  StepUntilAnswered([] { return false; }, 0.2f);
  ASSERT_EQ(Catalogue().size(), 2u);
  EXPECT_EQ(Catalogue()[0].LeaderboardID, kGlobal);
  EXPECT_TRUE(errors.empty());

  std::vector<std::string> heard;
  hub->PlayWithPlaceID.Add([&](const std::string& id) { heard.push_back("play " + id); });
  hub->OnBackToLobby.Add([&] { heard.push_back("lobby"); });
  hub->OnWatchAdSpinWheel.Add([&] { heard.push_back("wheel"); });
  // These three calls raise their events directly, so the listeners have run without a step in
  // between.
  hub->PlayOnPlacementID("place-1");
  hub->OnBackToLobbyHit();
  hub->FireOnWatchADSpinWheel();
  EXPECT_EQ(heard, (std::vector<std::string>{"play place-1", "lobby", "wheel"}));
}

TEST_F(LeaderboardTest, ScreenRecordsCopyTheirRowAndTheLastRewardEntry) {
  const auto row = Tessil::Tourney::Data::ReadRecord<Data::ApiLeaderRecord>(
      R"({"player_id":"p-2","rank":4294967296,"score":9223372036854775807,"player_name":"Zed","player_url":"u","metadata":"m"})");
  // Copies the row and adds the board's id, which the row does not contain. The picture name has
  // no source in the row and stays empty.
  const LeaderBoardData data(row, kGlobal);
  EXPECT_EQ(data.PlayerId, "p-2");
  EXPECT_EQ(data.Rank, 4294967296LL);
  EXPECT_EQ(data.Score, 9223372036854775807LL);
  EXPECT_EQ(data.Username, "Zed");
  EXPECT_EQ(data.AvatarUrl, "u");
  EXPECT_EQ(data.MetaData, "m");
  EXPECT_EQ(data.avatarSprite, "");
  EXPECT_EQ(data.LBId, kGlobal);

  const auto board = Tessil::Tourney::Data::ReadRecord<Data::APIRewardData>(R"({"leaderboard_id":"lb-g","name":"Global","rewards":[
      {"score":5,"rank":1,"reward_info":{"virtual":{"key":"key_gems","value":30},"ingame":{"key":"hint","value":2}}},
      {"score":9876543210123,"partition_key":"DE","display_score":"9876543210123","rank":5000000000,"is_claimed":true,
       "create_time":"2024-05-01T10:00:00","reward_info":{"virtual":{"key":"","value":4},"ingame":{"key":"bull","value":1}}}]})");
  // Score, rank and rewards come from the second and last entry. The 5 points and the key_gems of
  // the first must not appear, not even where the last entry has no usable virtual reward.
  const UIPendingRewardData pending(board);
  EXPECT_EQ(pending.LeaderboardId, "lb-g");
  EXPECT_EQ(pending.LeaderboardName, "Global");
  EXPECT_EQ(pending.Score, 9876543210123LL);
  EXPECT_EQ(pending.Rank, 5000000000LL);
  EXPECT_EQ(pending.PartitionKey, "DE");
  EXPECT_EQ(pending.DisplayScore, "9876543210123");
  EXPECT_TRUE(pending.IsClaimed);
  EXPECT_EQ(pending.CreateTime, "2024-05-01T10:00:00");
  EXPECT_TRUE(pending.VirtualRewards.empty());  // the last entry's, whose key is empty
  EXPECT_EQ(pending.InGameRewards, (std::map<std::string, std::int32_t>{{"bull", 1}}));

  // A board without rewards has no last entry to copy from, and the values stay at zero and empty.
  const UIPendingRewardData none(Data::APIRewardData{});
  EXPECT_EQ(none.Score, 0);
  EXPECT_TRUE(none.VirtualRewards.empty() && none.InGameRewards.empty());
}

// The country board's partition: the build setting, else the locale's territory, else "IN".
TEST_F(LeaderboardTest, TheCountryCodeComesFromTheSettingTheLocaleOrTheDefault) {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The environment belongs to the whole process and is put back at the end. An empty optional
  // marks a variable that was not set, as opposed to one set to an empty text.
  std::vector<std::optional<std::string>> saved;
  for (const char* n : names) saved.push_back(std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt);
  // "de" is raised to DE and goes before the locale. "DEU" is no two-letter code, so pt_BR in
  // LC_ALL gives BR. An empty LC_ALL is passed over, and LC_MESSAGES comes before LANG, which
  // gives FR with "@euro" cut off. "C.UTF-8" has no territory, and "d1" and "U5" are not two
  // letters, so these fall back to IN.
  struct Case {
    const char* setting;
    const char* all;
    const char* messages;
    const char* lang;
    const char* code;
  } cases[] = {
      {"de", "pt_BR.UTF-8", "", "", "DE"},
      {"DEU", "pt_BR.UTF-8", "en_US.UTF-8", "", "BR"},
      {"", "", "fr_FR@euro", "en_US.UTF-8", "FR"},
      {"", "", "", "C.UTF-8", "IN"},
      {"d1", "", "", "en_U5.UTF-8", "IN"},
  };
  auto& config = engine::ExtensionOf<engine::AppConfig>(*world);
  for (const auto& c : cases) {
    // All four sources are set in each round, so nothing from the round before can decide the
    // result.
    config.Set("country_code", c.setting);
    setenv("LC_ALL", c.all, 1);
    setenv("LC_MESSAGES", c.messages, 1);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(TSL::Leaderboard::Controller::NetworkCountryCode(), c.code) << c.setting << " " << c.all << " " << c.lang;
  }
  // A variable that did not exist is removed again and not left behind as an empty one.
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i]) {
      setenv(names[i], saved[i]->c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
}

}  // namespace
