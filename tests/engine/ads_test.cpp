#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/platform/app_config.h"
#include "engine/services/ads.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::services;

namespace {

constexpr const char* kInter = "inter-unit";
constexpr const char* kReward = "reward-unit";
constexpr const char* kBanner = "banner-unit";

class AdsTest : public testsupport::WorldTest {
 protected:
  LocalAdsMediation& Ads() { return static_cast<LocalAdsMediation&>(Get<IAdsMediation>()); }
  // Every event of the service as "name@seconds", seconds rounded to a tenth.
  void Record() {
    auto& a = Ads();
    auto at = [this](const std::string& name) {
      events.push_back(name + "@" + std::to_string(static_cast<int>(std::lround(engine::Time::unscaledTime() * 10))));
    };
    a.sdkInitialized.Add([at] { at("init"); });
    for (auto* ev : {&a.interstitial, static_cast<FullscreenAdEvents*>(&a.rewarded)}) {
      std::string p = ev == &a.interstitial ? "is." : "rw.";
      ev->loaded.Add([at, p](const std::string&, const AdInfo&) { at(p + "loaded"); });
      ev->loadFailed.Add([at, p, this](const std::string&, const AdError& e) {
        at(p + "loadFailed");
        errors.push_back(AdErrorCodeName(e.code));
      });
      ev->displayFailed.Add([at, p, this](const std::string&, const AdError& e, const AdInfo&) {
        at(p + "displayFailed");
        errors.push_back(AdErrorCodeName(e.code));
      });
      ev->displayed.Add([at, p](const std::string&, const AdInfo&) { at(p + "displayed"); });
      ev->hidden.Add([at, p](const std::string&, const AdInfo&) { at(p + "hidden"); });
      ev->clicked.Add([at, p](const std::string&, const AdInfo&) { at(p + "clicked"); });
      ev->revenuePaid.Add([at, p, this](const std::string&, const AdInfo& info) {
        at(p + "revenue");
        infos.push_back(info);
      });
    }
    a.rewarded.rewardReceived.Add([at](const std::string&, const AdReward&, const AdInfo&) { at("rw.reward"); });
    a.banner.loaded.Add([at](const std::string&, const AdInfo&) { at("bn.loaded"); });
    a.banner.loadFailed.Add([at, this](const std::string&, const AdError& e) {
      at("bn.loadFailed");
      errors.push_back(AdErrorCodeName(e.code));
    });
    a.banner.clicked.Add([at](const std::string&, const AdInfo&) { at("bn.clicked"); });
    a.banner.revenuePaid.Add([at](const std::string&, const AdInfo&) { at("bn.revenue"); });
  }
  void Start(double latency = 0.5, double show = 3) {
    Ads().settings().latency = latency;
    Ads().settings().showSeconds = show;
    Record();
    Ads().SetSdkKey("test-key-abc");
    Ads().InitializeSdk();
  }
  using V = std::vector<std::string>;
  V events;
  V errors;
  std::vector<AdInfo> infos;
};

TEST_F(AdsTest, InterstitialLoadsAfterTheLatencyAndShowsForItsLength) {
  ConsoleCapture log;
  Start();
  RunFor(0.55f);
  ASSERT_TRUE(Ads().IsInitialized());
  Ads().LoadInterstitial(kInter);
  Ads().LoadInterstitial(kInter);  // already loading: one answer
  EXPECT_FALSE(Ads().IsInterstitialReady(kInter));
  RunFor(0.55f);
  EXPECT_TRUE(Ads().IsInterstitialReady(kInter));
  Ads().ShowInterstitial(kInter, "Pause_Home");
  EXPECT_FALSE(Ads().IsInterstitialReady(kInter));
  RunFor(3.1f);
  EXPECT_EQ(events, (V{"init@5", "is.loaded@11", "is.displayed@11", "is.revenue@11", "is.hidden@41"}));
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].adUnitIdentifier, kInter);
  EXPECT_EQ(infos[0].placement, "Pause_Home");
  EXPECT_EQ(infos[0].networkName, "Local");
  EXPECT_GT(infos[0].revenue, 0);
  EXPECT_TRUE(Ads().SdkKeyIs("test-key-abc"));
  for (auto& l : log.lines()) EXPECT_EQ(l.text.find("test-key-abc"), std::string::npos);
}

TEST_F(AdsTest, RewardedAdRewardsBeforeItCloses) {
  Start(0.2, 2);
  RunFor(0.25f);
  Ads().ShowRewardedAd(kReward, "2xClaim");  // nothing loaded
  Ads().LoadRewardedAd(kReward);
  RunFor(0.25f);
  Ads().ShowRewardedAd(kReward, "2xClaim");
  Ads().ShowInterstitial(kInter, "x");  // a fullscreen ad is already showing
  Step();
  Ads().ClickShowing();
  RunFor(2.f);
  EXPECT_EQ(events, (V{"init@2", "rw.displayFailed@3", "rw.loaded@5", "rw.displayed@5", "rw.revenue@5",
                       "is.displayFailed@5", "rw.clicked@5", "rw.reward@25", "rw.hidden@25"}));
  EXPECT_EQ(errors, (V{"AdNotReady", "AdAlreadyShowing"}));
  EXPECT_EQ(Ads().Count("show", AdFormat::Rewarded), 2);
  EXPECT_FALSE(Ads().showing());
}

TEST_F(AdsTest, FillComesFromTheBuildSettings) {
  engine::ExtensionOf<AppConfig>(*world).Set("ads_local_fill", false);
  engine::ExtensionOf<AppConfig>(*world).Set("ads_local_latency", 1.0);
  Start(1.0);
  RunFor(1.05f);
  Ads().LoadInterstitial(kInter);
  RunFor(1.05f);
  EXPECT_EQ(events, (V{"init@10", "is.loadFailed@21"}));
  EXPECT_EQ(errors, (V{"NoFill"}));

  // A probability fills some loads and not others.
  Ads().settings().fill = 0.5;
  int filled = 0;
  for (int i = 0; i < 40; ++i) {
    Ads().LoadRewardedAd(kReward);
    RunFor(1.05f);
    if (Ads().IsRewardedAdReady(kReward)) {
      ++filled;
      Ads().ShowRewardedAd(kReward);
      RunFor(3.1f);
    }
  }
  EXPECT_GT(filled, 5);
  EXPECT_LT(filled, 35);
}

TEST_F(AdsTest, FaultPlansFailDelayOrSilenceTheService) {
  struct Case {
    const char* plan;
    float runFor;
    V expected;
  } cases[] = {
      {R"({"mode": "fail", "error": "offline"})", 2.f, {"init@5", "is.loadFailed@10", "bn.loadFailed@10"}},
      {R"({"mode": "late", "delay": 2})", 6.f, {"init@25", "is.loaded@50", "bn.loaded@50"}},
      {R"({"mode": "never"})", 30.f, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.plan);
    std::ofstream(dataDir + "/services.json") << R"({"ads": )" << c.plan << "}";
    RestartWorld();
    events.clear();
    errors.clear();
    Start();
    Ads().sdkInitialized.Add([this] {
      Ads().LoadInterstitial(kInter);
      Ads().CreateBanner(kBanner, BannerPosition::BottomCenter);
    });
    RunFor(c.runFor);
    // Banner refreshes are past the window.
    EXPECT_EQ(events, c.expected);
  }
  EXPECT_TRUE(errors.empty());  // never: nothing answered
}

TEST_F(AdsTest, BannerLoadsByItselfRefreshesAndPaysWhenSeen) {
  Start(0.5);
  Ads().settings().bannerRefreshSeconds = 10;
  Ads().settings().bannerHeight = 60;
  Ads().banner.loaded.Add([this](const std::string& id, const AdInfo&) { Ads().ShowBanner(id); });
  RunFor(0.55f);
  Ads().CreateBanner(kBanner, BannerPosition::BottomCenter);
  Ads().SetBannerExtraParameter(kBanner, "adaptive_banner", "false");
  Ads().SetBannerBackgroundColor(kBanner, Color::white());
  RunFor(0.55f);
  Ads().ClickBanner(kBanner);
  RunFor(10.f);
  Ads().HideBanner(kBanner);
  Ads().banner.loaded.Clear();
  Ads().banner.loaded.Add([this](const std::string&, const AdInfo&) { events.push_back("bn.loaded(hidden)"); });
  RunFor(10.f);
  EXPECT_EQ(events, (V{"init@5", "bn.loaded@11", "bn.revenue@11", "bn.clicked@11", "bn.loaded@111", "bn.revenue@111",
                       "bn.loaded(hidden)"}));
  auto* state = Ads().bannerState(kBanner);
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(state->visible);
  EXPECT_EQ(state->extras.at("adaptive_banner"), "false");
  EXPECT_EQ(state->background, Color::white());
  EXPECT_FLOAT_EQ(Ads().GetAdaptiveBannerHeight(-1), 60.f);
}

}  // namespace
