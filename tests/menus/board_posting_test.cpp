// The home screen's board posting over the loopback service: the best race score goes to the
// global and country boards once a session exists, once per board, again only when it rises, and
// again at the next showing after a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "shell/tourney/tourney_manager.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/debug_log.h"
#include "tests/menus/menus_fixture.h"
#include "tests/support/tournament_service.h"

using testsupport::Reply;

namespace {

constexpr const char* kScorePath = "/v1/leaderboards/score";

class BoardPostingTest : public menustest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    auto& config = engine::ExtensionOf<engine::AppConfig>(*world);
    config.Set("service_port", service.server.port());
    config.Set("country_code", "de");
    config.Set("sdk_log_level", "All");
  }
  void TearDown() override {
    DebugLog::LogLevel = LogLevel::None;
    MainSceneTest::TearDown();
  }
  // The score posts so far as "<target> <body>", in the order the boards were posted.
  std::vector<std::string> Posts() {
    std::vector<std::string> out;
    for (const auto& r : service.server.requests())
      if (r.path == kScorePath) out.push_back(r.target + " " + r.body);
    std::sort(out.begin(), out.end());  // the two posts of one showing may arrive in either order
    return out;
  }
  static std::vector<std::string> Expected(const std::string& best) {
    const std::string body = R"({"score":)" + best + R"(,"display_score":")" + best + R"("})";
    std::vector<std::string> out{
        std::string(kScorePath) + "?lb_id=" + TourneyManager::GlobalLeaderboardID + "&partition_key=global " + body,
        std::string(kScorePath) + "?lb_id=" + TourneyManager::PartitionLeaderboardID + "&partition_key=DE " + body};
    std::sort(out.begin(), out.end());
    return out;
  }
  void ShowHomeAgain() {
    Home()->SetActive(false);
    Step();
    Home()->SetActive(true);
    Step();
  }
  // Long enough for anything posted to arrive and be answered.
  void Settle() { StepUntilAnswered([] { return false; }, 0.4f); }
  bool Stored(const std::string& best) {
    return EncryptedPrefs::GetString("postedbestglobal", "") == best &&
           EncryptedPrefs::GetString("postedbestcountry", "") == best;
  }

  testsupport::TournamentService service;
};

TEST_F(BoardPostingTest, TheBestIsPostedOnceToEachBoardAndAgainOnlyWhenItRises) {
  EncryptedPrefs::SetString(PlayerProfile::kHighestScoreKey, "12345678901234567");
  service.server.On("POST", kScorePath,
                    Reply::Late(std::chrono::milliseconds(300),
                                Reply::Json(200, testsupport::LeaderboardEndpointNamed("SubmitLBRecord").sample.dump())));
  Boot();
  ASSERT_TRUE(StepUntilAnswered([&] { return Posts().size() == 2; }));
  EXPECT_EQ(Posts(), Expected("12345678901234567"));
  ShowHomeAgain();  // while both answers are on their way
  ASSERT_TRUE(StepUntilAnswered([&] { return Stored("12345678901234567"); }));
  ShowHomeAgain();
  Settle();
  EXPECT_EQ(Posts().size(), 2u);
  EXPECT_EQ(service.refusals(), std::vector<std::string>{});
  // The league board's reset time, for the board screen.
  EXPECT_EQ(EncryptedPrefs::GetString("leaguetime", ""), "2099-01-07T18:00:00+05:30");

  EncryptedPrefs::SetString(PlayerProfile::kHighestScoreKey, "18446744073709551615");
  ShowHomeAgain();
  ASSERT_TRUE(StepUntilAnswered([&] { return Stored("18446744073709551615"); }));
  auto posts = Posts();
  ASSERT_EQ(posts.size(), 4u);
  const auto raised = Expected("18446744073709551615");
  EXPECT_EQ(std::count(posts.begin(), posts.end(), raised[0]) + std::count(posts.begin(), posts.end(), raised[1]), 2);
}

TEST_F(BoardPostingTest, AFailedPostIsLoggedAndPostedAgainAtTheNextShowing) {
  engine::ConsoleCapture log;
  EncryptedPrefs::SetString(PlayerProfile::kHighestScoreKey, "900");
  service.server.On("POST", kScorePath, Reply::Json(500, R"({"error":"down","errorcode":500})"));
  Boot();
  ASSERT_TRUE(StepUntilAnswered([&] { return Posts().size() == 2 && log.Contains("Best score not posted to the boards"); }));
  Settle();
  EXPECT_FALSE(Stored("900"));
  EXPECT_EQ(EncryptedPrefs::GetString("postedbestglobal", ""), "");

  service.server.On("POST", kScorePath,
                    Reply::Json(200, testsupport::LeaderboardEndpointNamed("SubmitLBRecord").sample.dump()));
  ShowHomeAgain();
  ASSERT_TRUE(StepUntilAnswered([&] { return Stored("900"); }));
  EXPECT_EQ(Posts().size(), 4u);
  ShowHomeAgain();
  Settle();
  EXPECT_EQ(Posts().size(), 4u);
}

TEST_F(BoardPostingTest, NothingIsPostedWithoutABestOrBeforeASessionExists) {
  Boot();
  AwaitStartRequests(service.server);
  Settle();
  EXPECT_TRUE(Posts().empty());  // no race score yet

  // Signed out: the showing waits for a session, then posts.
  service.server.On("POST", "/v1/authenticate", Reply::Json(500, R"({"error":"down"})"));
  Tessil::Common::TessilController::Instance()->CurrentSession.reset();
  EncryptedPrefs::SetString(PlayerProfile::kHighestScoreKey, "77");
  ShowHomeAgain();
  Settle();
  EXPECT_TRUE(Posts().empty());
  service.server.On("POST", "/v1/authenticate", Reply::Json(200, testsupport::kSessionReply));
  Tessil::Common::TessilController::Instance()->RefreshSession();
  ASSERT_TRUE(StepUntilAnswered([&] { return Stored("77"); }));
  EXPECT_EQ(Posts(), Expected("77"));
}

}  // namespace
