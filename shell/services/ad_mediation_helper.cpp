#include "shell/services/ad_mediation_helper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/app_config.h"
#include "engine/services/attribution.h"
#include "menus/results/player_result_screen.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/services/cloud_services_helper.h"

using engine::services::AdError;
using engine::services::AdErrorCodeName;
using engine::services::AdInfo;
using engine::services::AdReward;
using engine::services::AnalyticsParameter;
using engine::services::Get;
using engine::services::IAdsMediation;
using engine::services::IAttribution;

namespace {

// Built-in build settings, used when config/app.json does not name its own.
constexpr const char* kDefaultSdkKey =
    "lmfHwn7qUfot3cyP0p0lntKFwT6EKSyPOdS5R3vGR3FBmDkWckHuy6IZGLeFZwj_ejq8KRe8Hn8qFdYSs17mav";
constexpr const char* kDefaultInterstitialUnit = "9ea2c06fae54dc7e";
constexpr const char* kDefaultRewardedUnit = "f8632821602b3cb3";
constexpr const char* kDefaultBannerUnit = "5f5d817f6b5627eb";

// Impressions that send an attribution event, and their built-in tokens.
constexpr std::array<int, 4> kTokenMilestones = {1, 3, 5, 10};
constexpr std::array<const char*, 4> kDefaultRewardedTokens = {"q2vd7x", "z6jr3t", "y5gw9e", "w3pa8n"};
constexpr std::array<const char*, 4> kDefaultInterstitialTokens = {"m4kc8w", "h7nb4s", "t1fx6q", "k9de2r"};
// Impressions that send an analytics event.
constexpr std::array<int, 5> kEventMilestones = {1, 3, 5, 10, 20};
constexpr int kImpressionCap = 21;

std::string Setting(const engine::AppConfig& config, const std::string& key, const char* def) {
  return config.GetNonEmptyString(key, def);
}

template <std::size_t N>
bool Contains(const std::array<int, N>& values, int n) {
  return std::find(values.begin(), values.end(), n) != values.end();
}

}  // namespace

float AdMediationHelper::RetryDelaySeconds(int attempt) {
  return std::ldexp(1.f, std::clamp(attempt, 0, 6));
}

// ---- start-up

void AdMediationHelper::Awake() {
  auto& config = world().Extension<engine::AppConfig>();
  AdSdkKey = Setting(config, "ads_sdk_key", kDefaultSdkKey);
  InterstitialAdUnitId = Setting(config, "ads_interstitial_unit_id", kDefaultInterstitialUnit);
  RewardedAdUnitId = Setting(config, "ads_rewarded_unit_id", kDefaultRewardedUnit);
  bannerAdUnitId = Setting(config, "ads_banner_unit_id", kDefaultBannerUnit);
  for (std::size_t i = 0; i < kTokenMilestones.size(); ++i) {
    std::string n = std::to_string(kTokenMilestones[i]);
    rewardedTokens[i] = Setting(config, "attribution_token_ad_imp_rw_" + n, kDefaultRewardedTokens[i]);
    interstitialTokens[i] = Setting(config, "attribution_token_ad_imp_is_" + n, kDefaultInterstitialTokens[i]);
  }

  auto& ads = Get<IAdsMediation>();
  ads.sdkInitialized.Add(this, [this] { OnSdkInitialized(); });
  ads.SetSdkKey(AdSdkKey);
  ads.InitializeSdk();
  // A service started earlier (by a front before this one) does not announce itself again.
  if (ads.IsInitialized()) OnSdkInitialized();
}

void AdMediationHelper::OnSdkInitialized() {
  if (unitsReady_) return;
  unitsReady_ = true;
  DebugLog::Log("Ads service initialised");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

void AdMediationHelper::InitializeInterstitialAds() {
  auto& ev = Get<IAdsMediation>().interstitial;
  ev.loaded.Add(this, ForUnit(InterstitialAdUnitId, &AdMediationHelper::OnInterstitialLoadedEvent));
  ev.loadFailed.Add(this, ForUnit(InterstitialAdUnitId, &AdMediationHelper::OnInterstitialFailedEvent));
  ev.displayFailed.Add(this, ForUnit(InterstitialAdUnitId, &AdMediationHelper::InterstitialFailedToDisplayEvent));
  ev.displayed.Add(this, ForUnit(InterstitialAdUnitId, &AdMediationHelper::InterstitialAdDisplayed));
  ev.hidden.Add(this, ForUnit(InterstitialAdUnitId, &AdMediationHelper::OnInterstitialDismissedEvent));
  ev.revenuePaid.Add(this, ForUnit(InterstitialAdUnitId, &AdMediationHelper::OnInterstitialRevenuePaidEvent));
  ev.clicked.Add(this, ForUnit(InterstitialAdUnitId, &AdMediationHelper::OnAdClickedEvent));
  LoadInterstitial();
}

void AdMediationHelper::InitializeRewardedAds() {
  auto& ev = Get<IAdsMediation>().rewarded;
  ev.loaded.Add(this, ForUnit(RewardedAdUnitId, &AdMediationHelper::OnRewardedAdLoadedEvent));
  ev.loadFailed.Add(this, ForUnit(RewardedAdUnitId, &AdMediationHelper::OnRewardedAdFailedEvent));
  ev.displayFailed.Add(this, ForUnit(RewardedAdUnitId, &AdMediationHelper::OnRewardedAdFailedToDisplayEvent));
  ev.displayed.Add(this, ForUnit(RewardedAdUnitId, &AdMediationHelper::OnRewardedAdDisplayedEvent));
  ev.clicked.Add(this, ForUnit(RewardedAdUnitId, &AdMediationHelper::OnRewardedAdClickedEvent));
  ev.hidden.Add(this, ForUnit(RewardedAdUnitId, &AdMediationHelper::OnRewardedAdDismissedEvent));
  ev.rewardReceived.Add(this, ForUnit(RewardedAdUnitId, &AdMediationHelper::OnRewardedAdReceivedRewardEvent));
  ev.revenuePaid.Add(this, ForUnit(RewardedAdUnitId, &AdMediationHelper::OnRewardedAdRevenuePaidEvent));
  LoadRewardedAd();
}

void AdMediationHelper::InitializeBannerAds() {
  auto& ads = Get<IAdsMediation>();
  ads.CreateBanner(bannerAdUnitId, engine::services::BannerPosition::BottomCenter);
  ads.SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "false");
  ads.SetBannerBackgroundColor(bannerAdUnitId, engine::Color::white());
  auto& ev = ads.banner;
  ev.loaded.Add(this, ForUnit(bannerAdUnitId, &AdMediationHelper::OnBannerAdLoadedEvent));
  ev.loadFailed.Add(this, ForUnit(bannerAdUnitId, &AdMediationHelper::OnBannerAdLoadFailedEvent));
  ev.clicked.Add(this, ForUnit(bannerAdUnitId, &AdMediationHelper::OnBannerAdClickedEvent));
  ev.revenuePaid.Add(this, ForUnit(bannerAdUnitId, &AdMediationHelper::OnBannerAdRevenuePaidEvent));
  ev.expanded.Add(this, ForUnit(bannerAdUnitId, &AdMediationHelper::OnBannerAdExpandedEvent));
  ev.collapsed.Add(this, ForUnit(bannerAdUnitId, &AdMediationHelper::OnBannerAdCollapsedEvent));
}

// ---- shared steps

void AdMediationHelper::Send(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  CloudServicesHelper::Instance()->SendEvent(name, parameters);
}

void AdMediationHelper::Answer(Callback& callback, bool result) {
  // Taken out first: the caller may ask for the next ad from inside its callback.
  Callback cb = std::exchange(callback, nullptr);
  if (cb) cb(result);
}

bool AdMediationHelper::Pop(std::deque<Shown>& queue, Shown& out) {
  if (queue.empty()) return false;
  out = std::move(queue.front());
  queue.pop_front();
  return true;
}

void AdMediationHelper::ScheduleRetry(bool rewarded, int attempt) {
  auto& retry = rewarded ? rewardedRetry_ : interstitialRetry_;
  // One reload pending per unit: the latest failure sets its time.
  if (retry.running()) StopRoutine(retry);
  float seconds = RetryDelaySeconds(attempt);
  engine::Console::Warning(std::string("Ads: the ") + (rewarded ? "rewarded ad" : "interstitial") +
                           " did not load; next try in " + std::to_string(static_cast<int>(seconds)) + " s");
  retry = StartRoutine(RetryLoad(seconds, rewarded));
}

engine::Routine AdMediationHelper::RetryLoad(float seconds, bool rewarded) {
  co_await engine::Seconds{seconds};
  (rewarded ? rewardedRetry_ : interstitialRetry_).reset();
  if (rewarded)
    LoadRewardedAd();
  else
    LoadInterstitial();
}

void AdMediationHelper::Update() {
  if (!interstitialTimerRunning) return;
  interstitialTimer -= engine::Time::deltaTime();
  if (interstitialTimer <= 0) {
    interstitialTimer = 0;
    interstitialTimerRunning = false;
  }
}

// ---- interstitials

void AdMediationHelper::ShowInterstitial(const std::string& Location, Callback InterstitialCompleteStatus) {
  DropWaitingInterstitial();
  _location = Location;
  InterstitialCompleted = std::move(InterstitialCompleteStatus);
  Send("fs_opportunity", {{"location", _location}});

  if (EncryptedPrefs::GetBool("noads", false)) return CancelInterstitial("No_Ads");
  if (interstitialTimerRunning) return CancelInterstitial("Timer_Condition");
  bool exempt = std::find(kLevelDelayExempt.begin(), kLevelDelayExempt.end(), _location) != kLevelDelayExempt.end();
  if (!exempt && interstitialLevelDelay <= Configurations::Instance()->InterstitialLevelDelay)
    return CancelInterstitial("Level_Delay");

  if (Get<IAdsMediation>().IsInterstitialReady(InterstitialAdUnitId)) {
    Send("fs_show", {{"location", _location}});
    increaseAndSendEvent(false);
    ShowReadyInterstitial();
    SetInterstitialCooldownTime();
  } else {
    LoadInterstitial();
    interstitialWait_ = StartRoutine(DelayedInterstitialVideo());
  }
}

void AdMediationHelper::CancelInterstitial(const std::string& reason) {
  Send("fs_opportunity_cancelled", {{"location", _location}, {"reason", reason}});
  Answer(InterstitialCompleted, false);
}

void AdMediationHelper::DropWaitingInterstitial() {
  // A loop: the answered caller may itself ask again from its callback.
  while (interstitialWait_.running()) {
    StopRoutine(interstitialWait_);
    interstitialWait_.reset();
    DebugLog::Log("Interstitial request at " + _location + " replaced by a newer one");
    Answer(InterstitialCompleted, false);
  }
}

engine::Routine AdMediationHelper::DelayedInterstitialVideo() {
  int counter = 5;
  while (true) {
    co_await engine::Seconds{0.5f};
    --counter;
    if (Get<IAdsMediation>().IsInterstitialReady(InterstitialAdUnitId)) {
      interstitialWait_.reset();
      increaseAndSendEvent(false);
      ShowReadyInterstitial();
      SetInterstitialCooldownTime();
      co_return;
    }
    if (counter < 0) {
      interstitialWait_.reset();
      engine::Console::Warning("Ads: no interstitial was ready in time for " + _location);
      Send("fs_not_ready", {{"location", _location}, {"reason", "Wait_time_exceeded"}});
      Answer(InterstitialCompleted, false);
      co_return;
    }
  }
}

void AdMediationHelper::ShowReadyInterstitial() {
  if (auto* manager = engine::FindObjectOfType<GameManager>()) {
    PlayerResultScreen* screen = manager->_resultScreen.get();
    if (screen && screen->gameObject()->activeInHierarchy()) screen->InterstitialShown();
  }
  interstitialShown_.push_back({_location, std::exchange(InterstitialCompleted, nullptr)});
  Get<IAdsMediation>().ShowInterstitial(InterstitialAdUnitId, _location);
}

void AdMediationHelper::LevelComplete() { ++interstitialLevelDelay; }

void AdMediationHelper::ResetLevelDelay() { interstitialLevelDelay = 0; }

void AdMediationHelper::SetInterstitialCooldownTime() {
  interstitialTimerRunning = true;
  interstitialTimer = static_cast<float>(Configurations::Instance()->InterstitialDelay);
}

void AdMediationHelper::LoadInterstitial() {
  Send("fs_load", {{"Location", _location}});
  Get<IAdsMediation>().LoadInterstitial(InterstitialAdUnitId);
}

void AdMediationHelper::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
  interstitialRetryAttempt = 0;
  if (interstitialRetry_.running()) StopRoutine(interstitialRetry_);
  Send("fs_ready", {{"location", "just_loaded"}});
}

void AdMediationHelper::OnInterstitialFailedEvent(const std::string&, const AdError& error) {
  ++interstitialRetryAttempt;
  Send("fs_load_failed", {{"reason", AdErrorCodeName(error.code)}});
  ScheduleRetry(false, interstitialRetryAttempt);
}

void AdMediationHelper::InterstitialFailedToDisplayEvent(const std::string&, const AdError& error, const AdInfo&) {
  Shown shown{_location, nullptr};
  Pop(interstitialShown_, shown);
  engine::Console::Warning(std::string("Ads: the interstitial for ") + shown.location + " failed to display (" +
                           AdErrorCodeName(error.code) + ")");
  Send("fs_show_failed", {{"reason", AdErrorCodeName(error.code)}, {"Location", shown.location}});
  LoadInterstitial();
  Answer(shown.callback, false);
}

void AdMediationHelper::InterstitialAdDisplayed(const std::string&, const AdInfo&) {
  Shown shown{_location, nullptr};
  Pop(interstitialShown_, shown);
  Send("fs_show", {{"location", shown.location}});
  Answer(shown.callback, true);
}

void AdMediationHelper::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) { LoadInterstitial(); }

void AdMediationHelper::OnInterstitialRevenuePaidEvent(const std::string&, const AdInfo& info) { TrackAdRevenue(info); }

void AdMediationHelper::OnAdClickedEvent(const std::string&, const AdInfo&) {
  Send("fs_clicked", {{"location", _location}});
}

// ---- rewarded ads

void AdMediationHelper::CheckRewarded(const std::string& location, Callback RewardedCompleteStatus) {
  DropWaitingRewarded();
  RW_Location = location;
  rewardedCompleted = std::move(RewardedCompleteStatus);
  if (Get<IAdsMediation>().IsRewardedAdReady(RewardedAdUnitId)) {
    Send("rw_opened", {{"rewarded", "start"}, {"location", RW_Location}});
    increaseAndSendEvent(true);
    ShowReadyRewarded();
  } else {
    LoadRewardedAd();
    rewardedWait_ = StartRoutine(DelayedRewardedVideo());
  }
}

void AdMediationHelper::DropWaitingRewarded() {
  while (rewardedWait_.running()) {
    StopRoutine(rewardedWait_);
    rewardedWait_.reset();
    DebugLog::Log("Rewarded request at " + RW_Location + " replaced by a newer one");
    Answer(rewardedCompleted, false);
  }
}

void AdMediationHelper::ShowReadyRewarded() {
  rewardedShown_.push_back({RW_Location, std::exchange(rewardedCompleted, nullptr)});
  Get<IAdsMediation>().ShowRewardedAd(RewardedAdUnitId, RW_Location);
}

engine::Routine AdMediationHelper::DelayedRewardedVideo() {
  int counter = 5;
  while (true) {
    co_await engine::Seconds{1.f};
    --counter;
    if (Get<IAdsMediation>().IsRewardedAdReady(RewardedAdUnitId)) {
      rewardedWait_.reset();
      Send("rw_avaliable", {{"rewarded", "start"}, {"location", RW_Location}});
      increaseAndSendEvent(true);
      ShowReadyRewarded();
      co_return;
    }
    if (counter < 0) {
      rewardedWait_.reset();
      if (!rewardedCompleted) co_return;
      engine::Console::Warning("Ads: no rewarded ad was ready in time for " + RW_Location);
      Send("rw_not_avaliable", {{"location", RW_Location}});
      RW_Location.clear();
      Answer(rewardedCompleted, false);
      co_return;
    }
  }
}

void AdMediationHelper::LoadRewardedAd() { Get<IAdsMediation>().LoadRewardedAd(RewardedAdUnitId); }

void AdMediationHelper::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
  rewardedRetryAttempt = 0;
  if (rewardedRetry_.running()) StopRoutine(rewardedRetry_);
}

void AdMediationHelper::OnRewardedAdFailedEvent(const std::string&, const AdError& error) {
  ++rewardedRetryAttempt;
  Send("rw_show_load_failed", {{"location", RW_Location}, {"error", AdErrorCodeName(error.code)}});
  ScheduleRetry(true, rewardedRetryAttempt);
}

void AdMediationHelper::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError& error, const AdInfo&) {
  Shown shown{RW_Location, nullptr};
  Pop(rewardedShown_, shown);
  engine::Console::Warning(std::string("Ads: the rewarded ad for ") + shown.location + " failed to display (" +
                           AdErrorCodeName(error.code) + ")");
  LoadRewardedAd();
  Answer(shown.callback, false);
}

void AdMediationHelper::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
  Shown shown{RW_Location, nullptr};
  Pop(rewardedShown_, shown);
  Send("rw_opened", {{"rewarded", "end"}, {"location", shown.location}});
  // A newer request that is still waiting keeps its location for its own events.
  if (!rewardedWait_.running()) RW_Location.clear();
  SetInterstitialCooldownTime();
  Answer(shown.callback, true);
}

void AdMediationHelper::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
  DebugLog::Log("Rewarded ad clicked");
}

void AdMediationHelper::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) { LoadRewardedAd(); }

void AdMediationHelper::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
  Send("rw_closed", {{"rewarded", "end"}, {"location", RW_Location}});
}

void AdMediationHelper::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo& info) { TrackAdRevenue(info); }

// ---- banner

void AdMediationHelper::ShowBanner(const std::string& loc) {
  bnLoc = loc;
  Get<IAdsMediation>().ShowBanner(bannerAdUnitId);
  Send("bn_loaded", {{"location", loc}});
}

void AdMediationHelper::HideBanner() { Get<IAdsMediation>().HideBanner(bannerAdUnitId); }

float AdMediationHelper::GetBannerHeight() const { return Get<IAdsMediation>().GetAdaptiveBannerHeight(-1); }

void AdMediationHelper::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) { ShowBanner(bnLoc); }

void AdMediationHelper::OnBannerAdLoadFailedEvent(const std::string&, const AdError& error) {
  Send("bn_Load_Failed", {{"reason", AdErrorCodeName(error.code)}});
}

void AdMediationHelper::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {
  Send("bn_click", {{"location", bnLoc}});
}

void AdMediationHelper::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo& info) { TrackAdRevenue(info); }

void AdMediationHelper::OnBannerAdExpandedEvent(const std::string&, const AdInfo&) {}

void AdMediationHelper::OnBannerAdCollapsedEvent(const std::string&, const AdInfo&) {}

// ---- impressions and revenue

void AdMediationHelper::increaseAndSendEvent(bool isrewarded) {
  const std::string key = isrewarded ? "RewardedAdCount" : "InterstitialAdCount";
  int n = EncryptedPrefs::GetInt(key, 0);
  if (n >= kImpressionCap) return;
  ++n;
  EncryptedPrefs::SetInt(key, n);
  // Saved at once, so a milestone is never sent twice after a crash.
  EncryptedPrefs::Save();
  if (Contains(kEventMilestones, n))
    Send((isrewarded ? "ad_imp_rw_" : "ad_imp_is_") + std::to_string(n), {{"AdView", n}});
  auto it = std::find(kTokenMilestones.begin(), kTokenMilestones.end(), n);
  if (it != kTokenMilestones.end()) {
    auto i = static_cast<std::size_t>(it - kTokenMilestones.begin());
    Get<IAttribution>().TrackEvent(isrewarded ? rewardedTokens[i] : interstitialTokens[i]);
  }
}

void AdMediationHelper::TrackAdRevenue(const AdInfo& info) {
  if (info.revenue < 0) {
    // The service did not know the amount; a negative sum would corrupt the revenue totals.
    engine::Console::Warning("Ads: the revenue of an ad (" + info.adFormat + ") is unknown; not reported");
    return;
  }
  engine::services::AdRevenueRecord record;
  record.source = IAttribution::kAdRevenueSourceMediation;
  record.revenue = info.revenue;
  record.currency = "USD";
  record.networkName = info.networkName;
  record.adUnitId = info.adUnitIdentifier;
  record.placement = info.placement;
  Get<IAttribution>().TrackAdRevenue(record);
}
