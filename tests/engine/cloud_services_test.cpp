#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/core/journal.h"
#include "engine/services/attribution.h"
#include "engine/services/dependency_check.h"
#include "engine/services/messaging.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::services;

namespace {

class CloudServicesTest : public testsupport::WorldTest {};

TEST_F(CloudServicesTest, DependencyCheckAnswersOnceOnTheMainThreadAsItsPlanSays) {
  struct Case {
    const char* plan;
    // Compared with the unscaled clock, which starts again at zero with the restarted world.
    float answeredBy;  // < 0: never
    bool available;
    const char* status;
  } cases[] = {
      {"{}", 0.f, true, "Available"},
      {R"({"dependencies": {"mode": "fail", "error": "services missing"}})", 0.f, false, "services missing"},
      {R"({"dependencies": {"mode": "late", "delay": 1.5}})", 1.5f, true, "Available"},
      {R"({"dependencies": {"mode": "never"}})", -1.f, false, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.plan);
    std::ofstream(dataDir + "/services.json") << c.plan;
    // The plan is picked up by the new world, so the file has to be written before this.
    RestartWorld();
    std::vector<DependencyStatus> answers;
    std::thread::id answeredOn;
    float answeredAt = -1;
    auto* gone = engine::NewGameObject("gone");
    Get<IDependencyCheck>().CheckAndFixDependencies([&](const DependencyStatus& s) {
      answers.push_back(s);
      answeredOn = std::this_thread::get_id();
      answeredAt = engine::Time::unscaledTime();
    });
    // The same question asked for an owner that dies before the answer. Both callbacks push into
    // one vector, so exactly one answer proves that this one was dropped.
    Get<IDependencyCheck>().CheckAndFixDependencies([&](const DependencyStatus& s) { answers.push_back(s); }, gone);
    engine::DestroyImmediate(gone);
    EXPECT_TRUE(answers.empty());  // never inside the call
    // Longer than the latest planned delay of 1.5 s, so silence afterwards means never.
    RunFor(5.f);
    if (c.answeredBy < 0) {
      EXPECT_TRUE(answers.empty());
      continue;
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].available, c.available);
    EXPECT_EQ(answers[0].status, c.status);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    // Allows one and a half frames, as answers can come only on a frame.
    EXPECT_NEAR(answeredAt, c.answeredBy, 1.5f / 60);
  }
}

TEST_F(CloudServicesTest, MessagingTokenReachesEarlyAndLateSubscribers) {
  // The cast reaches DeliverToken, which the test uses to play the part of the remote side.
  auto& m = static_cast<LocalMessaging&>(Get<IMessaging>());
  std::vector<std::string> early, late, removed;
  m.AddTokenReceived([&](const std::string& t) { early.push_back(t); });
  auto gone = m.AddTokenReceived([&](const std::string& t) { removed.push_back(t); });
  m.RemoveTokenReceived(gone);
  EXPECT_TRUE(early.empty());
  // The token arrives with a frame and not inside AddTokenReceived, so the removal above comes in
  // time.
  Step();
  EXPECT_EQ(early, (std::vector<std::string>{LocalMessaging::kLocalToken}));
  // The token is already known here, yet this subscriber is still told on the next frame.
  m.AddTokenReceived([&](const std::string& t) { late.push_back(t); });
  Step();
  EXPECT_EQ(late, early);
  // A rotated token reaches the subscribers within the call, without a step.
  m.DeliverToken("rotated");
  EXPECT_EQ(early.back(), "rotated");
  EXPECT_EQ(late.back(), "rotated");
  EXPECT_TRUE(removed.empty());

  std::ofstream(dataDir + "/services.json") << R"({"messaging": {"mode": "fail"}})";
  RestartWorld();
  ConsoleCapture log;
  std::vector<std::string> none;
  // Fetched afresh, because m was taken before the restart.
  Get<IMessaging>().AddTokenReceived([&](const std::string& t) { none.push_back(t); });
  RunFor(1.f);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "registration failed"));
}

TEST_F(CloudServicesTest, MessagingKnownTokenSkipsLateSubscribersRemovedOrGoneBeforeTheirFrame) {
  auto& m = static_cast<LocalMessaging&>(Get<IMessaging>());
  Step();
  ASSERT_EQ(m.token(), LocalMessaging::kLocalToken);
  std::vector<std::string> kept, removed, ownerGone;
  auto* owner = engine::NewGameObject("owner");
  m.AddTokenReceived([&](const std::string& t) { kept.push_back(t); });
  // Subscribes and unsubscribes while the delivery of the known token is still waiting for its
  // frame.
  m.RemoveTokenReceived(m.AddTokenReceived([&](const std::string& t) { removed.push_back(t); }));
  m.AddTokenReceived([&](const std::string& t) { ownerGone.push_back(t); }, owner);
  engine::DestroyImmediate(owner);
  Step();
  EXPECT_EQ(kept, (std::vector<std::string>{LocalMessaging::kLocalToken}));
  // Also shows that neither dropped subscriber comes back for a later token.
  m.DeliverToken("rotated");
  EXPECT_EQ(kept.back(), "rotated");
  EXPECT_TRUE(removed.empty());
  EXPECT_TRUE(ownerGone.empty());
}

TEST_F(CloudServicesTest, AttributionJournalsEventsAndRevenueAndHonoursItsPlan) {
  auto& a = static_cast<LocalAttribution&>(Get<IAttribution>());
  a.TrackEvent("q2vd7x");
  AdRevenueRecord r{IAttribution::kAdRevenueSourceMediation, 0.25, "USD", "Local", "unit", "2xClaim"};
  a.TrackAdRevenue(r);
  EXPECT_EQ(a.eventTokens(), (std::vector<std::string>{"q2vd7x"}));
  EXPECT_EQ(a.revenueRecords(), (std::vector<AdRevenueRecord>{r}));
  // Events and revenue share one journal in call order, and under the default plan both are marked
  // sent at once.
  EXPECT_TRUE(a.journal()[0].sent && a.journal()[1].sent);

  FaultPlan late;
  late.mode = FaultPlan::Mode::Late;
  late.delaySeconds = 1;
  a.SetPlan(late);
  a.TrackEvent("late");
  // With a delay of 1 s the entry is still open at 0.9 s and closed at 1.1 s.
  RunFor(0.9f);
  EXPECT_FALSE(a.journal().back().sent);
  RunFor(0.2f);
  EXPECT_TRUE(a.journal().back().sent);

  FaultPlan fail;
  fail.mode = FaultPlan::Mode::Fail;
  a.SetPlan(fail);
  ConsoleCapture log;
  a.TrackEvent("lost");
  RunFor(1.f);
  EXPECT_FALSE(a.journal().back().sent);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "not sent"));

  // Late sends still mark their own entries once older ones have left the journal.
  a.SetPlan(late);
  // Filling the journal pushes out the four earlier entries, so t0 moves to the front while its
  // send is pending. A send that remembered a position would then mark the wrong entry.
  for (std::size_t i = 0; i < kJournalLength; ++i) a.TrackEvent(std::string("t").append(std::to_string(i)));
  ASSERT_EQ(a.journal().size(), kJournalLength);
  EXPECT_EQ(a.journal().front().token, "t0");
  RunFor(1.1f);
  for (const auto& e : a.journal()) EXPECT_TRUE(e.sent) << e.token;
}

}  // namespace
