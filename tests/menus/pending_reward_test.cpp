// The bridge's leaderboard side over the loopback service: once the leaderboard part is ready it
// asks for the duel list and the pending rewards and keeps their summary; a leaderboard server
// error hides the loading overlay.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_sdk_event.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/debug_log.h"
#include "shell/tourney/tourney_manager.h"
#include "tests/menus/menus_fixture.h"
#include "tests/support/tournament_service.h"

using nlohmann::ordered_json;
using Tessil::Common::TessilController;
using Tessil::Leaderboard::APICommunicator::TSLLeaderboardSDKEvent;
using TSL::Leaderboard::Controller::TSLLeaderboardCommunicator;
using testsupport::Reply;

namespace {

constexpr const char* kPath = "/v1/leaderboards/unclaimedreward";
constexpr const char* kReceived = "OnPendingRewardRcvd : Data : ";

// The rank is a long long so that a case can send a rank above the 32-bit range, such as
// 5000000000; the two amounts stay within int.
ordered_json Entry(long long rank, int virtualValue, int inGameValue) {
  return {{"rank", rank},
          {"reward_info",
           {{"virtual", {{"key", "key_gems"}, {"value", virtualValue}}}, {"ingame", {{"key", "hint"}, {"value", inGameValue}}}}}};
}
// A list of its own: compilers differ on whether {one json} is that json or a list of it.
ordered_json Board(const std::string& id, std::initializer_list<ordered_json> entries) {
  auto rewards = ordered_json::array();
  for (const ordered_json& e : entries) rewards.push_back(e);
  return {{"leaderboard_id", id}, {"name", "Board " + id}, {"rewards", std::move(rewards)}};
}

class PendingRewardTest : public menustest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    auto& config = engine::ExtensionOf<engine::AppConfig>(*world);
    // Needs the world that the base SetUp() creates, and has to come before Boot(), because the
    // start-up requests go to the port set here.
    config.Set("service_port", service.server.port());
    config.Set("sdk_log_level", "All");  // the reply's log lines tell when it has been handled
  }
  void TearDown() override {
    // The log level is a static, so it would carry over into the next test if it were left raised.
    DebugLog::LogLevel = LogLevel::None;
    MainSceneTest::TearDown();
  }
  void BootWith(const ordered_json& reply) {
    service.server.On("GET", kPath, Reply::Json(200, reply.dump()));
    Boot();
    // The leaderboard part is ready twice at start: at once, and again once signed in. Each time
    // the duel list is asked for too.
    ASSERT_TRUE(StepUntilAnswered([&] {
      // Three signs are needed: a recorded request only shows that the question arrived, so the
      // log lines and the filled duel list show that the answers were handled as well.
      return Received() == 2 && Requests("/v1/gettournamentdetails") == 2 &&
             !Tessil::Tourney::Connector::UserDataContainer::Instance()->MyDuels.empty();
    })) << Received();
  }
  int Received() const {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test; its
    // bool adds 0 or 1 to the count.
    for (const auto& line : log.lines()) n += line.text.rfind(kReceived, 0) == 0;
    return n;
  }
  int Requests(const std::string& path) {
    int n = 0;
    for (const auto& r : service.server.requests()) n += r.path == path;
    return n;
  }

  engine::ConsoleCapture log;
  testsupport::TournamentService service;
};

// When summarised is false the test stops after checking that no summary exists, so rank, amount,
// won and board are then unused.
struct SummaryCase {
  const char* name;
  ordered_json boards;  // "unclaimed_records"
  bool summarised;
  int rank, amount;
  bool won;
  const char* board;
};
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class RewardSummary : public PendingRewardTest, public testing::WithParamInterface<SummaryCase> {};

// rank is the smallest rank above 0, or -1 when there is none; amount is the sum of both kinds of
// reward over all boards; board is the last one listed, even when the best rank stands on another.
TEST_P(RewardSummary, TheSmallestPositiveRankAndTheSummedRewards) {
  const SummaryCase c = GetParam();
  BootWith({{"unclaimed_records", c.boards}});
  TourneyManager* bridge = TourneyManager::Instance();
  EXPECT_TRUE(log.Contains(std::string(kReceived) + std::to_string(c.boards.size())));
  EXPECT_EQ(Requests(kPath), 2);
  EXPECT_EQ(service.refusals(), std::vector<std::string>{});
  if (!c.summarised) {
    EXPECT_FALSE(bridge->rewardData);
    return;
  }
  ASSERT_TRUE(bridge->rewardData);
  EXPECT_EQ(bridge->rewardData->_rank, c.rank);
  EXPECT_EQ(bridge->rewardData->_rewardAmt, c.amount);
  EXPECT_EQ(bridge->rewardData->_isWon, c.won);
  EXPECT_EQ(bridge->rewardData->_btnName, "Okay");
  EXPECT_EQ(bridge->rewardData->LBID, c.board);
  EXPECT_TRUE(log.Contains("LeaderBoardID : " + std::string(c.board)));
}

// Second case: ranks 0, 3, 2, 7 give 2 and the amounts 10 + 5 + 1 give 16. Third: no value is
// above 0, so nothing is won, yet a summary with rank -1 exists. Fourth: INT_MAX + INT_MAX + 1
// stops at INT_MAX, and so does rank 5000000000, while the board is lb-b although the smaller rank
// is on lb-a.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardSummary,
    testing::Values(
        SummaryCase{"NoRecords", ordered_json::array(), false, 0, 0, false, ""},
        SummaryCase{"SeveralBoardsAndEntries",
                    {Board("lb-a", {Entry(0, 10, 0), Entry(3, 0, 5)}), Board("lb-b", {Entry(2, 0, 0), Entry(7, 1, 0)})},
                    true, 2, 16, true, "lb-b"},
        SummaryCase{"ZeroAndNegativeValuesAndRanksIgnored",
                    {Board("lb-a", {Entry(-4, -10, 0), Entry(0, 0, -3)}), Board("lb-empty", {})},
                    true, -1, 0, false, "lb-empty"},
        SummaryCase{"AmountsAndRanksHeldAtTheLargest32BitValue",
                    {Board("lb-a", {Entry(5000000000LL, INT_MAX, INT_MAX)}), Board("lb-b", {Entry(6000000000LL, 1, 0)})},
                    true, INT_MAX, INT_MAX, true, "lb-b"}),
    [](const testing::TestParamInfo<SummaryCase>& p) { return std::string(p.param.name); });

struct FailingReply {
  const char* name;
  int status;
  const char* body;
};
void PrintTo(const FailingReply& c, std::ostream* os) { *os << c.name; }

class RewardFailure : public PendingRewardTest, public testing::WithParamInterface<FailingReply> {};

TEST_P(RewardFailure, ReachesTheHubUnderItsNameAndHidesTheOverlay) {
  const FailingReply c = GetParam();
  // A good reply at start-up leaves a summary of 20 from lb-a, which the last checks need to show
  // that a failed reply does not wipe it.
  BootWith({{"unclaimed_records", ordered_json::array({Board("lb-a", {Entry(4, 20, 0)})})}});
  TourneyManager* bridge = TourneyManager::Instance();
  ASSERT_TRUE(bridge->rewardData);
  std::vector<TSLLeaderboardSDKEvent::ErrorMap> errors;
  TSLLeaderboardSDKEvent::Instance()->OnServerError.Add([&](const TSLLeaderboardSDKEvent::ErrorMap& e) { errors.push_back(e); });

  service.server.On("GET", kPath, Reply::Json(c.status, c.body));
  // The overlay is raised by hand and checked again right after Init(), so that its later
  // disappearance can be put down to the error.
  gm->UpdateLoadingDialogue(true);
  // A new session makes the leaderboard part ready again.
  TSLLeaderboardCommunicator::Instance()->Init(TessilController::Instance()->BaseClient());
  ASSERT_TRUE(LoadingShown());
  ASSERT_TRUE(StepUntilAnswered([&] { return !errors.empty(); }));
  Step(3);
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_EQ(errors[0].size(), 1u);
  EXPECT_EQ(errors[0].begin()->first, "GetPendingLBReward");
  EXPECT_FALSE(errors[0].begin()->second.empty());
  EXPECT_FALSE(LoadingShown());
  // The earlier summary stays.
  ASSERT_TRUE(bridge->rewardData);
  EXPECT_EQ(bridge->rewardData->_rewardAmt, 20);
  EXPECT_EQ(bridge->rewardData->LBID, "lb-a");
}

// Three ways to fail: an error status, a 200 whose JSON breaks off, and valid JSON with an object
// where the list of boards belongs. The last two show that status 200 alone is not enough.
INSTANTIATE_TEST_SUITE_P(Table, RewardFailure,
                         testing::Values(FailingReply{"ServiceDown", 500, R"({"error":"down","errorcode":500})"},
                                         FailingReply{"NotJson", 200, R"({"unclaimed_records":[)"},
                                         FailingReply{"WrongShape", 200, R"({"unclaimed_records":{"rank":1}})"}),
                         [](const testing::TestParamInfo<FailingReply>& p) { return std::string(p.param.name); });

}  // namespace
