// The leaderboard communicator's unclaimed-reward request against the loopback service: the
// request, its records, and every way it can fail reaching the SDK hub's server-error event.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/platform/app_config.h"
#include "engine/platform/device.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_sdk_event.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/transport/tessil_exception.h"
#include "shell/core/debug_log.h"
#include "tests/support/tournament_service.h"
#include "tests/support/world_fixture.h"

using Tessil::Common::TessilController;
using Tessil::Leaderboard::APICommunicator::TSLLeaderboardSDKEvent;
using TSL::Leaderboard::Controller::TSLLeaderboardCommunicator;
using TSL::Leaderboard::Data::IPendingReward;
using testsupport::Reply;

namespace {

constexpr const char* kPath = "/v1/leaderboards/unclaimedreward";

struct Answer {
  std::vector<std::shared_ptr<IPendingReward>> replies;
  std::vector<std::map<std::string, std::string>> errors;
  bool ended() const { return !replies.empty() || !errors.empty(); }
};

class LeaderboardTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& config = engine::ExtensionOf<engine::AppConfig>(*world);
    config.Set("service_port", service.server.port());
    TessilController::Instance()->SetupSDKVariable("game-1", "app-SECRET", "ad-1");
    boards = TSLLeaderboardCommunicator::Instance();
    TSLLeaderboardSDKEvent::Instance()->OnServerError.Add(
        [this](const TSLLeaderboardSDKEvent::ErrorMap& e) { answer.errors.push_back(e); });
  }
  void TearDown() override {
    DebugLog::LogLevel = LogLevel::None;
    WorldTest::TearDown();
  }
  void Ask() {
    boards->GetPendingLBReward([this](std::shared_ptr<IPendingReward> r) { answer.replies.push_back(std::move(r)); });
  }
  // Waits for the answer, then a few frames more: nothing else follows.
  void Wait() {
    EXPECT_FALSE(answer.ended()) << "answered within the call";
    EXPECT_TRUE(StepUntilAnswered([&] { return answer.ended(); }));
    Step(3);
  }
  std::vector<std::string> Targets() {
    std::vector<std::string> out;
    for (const auto& r : service.server.requests()) out.push_back(r.method + " " + r.target);
    return out;
  }

  testsupport::TournamentService service;
  TSLLeaderboardCommunicator* boards = nullptr;
  Answer answer;
};

TEST_F(LeaderboardTest, SignsInThenAsksForTheUnclaimedRewardsAndReadsEveryMember) {
  DebugLog::LogLevel = LogLevel::All;
  engine::ConsoleCapture log;
  boards->Init(TessilController::Instance()->BaseClient());
  Ask();
  Wait();
  EXPECT_EQ(Targets(), (std::vector<std::string>{"POST /v1/authenticate", std::string("GET ") + kPath}));
  EXPECT_EQ(service.refusals(), std::vector<std::string>{});  // headers, no query, no body
  EXPECT_EQ(service.server.last().Header("Authorization"), "Bearer tok-SECRET");
  ASSERT_EQ(answer.replies.size(), 1u);
  EXPECT_TRUE(answer.errors.empty());

  const auto& list = answer.replies[0]->PendingRewardList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].LeaderboardID, "lb-g");
  EXPECT_EQ(list[0].LeaderBoardName, "Global");
  ASSERT_EQ(list[0].FullRewardData().size(), 1u);
  const auto& entry = list[0].FullRewardData()[0];
  EXPECT_EQ(entry.MetaData, R"({"note":"x"})");
  EXPECT_EQ(entry.score, 9876543210);  // beyond 32 bits
  EXPECT_EQ(entry.Rank, 3);
  EXPECT_TRUE(entry.IsClaimed);
  EXPECT_EQ(entry.RewardData().VirtualRewards().Key, "key_gems");
  EXPECT_EQ(entry.RewardData().VirtualRewards().Value, 30);
  EXPECT_EQ(entry.RewardData().InGameRewards().Value, 2);
  EXPECT_EQ(list[0].ToString(), "LeaderboardID: lb-g, ");
  EXPECT_EQ(entry.ToString(),
            "score: 9876543210, PartitionKey: IN, DisplayScore: 98.7, Rank: 3, IsClaimed: True, "
            "CreateTime: 2024-05-01T10:00:00, ");

  EXPECT_TRUE(log.Contains("GetPendingLBReward Of Communicator Hit"));
  EXPECT_TRUE(log.Contains("GetPendingLBReward Of Communicator Hit2222 >>>"));
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
}

struct ReplyCase {
  const char* name;
  int status;
  std::string body;
  int boards;  // boards in the record; -1: the request fails
  std::string message = "";  // the failure's message, when it is known
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class LeaderboardReply : public LeaderboardTest, public testing::WithParamInterface<ReplyCase> {};

// Absent members read as empty; a service error, an unreadable reply or one of the wrong shape
// reach OnServerError once, under the operation's name alone.
TEST_P(LeaderboardReply, ReadsOrReportsUnderTheOperationsName) {
  const ReplyCase c = GetParam();
  service.server.On("GET", kPath, Reply::Json(c.status, c.body));
  boards->Init(TessilController::Instance()->BaseClient());
  Ask();
  Wait();
  if (c.boards >= 0) {
    ASSERT_EQ(answer.replies.size(), 1u);
    EXPECT_TRUE(answer.errors.empty());
    const auto& list = answer.replies[0]->PendingRewardList();
    ASSERT_EQ(static_cast<int>(list.size()), c.boards);
    for (const auto& board : list)
      for (const auto& entry : board.FullRewardData()) {
        EXPECT_EQ(entry.Rank, 0);
        EXPECT_EQ(entry.RewardData().VirtualRewards().Key, "");
        EXPECT_EQ(entry.RewardData().InGameRewards().Value, 0);
      }
    return;
  }
  EXPECT_TRUE(answer.replies.empty());
  ASSERT_EQ(answer.errors.size(), 1u);
  ASSERT_EQ(answer.errors[0].size(), 1u);
  const auto& [key, message] = *answer.errors[0].begin();
  EXPECT_EQ(key, TSLLeaderboardCommunicator::kPendingReward);
  EXPECT_FALSE(message.empty());
  if (!c.message.empty()) {
    EXPECT_EQ(message, c.message);
  }
  EXPECT_EQ(message.find("SECRET"), std::string::npos);
}

std::string Deep(int levels) { return R"({"unclaimed_records":)" + std::string(levels, '[') + std::string(levels, ']') + "}"; }

INSTANTIATE_TEST_SUITE_P(
    Table, LeaderboardReply,
    testing::Values(ReplyCase{"NoRecordsMember", 200, "{}", 0},
                    ReplyCase{"AbsentNestedMembers", 200, R"({"unclaimed_records":[{"rewards":[{}]},{}]})", 2},
                    ReplyCase{"NullLists", 200, R"({"unclaimed_records":[{"rewards":null}]})", 1},
                    ReplyCase{"ServiceError", 500, R"({"error":"down","errorcode":500})", -1,
                              Tessil::Server::TessilException::DefaultMessage},
                    ReplyCase{"ErrorWithSuccessStatus", 200, R"({"error":"token-SECRET expired"})", -1},
                    ReplyCase{"NotJson", 200, R"({"unclaimed_records":[{"rank":"SECRET)", -1},
                    ReplyCase{"WrongKind", 200, R"({"unclaimed_records":[{"rewards":[{"rank":"1"}]}]})", -1},
                    ReplyCase{"NullRank", 200, R"({"unclaimed_records":[{"rewards":[{"rank":null}]}]})", -1},
                    ReplyCase{"TooDeep", 200, Deep(100), -1}),
    [](const testing::TestParamInfo<ReplyCase>& p) { return std::string(p.param.name); });

TEST_F(LeaderboardTest, OfflineNothingIsSentAndNothingReported) {
  boards->Init(TessilController::Instance()->BaseClient());
  engine::ExtensionOf<engine::DeviceInfo>(*world).SetInternetReachability(engine::NetworkReachability::NotReachable);
  Ask();
  StepUntilAnswered([] { return false; }, 0.3f);
  EXPECT_EQ(service.server.count(), 0u);
  EXPECT_FALSE(answer.ended());
}

TEST_F(LeaderboardTest, AFailedSignInEndsTheRequestUnreported) {
  service.server.On("POST", "/v1/authenticate", Reply::Json(500, R"({"error":"down"})"));
  boards->Init(TessilController::Instance()->BaseClient());
  Ask();
  StepUntilAnswered([] { return false; }, 0.3f);
  EXPECT_EQ(Targets(), std::vector<std::string>{"POST /v1/authenticate"});
  EXPECT_FALSE(answer.ended());
}

TEST_F(LeaderboardTest, BeforeInitAndFromAThrowingCallbackTheFailureIsReported) {
  Ask();  // signed in, but no client to send with
  Wait();
  ASSERT_EQ(answer.errors.size(), 1u);
  EXPECT_EQ(answer.errors[0].begin()->first, TSLLeaderboardCommunicator::kPendingReward);
  EXPECT_EQ(Targets(), std::vector<std::string>{"POST /v1/authenticate"});

  answer = {};
  boards->Init(TessilController::Instance()->BaseClient());
  boards->GetPendingLBReward([](std::shared_ptr<IPendingReward>) { throw std::runtime_error("the caller broke"); });
  Wait();
  ASSERT_EQ(answer.errors.size(), 1u);
  EXPECT_EQ(answer.errors[0], (std::map<std::string, std::string>{{"GetPendingLBReward", "the caller broke"}}));
}

// A new session starts the leaderboard part again while an earlier request is on its way.
TEST_F(LeaderboardTest, AReplyInFlightSurvivesANewInit) {
  service.server.Once("GET", kPath, Reply::Late(std::chrono::milliseconds(200), Reply::Json(200, "{}")));
  boards->Init(TessilController::Instance()->BaseClient());
  Ask();
  ASSERT_TRUE(StepUntilAnswered([&] { return service.server.count() == 2; }));  // signed in, then asked
  boards->Init(TessilController::Instance()->BaseClient());
  Wait();
  EXPECT_EQ(answer.replies.size(), 1u);
  EXPECT_TRUE(answer.errors.empty());
}

TEST_F(LeaderboardTest, EveryInitMakesANewClientAndRaisesTheReadyEvent) {
  int ready = 0;
  boards->OnLeaderBoardInit.Add([&] { ++ready; });
  boards->Init(TessilController::Instance()->BaseClient());
  ASSERT_TRUE(boards->_client);
  EXPECT_EQ(boards->_client->apiClient().baseUri().port(), service.server.port());
  boards->Init(TessilController::Instance()->BaseClient());
  EXPECT_EQ(ready, 2);
  boards->Init(nullptr);  // the SDK is not set up
  EXPECT_FALSE(boards->_client);
  EXPECT_EQ(ready, 2);
  EXPECT_EQ(service.server.count(), 0u);  // no request of its own yet
}

}  // namespace
