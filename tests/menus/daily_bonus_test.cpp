/*
 * Tests the daily bonus from the stored claim time to the coins and power-ups credited, mostly on
 * the real main scene with a wall clock the test moves. Boot writes the settings, loads the scene
 * and finds the bonus; Advance moves the clock and lets the periodic reward check run; Restart
 * keeps the stored settings but builds a new world. A claim credits the wallet and the power-up
 * manager, stores its time and the next day's index, and starts the countdown. The countdown, the
 * reward table and the button's animation have tests of their own, two of them on a bare world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/world.h"
#include "engine/platform/app_config.h"
#include "engine/platform/stored_settings.h"
#include "engine/platform/wall_clock.h"
#include "engine/core/console.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/coins/coin_animation.h"
#include "menus/dailybonus/bonus_reward_timer.h"
#include "menus/dailybonus/daily_bonus.h"
#include "menus/dailybonus/daily_bonus_btn_animation.h"
#include "menus/home/main_screen.h"
#include "menus/profile/player_profile.h"
#include "race/powerups/power_ups_manager.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/manager/loading_screen.h"
#include "shell/ui/ui_effects.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::services;

namespace {

constexpr double kT0 = 1700000000;  // 2023-11-14 22:13:20 UTC
constexpr double kDay = 86400;

// The real main scene on a wall clock the test sets.
class DailyBonusTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Several tests look for log lines, so every level has to be written.
    DebugLog::LogLevel = LogLevel::All;
  }
  // The cast is unchecked: it relies on the local services being the ones registered in a test
  // world.
  LocalAdsMediation& ads() { return static_cast<LocalAdsMediation&>(Get<IAdsMediation>()); }
  LocalAnalytics& analytics() { return static_cast<LocalAnalytics&>(Get<IAnalytics>()); }
  WallClock& clock() { return world->Extension<WallClock>(); }

  // Starts the main scene at `at` (seconds since the epoch) and runs until the home screen shows.
  void Boot(double at = kT0) {
    // The configuration, clock, ad settings and user name are all in place before the scene loads,
    // as its objects may read them when they start. Values a test stores beforehand, such as a
    // reward table, reach the scene in the same way.
    world->Extension<AppConfig>().Set("sdk_log_level", "All");
    clock().SetUnixSeconds(at);
    // Short ad times: 0.2 s to answer and 1 s on screen, well inside the 8 s the tests wait for a
    // doubled claim.
    ads().settings().latency = 0.2;
    ads().settings().showSeconds = 1;
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    app::RegisterContent(*world);
    world->LoadScene("MainScene");
    RunFor(0.6f);
    gm = world->FindObjectOfType<GameManager>();
    // A failed assertion here leaves only Boot and not the test that called it.
    ASSERT_NE(gm, nullptr);
    bonus = gm->dailyBonus.get();
    ASSERT_NE(bonus, nullptr);
  }
  // A process that ends without a clean quit, started again at `at`.
  void Restart(double at) {
    // gm and bonus point into the old world after this call. Boot looks both up again.
    RestartWorld();
    Boot(at);
  }
  // Moves the clock on and gives the reward check a pass.
  void Advance(double seconds) {
    // The clock jumps in one step, but readiness changes only at the periodic check. Running 0.1 s
    // longer than its interval makes sure that at least one check sees the new time.
    clock().Advance(seconds);
    RunFor(bonus->checkForRewardDelay + 0.1f);
  }
  // Opens the panel through the home screen's bonus button.
  void Open() {
    Transform* t = gm->mainMenu->transform()->Find("Panel/DailyBonusButton");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->gameObject()->GetComponent<ui::Button>()->Click());
    Step();
  }
  ui::Button& Claim() { return *bonus->claimRewardButton; }
  ui::Button& Claim2x() { return *bonus->doubleClaimRewardButton; }
  DailyBonusItem& Card(int i) { return *bonus->dailyBonusItemsList.at(static_cast<std::size_t>(i)); }
  int Coins() { return CurrencyManager::Instance()->coins; }
  int Count(const char* key) { return PowerUpsManager::Instance()->GetPowerUpInfo(key)->currentCount; }
  bool Loading() { return world->FindObjectOfType<LoadingScreen>(true)->gameObject()->activeSelf(); }
  // "day:doubled" of every "dr_claimed" so far.
  std::vector<std::string> Claims() {
    // Parameter 0 has to hold an integer and parameter 1 a string. std::get throws on another
    // type, so a changed event fails the test.
    std::vector<std::string> out;
    for (auto& e : analytics().EventsNamed("dr_claimed"))
      out.push_back(std::to_string(std::get<std::int64_t>(e.parameters.at(0).value)) + ":" +
                    std::get<std::string>(e.parameters.at(1).value));
    return out;
  }
  // The caption, claim buttons, countdown and home-screen badge agree on the state.
  void ExpectReady(bool ready) {
    EXPECT_EQ(bonus->isRewardReady, ready);
    EXPECT_EQ(bonus->rewardText->text, ready ? "Today you won" : "Next Reward");
    EXPECT_EQ(Claim().gameObject()->activeSelf(), ready);
    EXPECT_EQ(Claim2x().gameObject()->activeSelf(), ready);
    EXPECT_EQ(bonus->timerGo->activeSelf(), !ready);
    EXPECT_EQ(bonus->rewardNotificationOpen->activeSelf(), ready);
    EXPECT_EQ(bonus->rewardNotificationClosed->activeSelf(), !ready);
    // The stored flag is the reverse of ready: 1 while the next reward waits, 0 once it can be
    // claimed.
    EXPECT_EQ(PlayerPrefs::GetInt(DailyBonus::kRewardClaimedKey), ready ? 0 : 1);
  }
  // "+N@sprite" of the day's reward rows that are shown.
  std::vector<std::string> Shown() {
    // Reads whichever block is visible, the single row or the weekly one with several, so a test
    // also notices when the wrong block is shown.
    std::vector<std::string> out;
    auto row = [&out](const BonusItmeUIData& r) { out.push_back(r.amountText->text + "@" + r.icon->sprite); };
    if (bonus->todaysRewardGo->activeSelf()) row(bonus->todaysReward);
    if (bonus->weeklyRewardGo->activeSelf())
      for (auto& r : bonus->weeklyReward) row(r);
    return out;
  }

  GameManager* gm = nullptr;
  DailyBonus* bonus = nullptr;
};

using Texts = std::vector<std::string>;

// ---------------------------------------------------------------- the cycle

TEST_F(DailyBonusTest, AWeekOfClaimsOnePerDayThenTheCycleStartsAgain) {
  // The numbers are what the claim has to credit. The last day is doubled, so it shows 80 coins
  // and 2 of each power-up but pays 160 and 4 of each.
  struct Day {
    Texts shown;  // the day's reward as the panel shows it
    int coins, hints, bulls;
    bool doubled;
  };
  const std::string coin = app::kCoinSprite, hint = app::kHintIcon, bull = app::kBullsEyeIcon;
  const Day week[] = {
      {{"+10@" + coin}, 10, 0, 0, false}, {{"+2@" + bull}, 0, 0, 2, false}, {{"+40@" + coin}, 40, 0, 0, false},
      {{"+2@" + bull}, 0, 0, 2, false},   {{"+60@" + coin}, 60, 0, 0, false}, {{"+2@" + hint}, 0, 2, 0, false},
      {{"+80@" + coin, "+2@" + hint, "+2@" + bull}, 160, 4, 4, true},
  };
  Boot();
  // The first reward ever is ready at once, whatever the stored claim time says.
  EXPECT_EQ(PlayerPrefs::GetString(DailyBonus::kClaimDateTimeKey), "1700000000");
  EXPECT_EQ(PlayerPrefs::GetInt(DailyBonus::kFirstTimeClaimedKey, -1), 0);
  Open();
  // Opening the panel puts the home screen's content away.
  EXPECT_FALSE(gm->mainMenu->IsShowingContent);
  EXPECT_TRUE(bonus->dailyBonusGO->activeSelf());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Card(i).dayText->text, "Day " + std::to_string(i + 1));

  Texts expectedClaims;
  for (int d = 0; d < 7; ++d) {
    SCOPED_TRACE("day " + std::to_string(d + 1));
    const Day& day = week[d];
    ExpectReady(true);
    EXPECT_EQ(Shown(), day.shown);
    EXPECT_FALSE(Card(d).lockIcon->activeSelf());
    EXPECT_TRUE(Card(d).border->gameObject()->activeSelf());
    EXPECT_TRUE(Card(d).GetComponent<TweenIdleScaleAnimation>()->enabled());
    EXPECT_TRUE(Claim2x().GetComponent<TweenBlinkScale>()->enabled());

    // Read before each claim, so that only the day's own gain is compared.
    const int coins = Coins(), hints = Count("hintPower"), bulls = Count("bullPower");
    CoinAnimation* effect = CoinAnimation::Instance();
    // A position no button has. If the effect does not run it stays in place and the comparison
    // below comes out false.
    effect->sourceTransformPosition = {-1, -1, -1};
    // Taken before the tap, from the button this day will use.
    const Vector3 source = (day.doubled ? Claim2x() : Claim()).transform()->position();
    if (day.doubled) {
      ASSERT_TRUE(Claim2x().Click());
      EXPECT_FALSE(Claim().interactable);
      // A doubled claim is paid only after the ad, so the test waits for the state to change. A
      // plain claim is settled within the click.
      ASSERT_TRUE(RunUntil([&] { return !bonus->isRewardReady; }, 8));
    } else {
      ASSERT_TRUE(Claim().Click());
      EXPECT_FALSE(Claim2x().interactable);  // either tap closes both
    }
    EXPECT_EQ(Coins() - coins, day.coins);
    EXPECT_EQ(Count("hintPower") - hints, day.hints);
    EXPECT_EQ(Count("bullPower") - bulls, day.bulls);
    // The stored count has to match the one in memory, or a restart would lose the reward.
    EXPECT_EQ(EncryptedPrefs::GetInt("bullPower"), Count("bullPower"));
    // The coin effect flies from the tapped button to the wallet, only for coins.
    EXPECT_EQ(effect->sourceTransformPosition == source, day.coins != 0);
    if (day.coins != 0) {
      EXPECT_EQ(effect->targetTransformPosition, bonus->coinsTarget->position());
    }
    expectedClaims.push_back(std::to_string(d) + (day.doubled ? ":true" : ":false"));
    EXPECT_EQ(Claims(), expectedClaims);

    EXPECT_TRUE(Card(d).claimed);
    EXPECT_TRUE(Card(d).claimedPanel->activeSelf());
    EXPECT_FALSE(Card(d).border->gameObject()->activeSelf());
    // The index wraps round: after the seventh day, d = 6, it is 7 % 7 = 0.
    EXPECT_EQ(PlayerPrefs::GetInt(DailyBonus::kNextRewardIndexKey), (d + 1) % 7);
    EXPECT_EQ(PlayerPrefs::GetInt(DailyBonus::kFirstTimeClaimedKey), 1);
    Step();
    ExpectReady(false);
    // Waiting shows the day to come.
    EXPECT_EQ(Shown(), week[(d + 1) % 7].shown);
    // Slightly less than a full day is left, and fractions of a second are dropped.
    EXPECT_EQ(bonus->timer->countdownTimer->text, "23h 59m 59s");
    EXPECT_EQ(bonus->timer->mainScreenCountdownTimer->text, "23h 59m 59s");

    // Three seconds short of a day the reward must still wait. The remaining three, added below,
    // make it ready.
    Advance(kDay - 3);
    ExpectReady(false);
    if (d == 6) {
      // After the last claim all seven cards keep their marks until the new cycle's first reward
      // is ready.
      for (int i = 0; i < 7; ++i) EXPECT_TRUE(Card(i).claimed) << i;
    }
    Advance(3);
  }
  // Day 1 again: the cards lose their claimed marks and show their locks.
  ExpectReady(true);
  EXPECT_EQ(Shown(), week[0].shown);
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(Card(i).claimed) << i;
    EXPECT_FALSE(Card(i).claimedPanel->activeSelf()) << i;
    EXPECT_EQ(Card(i).lockIcon->activeSelf(), i != 0) << i;
  }

  // Closing the panel brings the home screen back.
  ASSERT_TRUE(bonus->dailyBonusGO->transform()->Find("Panel/Close")->gameObject()->GetComponent<ui::Button>()->Click());
  EXPECT_FALSE(bonus->dailyBonusGO->activeSelf());
  EXPECT_TRUE(gm->mainMenu->gameObject()->activeInHierarchy());
}

TEST_F(DailyBonusTest, ClaimableOncePerDayAcrossRestarts) {
  Boot();
  Open();
  ASSERT_TRUE(Claim().Click());
  // The stored text is the time in seconds. The restarts below are set relative to it and not to
  // kT0, as a little time passed before the claim.
  const std::string claimedAt = PlayerPrefs::GetString(DailyBonus::kClaimDateTimeKey);
  const double claimTime = std::stod(claimedAt);
  EXPECT_NEAR(claimTime, kT0, 2);
  EXPECT_EQ(Coins(), 510);

  // Ten hours later, after a crash: still waiting, the countdown resumes with what is left.
  Restart(claimTime + 36000);
  ExpectReady(false);
  EXPECT_EQ(Coins(), 510);
  EXPECT_TRUE(Card(0).claimed);
  EXPECT_FALSE(Card(1).claimed);
  ASSERT_TRUE(bonus->timer->isRunning());
  EXPECT_NEAR(bonus->timer->secondsLeft(), kDay - 36000, 1.5);
  // 24 h less 10 h leaves 14 h, and the moments since the start bring it just below. The seconds
  // are cut off because they depend on the frames run.
  EXPECT_EQ(bonus->timer->mainScreenCountdownTimer->text.get().substr(0, 8), "13h 59m ");
  Open();
  EXPECT_FALSE(Claim().Click());
  bonus->OnClaimButtonClicked();  // even called directly, a waiting reward grants nothing
  bonus->OnClickDoubleReward();
  RunFor(2);
  EXPECT_EQ(Coins(), 510);
  // The restarted world has a fresh event list, so the claim made before the restart is not in it.
  EXPECT_EQ(Claims(), Texts{});

  // Three days later: only the next day of the cycle is offered.
  Restart(claimTime + 3 * kDay);
  ExpectReady(true);
  // Missed days are neither paid nor skipped: after three days the index is still 1, the day after
  // the one claimed.
  EXPECT_EQ(bonus->nextRewardIndex, 1);
  EXPECT_FALSE(bonus->timer->isRunning());
  Open();
  ASSERT_TRUE(Claim().Click());
  EXPECT_EQ(Count("bullPower"), 7);  // the free 5 and the day's 2
  Restart(claimTime + 3 * kDay + 60);
  ExpectReady(false);
  EXPECT_EQ(Count("bullPower"), 7);
  EXPECT_EQ(bonus->nextRewardIndex, 2);
  EXPECT_TRUE(Card(0).claimed && Card(1).claimed);
}

TEST_F(DailyBonusTest, PuttingTheClockBackAndForthPaysNoExtraReward) {
  Boot();
  Open();
  ASSERT_TRUE(Claim().Click());
  // Two days back: the claim lies ahead of the clock, so the next reward waits.
  Advance(-2 * kDay);
  ExpectReady(false);
  EXPECT_FALSE(Claim().Click());
  // Forward again: still the one delay after the claim to wait.
  Advance(2 * kDay);
  ExpectReady(false);
  Advance(kDay);
  // The trip back and forth neither shortened nor lengthened the wait, as it is counted from the
  // stored claim time.
  ExpectReady(true);
  ASSERT_TRUE(Claim().Click());
  EXPECT_EQ(Claims(), (Texts{"0:false", "1:false"}));
}

// ---------------------------------------------------------------- the doubled claim

TEST_F(DailyBonusTest, DoubledClaimCreditsOnlyAShownAdAndNeverTwice) {
  ads().settings().fill = 0;  // no ad to be had
  // Opened before Boot, so that the lines written during the start are captured too.
  engine::ConsoleCapture log;
  Boot();
  // The start's leaderboard requests fail against the closed service, and the bridge lifts the
  // loading overlay on every leaderboard failure: they are let end before the ad wait is watched.
  ASSERT_TRUE(StepUntilAnswered([&] {
    return log.Contains("Error From Server Method Hit >>>GetPendingLBReward") &&
           log.Contains("Error From Server Method Hit >>>GetLeaderboardList");
  }));
  Open();
  ASSERT_TRUE(Claim2x().Click());
  EXPECT_TRUE(Loading());
  EXPECT_FALSE(Claim().interactable);
  EXPECT_FALSE(Claim2x().interactable);
  // Neither a click nor a direct call to the handlers may claim while the ad is being looked for.
  EXPECT_FALSE(Claim().Click());
  bonus->OnClaimButtonClicked();
  bonus->OnClickDoubleReward();
  // The reward check's passes leave the buttons closed while the ad is looked for.
  RunFor(3);
  EXPECT_FALSE(Claim().interactable);
  EXPECT_FALSE(Claim2x().interactable);
  ASSERT_TRUE(RunUntil([&] { return !Loading(); }, 5));
  // Without an ad the day stays claimable: both buttons open again, nothing is credited and the
  // failure is logged once with its place.
  EXPECT_TRUE(Claim().interactable);
  EXPECT_TRUE(Claim2x().interactable);
  ExpectReady(true);
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(Claims(), Texts{});
  ASSERT_EQ(analytics().EventsNamed("rw_not_avaliable").size(), 1u);
  EXPECT_EQ(analytics().EventsNamed("rw_not_avaliable")[0].parameters,
            (std::vector<AnalyticsParameter>{{"location", "dailybonus_2xClaim"}}));

  // With an ad to show, the same tap doubles the day.
  ads().settings().fill = 1;
  ASSERT_TRUE(Claim2x().Click());
  ASSERT_TRUE(RunUntil([&] { return !bonus->isRewardReady; }, 8));
  EXPECT_FALSE(Loading());
  // Day 1 is worth 10 coins, doubled to 20 on top of the 500 at the start.
  EXPECT_EQ(Coins(), 520);
  EXPECT_EQ(Claims(), Texts{"0:true"});
  // Gives a second credit from the same ad time to show up.
  RunFor(3);
  EXPECT_EQ(Coins(), 520);
}

// ---------------------------------------------------------------- the countdown

TEST(BonusRewardTimerText, ShowsTheLargestUnitThatIsNotZeroFirst) {
  // Fractions are dropped and not rounded, so 59.9 s is still 59s. Units below the largest are
  // kept even at zero, as in 1h 0m 0s, and a negative time reads 0s. 93784 s is 86400 + 7200 + 180
  // + 4, or 1d 2h 3m 4s.
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {0, "0s"},           {1.5, "1s"},           {59, "59s"},         {59.9, "59s"},
      {60, "1m 0s"},       {3599, "59m 59s"},     {3600, "1h 0m 0s"},  {86399, "23h 59m 59s"},
      {86400, "1d 0h 0m 0s"}, {93784, "1d 2h 3m 4s"}, {30 * kDay + 1, "30d 0h 0m 1s"}, {-5, "0s"},
  };
  for (const Case& c : cases) EXPECT_EQ(BonusRewardTimer::FormatCountdown(c.seconds), c.text) << c.seconds;
}

class CountdownTest : public testsupport::WorldTest {};

TEST_F(CountdownTest, EndsOnTheFirstFrameWithOneSecondOrLessLeft) {
  auto* timer = world->CreateObject("Timer")->AddComponent<BonusRewardTimer>();
  auto* label = world->CreateObject("Label")->AddComponent<ui::Text>();
  // Only this label is set, so the timer has to manage without the panel's own one.
  timer->mainScreenCountdownTimer = label;
  int finished = 0;
  timer->timerFinishedEvent.Add([&] { ++finished; });
  const auto start = world->Extension<WallClock>().Now();
  timer->Initialize(start, BonusRewardTimer::TimeSpan(61.5));
  // The length is converted to the clock's own units in the same way as the timer does it, so the
  // two can be compared exactly.
  EXPECT_EQ(timer->finishTime - start, std::chrono::duration_cast<WallClock::TimePoint::duration>(
                                           std::chrono::duration<double>(61.5)));
  timer->StartTimer();
  Step();
  EXPECT_EQ(label->text, "1m 1s");
  RunFor(1.5f);
  // A little more than 1.5 of the 61.5 s have gone, which leaves just under 60.
  EXPECT_EQ(label->text, "59s");
  // From just under 60 s down to the last one takes about 59 s. The limit of 70 s only keeps a
  // timer that does not stop from hanging the test.
  const float left = SecondsUntil([&] { return !timer->isRunning(); }, 70);
  EXPECT_NEAR(left, 59.0, 0.05);
  EXPECT_EQ(finished, 1);
  // The end is called with up to a second to go, yet the time left reads 0 because the timer has
  // stopped.
  EXPECT_EQ(timer->secondsLeft(), 0);
}

// ---------------------------------------------------------------- faults

struct TableCase {
  // One stored table with what the log and the panel have to make of it.
  const char* name;
  std::string remote;
  const char* logged;  // a piece of the log line
  Texts days;          // the seven cards' day texts
  Texts shown;         // day 1 as the panel shows it
};

// Makes the test framework print a case by its name instead of its raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from the framework's Test class, so only the parameter interface is
// added. TestWithParam would bring in a second Test base.
class DailyBonusTableTest : public DailyBonusTest, public testing::WithParamInterface<TableCase> {};

const std::string kCoin = app::kCoinSprite;
const Texts kBuiltInDays{"Day 1", "Day 2", "Day 3", "Day 4", "Day 5", "Day 6", "Day 7"};

TEST_P(DailyBonusTableTest, ATableThatCannotBeUsedAsGivenIsMendedAndLogged) {
  const TableCase& c = GetParam();
  // Stored before Boot, since the bonus reads its table as the scene starts.
  EncryptedPrefs::SetString(DailyBonus::kRemoteKey, c.remote);
  ConsoleCapture log;
  Boot();
  EXPECT_TRUE(log.Contains(c.logged));
  Texts days;
  for (int i = 0; i < 7; ++i) days.push_back(Card(i).dayText->text);
  EXPECT_EQ(days, c.days);
  EXPECT_EQ(Shown(), c.shown);
}

// Builds a table of n days numbered from 11, so that its cards cannot be confused with the
// built-in Day 1 to Day 7. Day d pays d coins, and `extra` goes into the first day only. Days(2)
// gives {"bonus":[{"day":11,"coins":1},{"day":12,"coins":2}]}.
std::string Days(int n, const std::string& extra = "") {
  std::string text = R"({"bonus":[)";
  for (int d = 1; d <= n; ++d) {
    if (d > 1) text += ',';
    text.append(R"({"day":)").append(std::to_string(10 + d)).append(R"(,"coins":)").append(std::to_string(d));
    if (d == 1) text += extra;
    text += '}';
  }
  return text + "]}";
}

// A table that cannot be read, or has no days, is replaced by the built-in one. A readable one is
// kept as far as it goes: cards past its end show just "Day", days past the seventh card are left
// out, an unknown power-up is dropped and negative coins count as 0.
INSTANTIATE_TEST_SUITE_P(
    Tables, DailyBonusTableTest,
    testing::Values(
        TableCase{"Malformed", R"({"bonus":[{"day":1,)", "Exception in Parsing : ", kBuiltInDays, {"+10@" + kCoin}},
        TableCase{"WrongType", R"({"bonus":[{"day":"one"}]})", "bonus[0].day", kBuiltInDays, {"+10@" + kCoin}},
        TableCase{"NoDays", R"({"bonus":[]})", "has 0 days", kBuiltInDays, {"+10@" + kCoin}},
        TableCase{"FewerDaysThanCards", Days(5), "5 days for 7 cards",
                  {"Day 11", "Day 12", "Day 13", "Day 14", "Day 15", "Day", "Day"}, {"+1@" + kCoin}},
        TableCase{"MoreDaysThanCards", Days(9), "9 days for 7 cards",
                  {"Day 11", "Day 12", "Day 13", "Day 14", "Day 15", "Day 16", "Day 17"}, {"+1@" + kCoin}},
        TableCase{"UnknownPowerUp", Days(7, R"(,"powerups":[{"name":"rocket","count":3}])"),
                  "no power-up is called \"rocket\"",
                  {"Day 11", "Day 12", "Day 13", "Day 14", "Day 15", "Day 16", "Day 17"}, {"+1@" + kCoin}},
        TableCase{"NegativeCoins", R"({"bonus":[{"day":1,"coins":-50,"powerups":[{"name":"hintPower","count":-2}]}]})",
                  "negative coins", {"Day 1", "Day", "Day", "Day", "Day", "Day", "Day"}, {"+0@" + kCoin}}),
    [](const testing::TestParamInfo<TableCase>& p) { return std::string(p.param.name); });

TEST_F(DailyBonusTest, AShortTableMakesAShortCycleAndSkipsWhatTheManagerDoesNotKnow) {
  EncryptedPrefs::SetString(DailyBonus::kRemoteKey,
                            R"({"bonus":[{"day":1,"coins":5,"powerups":[{"name":"rocket","count":3},)"
                            R"({"name":"hintPower","count":1}]},{"day":2,"coins":7}]})");
  // Makes the wait 60 s instead of a day. It is read at the start, like the table.
  EncryptedPrefs::SetInt("daily_bonus_delay", 60);
  Boot();
  Open();
  EXPECT_EQ(Shown(), Texts{std::string("+1@") + app::kHintIcon});  // a power-up outranks coins
  ASSERT_TRUE(Claim().Click());
  EXPECT_EQ(Coins(), 505);
  // The 5 hints held from the start and the one from the table. The unknown power-up before it in
  // the list does not stop it from being credited.
  EXPECT_EQ(Count("hintPower"), 6);
  EXPECT_FALSE(EncryptedPrefs::HasKey("rocket"));
  // An exact comparison is possible because no frame has run since the claim.
  EXPECT_EQ(bonus->timer->secondsLeft(), 60);
  Advance(61);
  ASSERT_TRUE(Claim().Click());
  EXPECT_EQ(Coins(), 512);
  // The table has two days, so the index returns to 0 after the second and not after the seventh
  // card.
  EXPECT_EQ(PlayerPrefs::GetInt(DailyBonus::kNextRewardIndexKey), 0);
  Advance(61);
  ExpectReady(true);
  // The marks go when the first day of the new cycle becomes ready, on the two days that were
  // claimed.
  EXPECT_FALSE(Card(0).claimed);
  EXPECT_FALSE(Card(1).claimed);
}

TEST_F(DailyBonusTest, AStoredStateThatDoesNotReadCountsAsElapsedOrStartsTheCycle) {
  // A time that cannot be read gives a ready reward at the stored index. A readable one gives a
  // wait of one day counted from the claim, and an index outside the table becomes 0.
  struct Case {
    const char* claimTime;
    int storedIndex;
    bool ready;
    int index;
    double left = 0;  // seconds of the countdown while waiting
  };
  const Case cases[] = {
      {"11/14/2023 10:13:20 PM", 3, true, 3},  // a culture's date text
      {"14.11.2023 22:13:20", 3, true, 3},
      {"1699999999.5", 3, true, 3},
      {" 1699999999", 3, true, 3},
      {"-1699999999", 3, true, 3},
      {"99999999999999999999", 3, true, 3},
      // Ahead of the clock (it was put back): waiting, however far.
      {"1700003600", 3, false, 3, kDay + 3600},
      {"1800000000", 3, false, 3, kDay + 1e8},
      {"253402300799", 3, false, 3, kDay + 253402300799 - kT0},  // the last second of year 9999
      {"1699999000", 3, false, 3, kDay - 1000},  // 1000 s ago: waiting
      {"1699999000", 9, false, 0, kDay - 1000},  // an index past the table starts the cycle
      {"1699999000", -2, false, 0, kDay - 1000},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.claimTime) + " index " + std::to_string(c.storedIndex));
    // The fixture has already made a world for the first case. Each later case needs a new one,
    // with its settings stored before it boots.
    if (!first) RestartWorld();
    first = false;
    // Without this mark the first reward would be ready whatever the claim time says, and the
    // cases would prove nothing about it.
    PlayerPrefs::SetInt(DailyBonus::kFirstTimeClaimedKey, 1);
    PlayerPrefs::SetInt(DailyBonus::kRewardClaimedKey, 1);
    PlayerPrefs::SetInt(DailyBonus::kNextRewardIndexKey, c.storedIndex);
    PlayerPrefs::SetString(DailyBonus::kClaimDateTimeKey, c.claimTime);
    ConsoleCapture log;
    Boot();
    // The ready cases are the ones with text that does not read, so the same flag tells whether
    // the log line is due.
    EXPECT_EQ(log.Contains("claim time does not read"), c.ready);
    ExpectReady(c.ready);
    EXPECT_EQ(bonus->nextRewardIndex, c.index);
    // The marks follow from the index: at 3 the first three cards are claimed, at 0 none.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Card(i).claimed, i < c.index) << i;
    EXPECT_EQ(bonus->timer->isRunning(), !c.ready);
    if (!c.ready) {
      // The expected rest is a day plus the claim time less the clock. A claim at 1700003600 lies
      // 3600 s ahead of kT0 and so leaves a day and an hour. The margin of 1.5 s covers the frames
      // run while booting.
      EXPECT_NEAR(bonus->timer->secondsLeft(), c.left, 1.5);
    }
  }
}

// ---------------------------------------------------------------- the bonus button

class BonusButtonTest : public testsupport::WorldTest {};

TEST_F(BonusButtonTest, CrouchesPopsOpenAndJumpsEveryOneAndAHalfSeconds) {
  ui::RectTransform* canvas = testsupport::MakeCanvas(*world);
  ui::RectTransform* rect = testsupport::MakeRect(*world, "Button", canvas, {100, 200});
  auto* image = rect->gameObject()->AddComponent<ui::Image>();
  // Hidden before the component is added, so the sprites and the rest position are taken when the
  // object is shown with every field set.
  rect->gameObject()->SetActive(false);
  auto* jump = rect->gameObject()->AddComponent<DailyBonusBtnAnimation>();
  jump->closedSprite = "closed";
  jump->openedSprite = "opened";
  jump->buttonImage = image;
  jump->buttonRect = rect;

  struct Sample {
    float at;
    const char* sprite;
    float scale, y, angle;  // NaN: not checked
  };
  // NaN marks an angle that is not compared, at moments when the wobble makes it hard to pin down.
  const float any = std::nanf("");
  // Times from the showing; the jump tops out 0.15 s into its step and lands 0.15 s later.
  const Sample samples[] = {
      {0.70f, "closed", 1, 200, 0},        {1.24f, "closed", 0.75f, 200, any},
      {1.40f, "opened", 1.15f, 225, any},  {1.58f, "opened", 1, 200, any},
      {1.75f, "opened", 1, 200, 0},        {2.70f, "opened", 1, 200, 0},
      {3.25f, "opened", 0.85f, 225, any},  {3.43f, "opened", 1, 200, any},
      {3.62f, "opened", 1, 200, 0},        {4.75f, "opened", 0.85f, 225, any},
  };
  rect->gameObject()->SetActive(true);
  EXPECT_EQ(jump->orgPosition, (Vector2{100, 200}));
  float t = 0;
  float widest = 0;
  for (const Sample& s : samples) {
    // Stopping within half a step of the sample time keeps the sum of many float steps from
    // running one frame too far.
    while (t + testsupport::kStep / 2 < s.at) {
      Step();
      t += testsupport::kStep;
      float z = rect->localEulerAngles().z;
      // The angle comes back as 0 to 360, so a swing of 15 degrees to the other side reads 345.
      // Taking off 360 turns it into -15.
      if (z > 180) z -= 360;
      widest = std::max(widest, std::abs(z));
    }
    SCOPED_TRACE("at " + std::to_string(s.at));
    EXPECT_EQ(image->sprite, s.sprite);
    EXPECT_NEAR(rect->localScale().x, s.scale, 0.03f);
    EXPECT_NEAR(rect->anchoredPosition().y, s.y, 1.5f);
    float z = rect->localEulerAngles().z;
    if (z > 180) z -= 360;
    if (!std::isnan(s.angle)) {
      EXPECT_NEAR(z, s.angle, 0.5f);
    }
  }
  EXPECT_NEAR(widest, 15, 0.5f);  // the wobble swings to 15 degrees either way, no further

  // Shown again mid-jump: back to rest and the timeline from its start.
  rect->gameObject()->SetActive(false);
  // The last sample was at the top of a jump, with the opened sprite, a raised position and a
  // changed scale. Showing the object again must undo all three at once.
  rect->gameObject()->SetActive(true);
  EXPECT_EQ(image->sprite, "closed");
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{100, 200}));
  EXPECT_EQ(rect->localScale(), Vector3::one());
  // At 0.7 s the first run was still at rest, so the second has to be as well.
  RunFor(0.7f);
  EXPECT_EQ(image->sprite, "closed");
  EXPECT_NEAR(rect->anchoredPosition().y, 200, 0.01f);
  EXPECT_NEAR(rect->localScale().x, 1, 0.001f);
}

}  // namespace
