/*
 * Drives the ad helper against local ads, analytics and attribution services and checks which ads
 * it shows, what it reports and how each request is answered. A test sets the network's behaviour,
 * brings the helper up with Begin(), calls Mark(), makes requests and runs simulated time forward.
 * Events() and Tokens() then return what was reported since the mark, and the callbacks made by
 * Note() collect answers stamped with the time elapsed. Two parameterized suites cover pacing and
 * the course of a single request. The remaining tests cover overlapping requests, retries,
 * impression counts, the banner and revenue. Delays are written both to the stored preferences and
 * to the live configuration before the helper starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/journal.h"
#include "engine/platform/app_config.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "menus/results/player_result_screen.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::services;

namespace {

class AdMediationTest : public testsupport::WorldTest {
 protected:
  // The downcasts are unchecked, so the world must have the Local implementations bound to these
  // interfaces; with another one bound, each use would be undefined behaviour.
  LocalAdsMediation& ads() { return static_cast<LocalAdsMediation&>(Get<IAdsMediation>()); }
  LocalAnalytics& analytics() { return static_cast<LocalAnalytics&>(Get<IAnalytics>()); }
  LocalAttribution& attribution() { return static_cast<LocalAttribution&>(Get<IAttribution>()); }

  // Brings the front up on a local network that answers in 0.2 s, shows ads for 2 s and does not
  // refresh its banner (unless told); after 0.5 s both fullscreen units have had their first answer.
  AdMediationHelper* Begin(double fill = 1.0, double bannerRefresh = 0) {
    // The settings go in before Instance() is called, so the start-up loads already run under
    // them. A test that wants those loads to fail has to call SetPlan before Begin() for the same
    // reason.
    ads().settings().latency = 0.2;
    ads().settings().showSeconds = 2;
    ads().settings().bannerRefreshSeconds = bannerRefresh;
    ads().settings().fill = fill;
    AdMediationHelper* h = AdMediationHelper::Instance();
    RunFor(0.5f);
    return h;
  }
  // From here on, Events() and Answers() count time and events.
  void Mark() {
    // The marks are plain positions in the lists. They hold only while nothing is dropped from the
    // front, so they do not suit a run long enough for the analytics list to reach kJournalLength.
    // After RestartWorld() a new mark is needed.
    eventMark = analytics().events().size();
    tokenMark = attribution().eventTokens().size();
    t0 = engine::Time::time();
  }
  // Analytics events since the mark whose names start with a prefix, as "name(key=value,...)".
  std::vector<std::string> Events(std::initializer_list<std::string> prefixes) {
    std::vector<std::string> out;
    const auto& all = analytics().events();
    for (std::size_t i = eventMark; i < all.size(); ++i) {
      bool wanted = false;
      // rfind with start position 0 can match only at the very beginning, which makes it a prefix
      // test: "fs_" accepts "fs_show" and rejects "bn_loaded".
      for (auto& p : prefixes) wanted = wanted || all[i].name.rfind(p, 0) == 0;
      if (!wanted) continue;
      std::string s = all[i].name + "(";
      for (std::size_t k = 0; k < all[i].parameters.size(); ++k) {
        const auto& p = all[i].parameters[k];
        // Parameters keep the order in which they were sent, so an expected string fixes their
        // order too. Text is copied as it is, integers print in decimal, and whatever remains is
        // read as a double.
        s += (k ? "," : "") + p.name + "=";
        if (auto* text = std::get_if<std::string>(&p.value)) s += *text;
        else if (auto* n = std::get_if<std::int64_t>(&p.value)) s += std::to_string(*n);
        else s += std::to_string(std::get<double>(p.value));
      }
      out.push_back(s + ")");
    }
    return out;
  }
  std::vector<std::string> Tokens() {
    // The local copy gives both iterators the same vector to point into. tokenMark must not exceed
    // its size, which holds as long as Mark() was called in the current world.
    auto all = attribution().eventTokens();
    return {all.begin() + static_cast<std::ptrdiff_t>(tokenMark), all.end()};
  }
  // A callback that notes "tag:result@tenths of a second since the mark".
  AdMediationHelper::Callback Note(const std::string& tag) {
    // The clock and t0 are read when the answer arrives, not when the note is made. An answer 0.5
    // s after the mark becomes "A:true@5", and rounding to tenths absorbs the small overshoot of a
    // frame. The fixture must outlive the callback, because `this` is captured.
    return [this, tag](bool ok) {
      answers.push_back(tag + (ok ? ":true@" : ":false@") + std::to_string(std::lround((engine::Time::time() - t0) * 10)));
    };
  }

  // With both marks at zero, a test that never calls Mark() sees everything since start-up, which
  // the banner test relies on.
  std::size_t eventMark = 0;
  std::size_t tokenMark = 0;
  float t0 = 0;
  std::vector<std::string> answers;
};

using V = std::vector<std::string>;

// Every value is set before Begin(), since the start-up calls are what carry them to the service.
// The log capture also starts earlier, so start-up lines are searched as well.
TEST_F(AdMediationTest, StartsTheServiceWithTheBuildSettingsAndNeverLogsThem) {
  const std::string key(86, 'k');
  auto& config = engine::ExtensionOf<AppConfig>(*world);
  config.Set("ads_sdk_key", key);
  config.Set("ads_interstitial_unit_id", "00000000000000a1");
  config.Set("ads_rewarded_unit_id", "00000000000000b2");
  config.Set("ads_banner_unit_id", "00000000000000c3");
  DebugLog::LogLevel = LogLevel::All;
  ConsoleCapture log;
  ads().SetPlan({FaultPlan::Mode::Fail});  // the failure paths log too

  AdMediationHelper* h = Begin();
  h->ShowInterstitial("Pause_Home");
  h->CheckRewarded("shop", [](bool) {});
  // Seven seconds outlast the rewarded wait, which gives up after 6 s, so the lines logged on
  // giving up are captured too.
  RunFor(7.f);

  EXPECT_TRUE(ads().SdkKeyIs(key));
  V opening;
  for (auto& c : ads().journal()) opening.push_back(c.op + " " + c.adUnitId);
  // Only the order of the first four calls matters here; retries follow them. If there were fewer,
  // resize would pad with empty strings and the comparison would fail instead of reading past the
  // end.
  opening.resize(4);
  EXPECT_EQ(opening, (V{"initialize ", "load 00000000000000a1", "load 00000000000000b2", "create_banner 00000000000000c3"}));
  const auto* banner = ads().bannerState("00000000000000c3");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position, BannerPosition::BottomCenter);
  EXPECT_EQ(banner->extras.at("adaptive_banner"), "false");
  EXPECT_EQ(banner->background, Color::white());
  // Without this check an empty log would pass, because the loop below would have nothing to
  // examine.
  ASSERT_FALSE(log.lines().empty());
  for (auto& line : log.lines())
    for (const std::string& secret : {key, std::string("00000000000000a1"), std::string("00000000000000b2"),
                                      std::string("00000000000000c3")})
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

// ---- interstitial pacing

struct PacingCase {
  // Becomes part of the test's name, so it must be unique within the suite and use only characters
  // that GoogleTest accepts there.
  const char* name;
  bool noads;
  // Seconds that must pass after an ad is displayed, interstitial or rewarded, before the next
  // interstitial.
  int isDelay;      // "ISDelay"
  // The number of races has to exceed this value, not just reach it: with 2, two races are refused
  // and three are enough; with 0, one race is needed.
  int levelDelay;   // "level_delay"
  int races;        // race ends before the request
  const char* priorAd;  // "is", "rw" or nullptr: an ad shown `priorSecondsAgo` before the request
  float priorSecondsAgo;
  const char* location;
  const char* reason;  // of the cancel event; nullptr: the interstitial is shown
};

// GoogleTest finds this overload by argument type and uses it in failure messages; otherwise it
// would print the raw bytes of the struct.
void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }

class InterstitialPacingTest : public AdMediationTest, public testing::WithParamInterface<PacingCase> {};

TEST_P(InterstitialPacingTest, DecidesWhetherToShow) {
  const PacingCase& c = GetParam();
  // Stored like fetched values, so the configuration's refresh after the start-up fetch keeps them.
  EncryptedPrefs::SetInt("ISDelay", c.isDelay);
  EncryptedPrefs::SetInt("level_delay", c.levelDelay);
  // The live fields are set as well as the stored ones, so the delays apply both before and after
  // the refresh.
  Configurations::Instance()->InterstitialDelay = c.isDelay;
  Configurations::Instance()->InterstitialLevelDelay = c.levelDelay;
  EncryptedPrefs::SetBool("noads", c.noads);
  AdMediationHelper* h = Begin();
  for (int i = 0; i < c.races; ++i) h->LevelComplete();
  if (c.priorAd) {
    // Pause_Home is exempt from the level delay, so the earlier interstitial can be shown even in
    // cases with no finished race.
    if (std::string(c.priorAd) == "is") h->ShowInterstitial("Pause_Home");
    else h->CheckRewarded("shop", [](bool) {});
    // The cooldown runs from the display, not from the close. With a delay of 30, a request 10 s
    // later is refused and one 30.5 s later passes, although the first ad stayed up for 2 s.
    RunFor(c.priorSecondsAgo);
  }
  // Taken after the earlier ad, which may itself be an interstitial, so that only the request
  // under test changes the count.
  int shows = ads().Count("show", AdFormat::Interstitial);
  Mark();
  h->ShowInterstitial(c.location, Note("A"));
  RunFor(0.1f);

  std::string at = std::string("location=") + c.location;
  if (c.reason) {
    EXPECT_EQ(Events({"fs_"}), (V{"fs_opportunity(" + at + ")",
                                  "fs_opportunity_cancelled(" + at + ",reason=" + c.reason + ")"}));
    EXPECT_EQ(answers, V{"A:false@0"});
    EXPECT_EQ(ads().Count("show", AdFormat::Interstitial), shows);
  } else {
    // Loaded at the request: "fs_show" once before showing and once when displayed.
    EXPECT_EQ(Events({"fs_"}), (V{"fs_opportunity(" + at + ")", "fs_show(" + at + ")", "fs_show(" + at + ")"}));
    EXPECT_EQ(answers, V{"A:true@0"});
    EXPECT_EQ(ads().Count("show", AdFormat::Interstitial), shows + 1);
  }
}

// The first two rows show that No_Ads wins over both an exempt location and enough races. The
// cooldown rows use Pause_Home, so being exempt from the level delay does not lift the cooldown.
// The Exempt rows pass with no races, where player_result_home is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialPacingTest,
    testing::Values(PacingCase{"NoAdsAtAnExemptLocation", true, 0, 0, 0, nullptr, 0, "Pause_Home", "No_Ads"},
                    PacingCase{"NoAdsAfterRaces", true, 0, 0, 5, nullptr, 0, "result_claim", "No_Ads"},
                    PacingCase{"CooldownAfterAnInterstitial", false, 30, 0, 0, "is", 10, "Pause_Home", "Timer_Condition"},
                    PacingCase{"CooldownAfterARewardedAd", false, 30, 0, 0, "rw", 10, "Pause_Home", "Timer_Condition"},
                    PacingCase{"CooldownOver", false, 30, 0, 0, "is", 30.5f, "Pause_Home", nullptr},
                    PacingCase{"LevelDelayHoldsAtItsValue", false, 0, 2, 2, nullptr, 0, "result_claim", "Level_Delay"},
                    PacingCase{"LevelDelayExceeded", false, 0, 2, 3, nullptr, 0, "result_claim", nullptr},
                    PacingCase{"DefaultLevelDelayNeedsOneRace", false, 0, 0, 0, nullptr, 0, "player_result_home", "Level_Delay"},
                    PacingCase{"DefaultLevelDelayAfterOneRace", false, 0, 0, 1, nullptr, 0, "player_result_home", nullptr},
                    PacingCase{"ExemptPauseHome", false, 0, 0, 0, nullptr, 0, "Pause_Home", nullptr},
                    PacingCase{"ExemptTorvelinInterval", false, 0, 0, 0, nullptr, 0, "torvelin_interval", nullptr},
                    PacingCase{"ExemptDCresultClaim", false, 0, 0, 0, nullptr, 0, "DCresult_claim", nullptr},
                    PacingCase{"ExemptTorvelinResultClaim", false, 0, 0, 0, nullptr, 0, "TorvelinResult_claim", nullptr},
                    PacingCase{"ExemptDCGameplay", false, 0, 0, 0, nullptr, 0, "DC_Gameplay", nullptr}),
    [](const testing::TestParamInfo<PacingCase>& p) { return std::string(p.param.name); });

// An interstitial marks the result screen only while that screen is active. The test shows one
// with the screen inactive, then one with it active, and compares the flag.
TEST_F(AdMediationTest, ResultScreenMarksTheInterstitialAndItsCloseRestartsTheLevelDelay) {
  EncryptedPrefs::SetInt("level_delay", 2);
  Configurations::Instance()->InterstitialLevelDelay = 2;
  auto* manager = engine::NewGameObject("GameManager")->AddComponent<GameManager>();
  GameObject* screenObject = engine::NewGameObject("ResultScreen");
  auto* screen = screenObject->AddComponent<PlayerResultScreen>();
  manager->_resultScreen = screen;
  AdMediationHelper* h = Begin();

  screenObject->SetActive(false);
  h->ShowInterstitial("Pause_Home");
  RunFor(2.5f);  // shown, closed and loaded again
  EXPECT_FALSE(screen->interstitialShownWhileOpen());

  screenObject->SetActive(true);
  // Three races exceed the delay of 2, so the request at result_claim, which is not exempt, gets
  // through.
  for (int i = 0; i < 3; ++i) h->LevelComplete();
  Mark();
  h->ShowInterstitial("result_claim");
  // Checked before any time runs: the mark is set during the ShowInterstitial call, not when the
  // ad is displayed.
  EXPECT_TRUE(screen->interstitialShownWhileOpen());
  RunFor(2.5f);
  // What the screen does when it closes with the mark set.
  h->ResetLevelDelay();
  // The three races no longer count after the reset, so the location that was accepted a moment
  // ago is now refused.
  h->ShowInterstitial("result_claim");
  EXPECT_EQ(Events({"fs_opportunity_cancelled"}), V{"fs_opportunity_cancelled(location=result_claim,reason=Level_Delay)"});
}

// ---- one request from asking to its answer

struct FlowCase {
  // Serves as the test's name, under the same naming rules as in PacingCase.
  const char* name;
  bool rewarded;
  double fill;           // of the local network
  bool firstLoadsFail;   // the loads at start-up fail; the network is fine by the request
  const char* onScreen;  // "is", "rw" or nullptr: an ad of the other kind is showing at the request
  V events;              // of the request's kind, in the 7 s after it
  V answers;
  V tokens;
};
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class AdFlowTest : public AdMediationTest, public testing::WithParamInterface<FlowCase> {};

TEST_P(AdFlowTest, AnswersTheRequestOnce) {
  const FlowCase& c = GetParam();
  // The plan makes both start-up loads fail, and the reset after Begin() lets the network answer
  // normally again. In the other cases the reset changes nothing.
  if (c.firstLoadsFail) ads().SetPlan({FaultPlan::Mode::Fail});
  AdMediationHelper* h = Begin(c.fill);
  ads().SetPlan({});
  if (c.onScreen) {
    if (std::string(c.onScreen) == "is") h->ShowInterstitial("Pause_Home");
    else h->CheckRewarded("shop", [](bool) {});
    // Gives the other ad time to be displayed, so it occupies the screen at the request. Its token
    // is sent before the mark, which matters because Tokens() does not filter by kind.
    RunFor(0.1f);
  }
  Mark();
  if (c.rewarded) h->CheckRewarded("2xClaim", Note("A"));
  else h->ShowInterstitial("DC_Gameplay", Note("A"));
  // Long enough for the slowest outcome, a rewarded wait ending after 6 s, and for the close and
  // reload that follow a shown ad.
  RunFor(7.f);
  EXPECT_EQ(Events(c.rewarded ? std::initializer_list<std::string>{"rw_", "ad_imp_rw_"}
                              : std::initializer_list<std::string>{"fs_", "ad_imp_is_"}),
            c.events);
  EXPECT_EQ(answers, c.answers);
  EXPECT_EQ(Tokens(), c.tokens);
}

// An impression is counted before the display is attempted, so the rows where the display fails
// still expect ad_imp and a token. In RewardedNeverReady the request's load fails at 0.2 s and the
// retry 4 s later fails at about 4.4 s, giving two failure events before the wait ends at 6 s.
// Rewarded waits are answered on whole seconds: an ad loaded at 0.2 s is found at 1 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdFlowTest,
    testing::Values(
        FlowCase{"InterstitialLoadedAtTheRequest", false, 1, false, nullptr,
                 {"fs_opportunity(location=DC_Gameplay)", "fs_show(location=DC_Gameplay)", "ad_imp_is_1(AdView=1)",
                  "fs_show(location=DC_Gameplay)", "fs_load(Location=DC_Gameplay)", "fs_ready(location=just_loaded)"},
                 {"A:true@0"},
                 {"m4kc8w"}},
        // The first load fails; the request's own load fills and the wait finds it at 0.5 s.
        FlowCase{"InterstitialBecomesReady", false, 1, true, nullptr,
                 {"fs_opportunity(location=DC_Gameplay)", "fs_load(Location=DC_Gameplay)",
                  "fs_ready(location=just_loaded)", "ad_imp_is_1(AdView=1)", "fs_show(location=DC_Gameplay)",
                  "fs_load(Location=DC_Gameplay)", "fs_ready(location=just_loaded)"},
                 {"A:true@5"},
                 {"m4kc8w"}},
        // Nothing fills: the request's load fails (second failure, next try 4 s later) and the wait
        // gives up 3 s after the request.
        FlowCase{"InterstitialNeverReady", false, 0, false, nullptr,
                 {"fs_opportunity(location=DC_Gameplay)", "fs_load(Location=DC_Gameplay)",
                  "fs_load_failed(reason=NoFill)", "fs_not_ready(location=DC_Gameplay,reason=Wait_time_exceeded)",
                  "fs_load(Location=DC_Gameplay)", "fs_load_failed(reason=NoFill)"},
                 {"A:false@30"},
                 {}},
        // A rewarded ad is on the screen: the service refuses the interstitial.
        FlowCase{"InterstitialDisplayFails", false, 1, false, "rw",
                 {"fs_opportunity(location=DC_Gameplay)", "fs_show(location=DC_Gameplay)", "ad_imp_is_1(AdView=1)",
                  "fs_show_failed(reason=AdAlreadyShowing,Location=DC_Gameplay)", "fs_load(Location=DC_Gameplay)"},
                 {"A:false@0"},
                 {"m4kc8w"}},
        // "rw_closed" comes after the displayed handler has emptied the location.
        FlowCase{"RewardedLoadedAtTheRequest", true, 1, false, nullptr,
                 {"rw_opened(rewarded=start,location=2xClaim)", "ad_imp_rw_1(AdView=1)",
                  "rw_opened(rewarded=end,location=2xClaim)", "rw_closed(rewarded=end,location=)"},
                 {"A:true@0"},
                 {"q2vd7x"}},
        FlowCase{"RewardedBecomesReady", true, 1, true, nullptr,
                 {"rw_avaliable(rewarded=start,location=2xClaim)", "ad_imp_rw_1(AdView=1)",
                  "rw_opened(rewarded=end,location=2xClaim)", "rw_closed(rewarded=end,location=)"},
                 {"A:true@10"},
                 {"q2vd7x"}},
        FlowCase{"RewardedNeverReady", true, 0, false, nullptr,
                 {"rw_show_load_failed(location=2xClaim,error=NoFill)", "rw_show_load_failed(location=2xClaim,error=NoFill)",
                  "rw_not_avaliable(location=2xClaim)"},
                 {"A:false@60"},
                 {}},
        FlowCase{"RewardedDisplayFails", true, 1, false, "is",
                 {"rw_opened(rewarded=start,location=2xClaim)", "ad_imp_rw_1(AdView=1)"},
                 {"A:false@0"},
                 {"q2vd7x"}}),
    [](const testing::TestParamInfo<FlowCase>& p) { return std::string(p.param.name); });

// ---- a newer request never takes an older one's answer

TEST_F(AdMediationTest, ANewInterstitialRequestEndsTheOldOnesWait) {
  // With a fill of 0 no ad ever arrives, so both requests can only wait.
  AdMediationHelper* h = Begin(0.0);
  Mark();
  h->ShowInterstitial("DC_Gameplay", Note("A"));
  RunFor(1.f);
  h->ShowInterstitial("DC_Gameplay", Note("B"));
  RunFor(5.f);
  // A is told no at 1 s, the moment B asks. B then gets its own full 3 s and gives up at 4 s. Only
  // a wait that runs out sends fs_not_ready, hence a single event for two refusals.
  EXPECT_EQ(answers, (V{"A:false@10", "B:false@40"}));
  EXPECT_EQ(Events({"fs_not_ready"}).size(), 1u);
}

TEST_F(AdMediationTest, ANewRewardedRequestEndsTheOldOnesWaitAndTakesTheNextAd) {
  AdMediationHelper* h = Begin(0.0);
  Mark();
  h->CheckRewarded("shop", Note("A"));
  RunFor(1.f);
  // Changed before B asks, so the load that B's request starts is filled. B is answered at 2 s,
  // one second after asking.
  ads().settings().fill = 1;
  h->CheckRewarded("2xClaim", Note("B"));
  RunFor(7.f);
  EXPECT_EQ(answers, (V{"A:false@10", "B:true@20"}));
  EXPECT_EQ(Events({"rw_avaliable", "rw_not_avaliable"}), V{"rw_avaliable(rewarded=start,location=2xClaim)"});
  // One show proves that the ad went to B alone and A's dropped request did not use one up.
  EXPECT_EQ(ads().Count("show", AdFormat::Rewarded), 1);
}

TEST_F(AdMediationTest, AnAdShownForOneRequestAnswersThatRequest) {
  AdMediationHelper* h = Begin();
  Mark();
  h->CheckRewarded("shop", Note("A"));
  h->CheckRewarded("2xClaim", Note("B"));  // before A's ad is displayed: B waits for the next one
  RunFor(7.f);
  // A's ad closes after 2 s and the reload takes 0.2 s more, so B's check at 3 s is the first to
  // find an ad. B does not cancel A, because A's ad was already on its way to the screen.
  EXPECT_EQ(answers, (V{"A:true@0", "B:true@30"}));
  EXPECT_EQ(Events({"rw_opened", "rw_avaliable"}),
            (V{"rw_opened(rewarded=start,location=shop)", "rw_opened(rewarded=end,location=shop)",
               "rw_avaliable(rewarded=start,location=2xClaim)", "rw_opened(rewarded=end,location=2xClaim)"}));
}

// Covers a callback that calls back into the helper while its request is being dropped. Each
// callback must fire once per request, even when a new request replaces the current one in the
// middle of that.
TEST_F(AdMediationTest, ADroppedRequestIsAnsweredOnceThoughItsCallerAsksAgain) {
  struct Case {
    bool rewarded;
    // After being told no at 1 s, A asks again at once. Interstitial waits of 3 s then end at 4 s
    // and 7 s; a rewarded wait of 6 s ends at 7 s. The run stops at 7.5 s.
    V later;  // A's own later requests, which give up like any other
  };
  for (const Case& c : {Case{false, {"A:false@40", "A:false@70"}}, Case{true, {"A:false@70"}}}) {
    SCOPED_TRACE(c.rewarded ? "rewarded" : "interstitial");
    RestartWorld();
    // The list belongs to the fixture and survives RestartWorld(), so the first round's answers
    // must be cleared by hand.
    answers.clear();
    AdMediationHelper* h = Begin(0.0);
    auto ask = [&](AdMediationHelper::Callback cb) {
      if (c.rewarded) h->CheckRewarded("shop", std::move(cb));
      else h->ShowInterstitial("DC_Gameplay", std::move(cb));
    };
    // A caller that asks again whenever it is told no (a bounded number of times).
    int asks = 0;
    // Declared before it is assigned so that the lambda can refer to itself. It captures by
    // reference, so `a`, `asks` and `ask` must still exist whenever it is called.
    AdMediationHelper::Callback a;
    a = [&](bool ok) {
      Note("A")(ok);
      // The limit keeps a helper that refuses immediately from recursing without end.
      if (!ok && ++asks < 20) ask(a);
    };
    Mark();
    ask(a);
    RunFor(1.f);
    ask(Note("B"));
    // A is told once; its new request takes over from B, which is told in turn.
    EXPECT_EQ(answers, (V{"A:false@10", "B:false@10"}));
    RunFor(6.5f);
    V all = {"A:false@10", "B:false@10"};
    all.insert(all.end(), c.later.begin(), c.later.end());
    EXPECT_EQ(answers, all);
  }
}

TEST_F(AdMediationTest, ARewardedAdAnswersItsCallerBeforeTheCooldownStarts) {
  EncryptedPrefs::SetInt("ISDelay", 30);
  Configurations::Instance()->InterstitialDelay = 30;
  AdMediationHelper* h = Begin();
  Mark();
  h->CheckRewarded("2xClaim", [&](bool ok) {
    Note("A")(ok);
    // Asked from inside the rewarded callback, while the ad is on the screen. If the cooldown
    // began before the callback ran, this would produce a Timer_Condition cancellation.
    h->ShowInterstitial("Pause_Home");  // not turned down by the cooldown of the ad just shown
  });
  RunFor(0.1f);
  EXPECT_EQ(answers, V{"A:true@0"});
  EXPECT_EQ(Events({"fs_opportunity_cancelled"}), V{});
  EXPECT_TRUE(h->interstitialTimerRunning);
  // The timer counts down from 30, and about 0.1 s has passed since the display, which the
  // tolerance of 0.2 allows for.
  EXPECT_NEAR(h->interstitialTimer, 30, 0.2f);
}

TEST_F(AdMediationTest, AnInterstitialClickNamesTheLocationItWasShownFor) {
  AdMediationHelper* h = Begin();
  Mark();
  h->ShowInterstitial("Pause_Home");
  RunFor(0.1f);  // displayed
  ads().ClickShowing();
  // This request must not overwrite the location remembered for the ad on the screen, or the
  // second click would be reported as DC_Gameplay.
  h->ShowInterstitial("DC_Gameplay");  // a later request, while the first ad still shows
  ads().ClickShowing();
  EXPECT_EQ(Events({"fs_clicked"}), (V{"fs_clicked(location=Pause_Home)", "fs_clicked(location=Pause_Home)"}));
  RunFor(2.5f);  // closed
  EXPECT_EQ(Events({"fs_clicked"}).size(), 2u);
}

// ---- load failures

TEST_F(AdMediationTest, FailedLoadsBackOffUpTo64SecondsAndASuccessStartsOver) {
  ads().SetPlan({FaultPlan::Mode::Fail});
  AdMediationHelper* h = Begin();
  // Seven waits add up to 190 s, plus 0.2 s for each failed answer, so the eighth load falls at
  // about 191 s. The ninth would come some 64 s later, beyond this run, which gives exactly seven
  // gaps and eight failures.
  RunFor(200.f);
  // Seconds from each failed answer (0.2 s after its load) to the next load.
  auto gaps = [this](AdFormat f) {
    std::vector<long> out;
    // A negative value means that no load has been seen yet, so the first one only sets the
    // starting point and adds no gap.
    double last = -1;
    for (auto& c : ads().journal()) {
      if (c.op != "load" || c.format != f) continue;
      if (last >= 0) out.push_back(std::lround(c.at - last - 0.2));
      last = c.at;
    }
    return out;
  };
  const std::vector<long> backOff = {2, 4, 8, 16, 32, 64, 64};
  EXPECT_EQ(gaps(AdFormat::Interstitial), backOff);
  EXPECT_EQ(gaps(AdFormat::Rewarded), backOff);
  EXPECT_EQ(analytics().EventsNamed("fs_load_failed").size(), 8u);
  // No request was made in this run, so the rewarded failures carry "init" as their location.
  EXPECT_EQ(analytics().EventsNamed("rw_show_load_failed").back().parameters,
            (std::vector<AnalyticsParameter>{{"location", "init"}, {"error", "NetworkError"}}));

  ads().SetPlan({});
  // The ninth load is due at about 256 s and this run reaches about 265 s, so it has happened and
  // filled by then.
  RunFor(65.f);  // the next try loads
  EXPECT_EQ(h->interstitialRetryAttempt, 0);
  EXPECT_EQ(h->rewardedRetryAttempt, 0);
  h->ShowInterstitial("Pause_Home");
  // Set after the show, so the ad already loaded is displayed normally and only its reload fails.
  ads().SetPlan({FaultPlan::Mode::Fail});
  std::size_t loads = ads().journal().size();
  RunFor(5.f);  // closed after 2 s, its reload fails, the next try is 2 s later
  std::vector<double> at;
  for (std::size_t i = loads; i < ads().journal().size(); ++i)
    if (ads().journal()[i].op == "load" && ads().journal()[i].format == AdFormat::Interstitial)
      at.push_back(ads().journal()[i].at);
  ASSERT_EQ(at.size(), 2u);
  // 0.2 s for the failed answer plus a first wait of 2 s. Had the earlier failures still counted,
  // the wait would have been 64 s and there would be no second load in this window.
  EXPECT_NEAR(at[1] - at[0], 2.2, 0.05);
}

// ---- impressions

TEST_F(AdMediationTest, ImpressionMilestonesSendEventsAndTokensUntil21) {
  struct Milestone {
    int n;
    bool tracked;  // with an attribution event
  };
  // Counts between these send nothing. The twentieth sends an analytics event but no token, so
  // four tokens serve five milestones.
  const std::vector<Milestone> milestones = {{1, true}, {3, true}, {5, true}, {10, true}, {20, false}};
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
    const std::string prefix = rewarded ? "ad_imp_rw_" : "ad_imp_is_";
    // Listed in the order of the tracked milestones 1, 3, 5 and 10; nextToken moves on by one at
    // each of them.
    const V tokens = rewarded ? V{"q2vd7x", "z6jr3t", "y5gw9e", "w3pa8n"} : V{"m4kc8w", "h7nb4s", "t1fx6q", "k9de2r"};
    std::size_t nextToken = 0;
    for (int n = 1; n <= 23; ++n) {
      SCOPED_TRACE("impression " + std::to_string(n));
      if (n == 11) RestartWorld();  // the count so far was stored on disk at once
      // Fetched anew in each round, because the restart at 11 replaces the world the previous
      // helper belonged to.
      AdMediationHelper* h = AdMediationHelper::Instance();
      Mark();
      h->increaseAndSendEvent(rewarded);
      V events;
      V sent;
      for (auto& m : milestones)
        if (m.n == n) {
          events.push_back(prefix + std::to_string(n) + "(AdView=" + std::to_string(n) + ")");
          if (m.tracked) sent.push_back(tokens[nextToken++]);
        }
      EXPECT_EQ(Events({"ad_imp_"}), events);
      EXPECT_EQ(Tokens(), sent);
    }
    // The stored count stops at 21, so impressions 22 and 23 leave it unchanged. The two kinds use
    // separate keys, which is why the interstitial round starts from 1 again.
    EXPECT_EQ(EncryptedPrefs::GetInt(rewarded ? "RewardedAdCount" : "InterstitialAdCount", -1), 21);
  }
}

// ---- banner

TEST_F(AdMediationTest, BannerShowsOnEveryLoadAtItsLocation) {
  AdMediationHelper* h = Begin(1.0, 1.0);  // loaded at 0.4 s, then refreshed every second
  std::string unit;
  for (auto& c : ads().journal())
    if (c.op == "create_banner") unit = c.adUnitId;
  // Loads arrive at about 0.4 s, 1.4 s and 2.4 s, and the refresh at 3.4 s fails. The first two
  // come before ShowBanner and therefore report "auto".
  RunFor(1.f);
  h->ShowBanner("home");
  ads().ClickBanner(unit);
  RunFor(1.f);
  ads().settings().fill = 0;
  RunFor(1.f);
  EXPECT_EQ(Events({"bn_"}), (V{"bn_loaded(location=auto)", "bn_loaded(location=auto)", "bn_loaded(location=home)",
                                "bn_click(location=home)", "bn_loaded(location=home)", "bn_Load_Failed(reason=NoFill)"}));
  // A failed refresh leaves the banner that is already up on the screen; only HideBanner takes it
  // down.
  EXPECT_TRUE(ads().bannerState(unit)->visible);
  h->HideBanner();
  EXPECT_FALSE(ads().bannerState(unit)->visible);
  EXPECT_EQ(h->GetBannerHeight(), ads().settings().bannerHeight);
}

TEST_F(AdMediationTest, AnIdleRunRefreshingItsBannerKeepsOnlyTheNewestJournalEntries) {
  Begin(1.0, 0.05);
  // Begin() has already shown the banner several times, so these are subtracted to count only the
  // long run.
  const std::size_t firstShows = static_cast<std::size_t>(ads().Count("show_banner", AdFormat::Banner));
  // More refreshes than a journal keeps: each shows the banner, reports it and pays for it.
  RunFor(static_cast<float>(kJournalLength + 100) * 0.05f);
  const std::size_t shows = static_cast<std::size_t>(ads().Count("show_banner", AdFormat::Banner)) - firstShows;
  // Count() must keep its own total: the trimmed journal could never yield more than
  // kJournalLength.
  EXPECT_GT(shows, kJournalLength);  // still counted in full
  EXPECT_EQ(ads().journal().size(), kJournalLength);
  EXPECT_EQ(analytics().events().size(), kJournalLength);
  EXPECT_EQ(attribution().journal().size(), kJournalLength);
  // What is kept is the newest, and the attribution stand-in still marks each entry it sends.
  EXPECT_EQ(ads().journal().back().op, "show_banner");
  EXPECT_EQ(analytics().events().back().name, "bn_loaded");
  EXPECT_TRUE(attribution().journal().back().revenue == attribution().revenueRecords().back());
  EXPECT_TRUE(attribution().journal().back().sent);
}

// ---- revenue

TEST_F(AdMediationTest, RevenueOfEveryUnitGoesToAttributionWhenItIsKnown) {
  for (double revenue : {0.002, -1.0}) {
    SCOPED_TRACE("revenue " + std::to_string(revenue));
    RestartWorld();
    // Set before Begin(), because the banner loads and reports its revenue during start-up.
    ads().settings().revenue = revenue;
    ConsoleCapture log;
    AdMediationHelper* h = Begin();  // the banner loads and shows
    h->ShowInterstitial("Pause_Home");
    // Lets the interstitial close after its 2 s; a rewarded ad asked for earlier would be refused
    // while it is still showing.
    RunFor(2.5f);
    h->CheckRewarded("2xClaim", [](bool) {});
    RunFor(0.5f);
    // Index 0 is the interstitial unit, 1 the rewarded unit and 2 the banner. Reloads write the
    // same slot again.
    std::string units[3];
    for (auto& c : ads().journal()) {
      if (c.op == "load") units[c.format == AdFormat::Interstitial ? 0 : 1] = c.adUnitId;
      if (c.op == "create_banner") units[2] = c.adUnitId;
    }
    for (auto& u : units) {
      EXPECT_EQ(u.size(), 16u);
      EXPECT_EQ(u.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    // A negative revenue means the amount is unknown: nothing is sent to attribution and a warning
    // is logged instead.
    if (revenue < 0) {
      EXPECT_TRUE(attribution().revenueRecords().empty());
      EXPECT_TRUE(log.Contains(LogChannel::Warning, "is unknown; not reported"));
      continue;
    }
    const char* mediation = IAttribution::kAdRevenueSourceMediation;
    // Records come in the order the ads were shown: banner, interstitial, rewarded. The last field
    // is the request's location, which is empty for the banner. Banner refresh is off here, so it
    // contributes one record.
    EXPECT_EQ(attribution().revenueRecords(),
              (std::vector<AdRevenueRecord>{{mediation, 0.002, "USD", "Local", units[2], ""},
                                            {mediation, 0.002, "USD", "Local", units[0], "Pause_Home"},
                                            {mediation, 0.002, "USD", "Local", units[1], "2xClaim"}}));
  }
}

}  // namespace
