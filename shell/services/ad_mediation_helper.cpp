/*
 * Runs interstitial, rewarded and banner ads through the mediation service and reports them to
 * analytics and attribution. Awake reads the IDs and starts the SDK; once it is ready, handlers
 * are attached and the first ads are loaded. An accepted full-screen request is shown at once if
 * an ad is ready, or polled for by DelayedVideo; its callback then moves to the unit's queue of
 * shown ads until the service reports display or failure. Load failures retry with growing delays,
 * and a dismissed ad loads the next. Both full-screen kinds share these steps through
 * FullscreenUnit.
 */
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
// Matched by index with kTokenMilestones, so the third token belongs to the fifth impression. The
// arrays must keep the same length and order.
constexpr std::array<const char*, 4> kDefaultRewardedTokens = {"q2vd7x", "z6jr3t", "y5gw9e", "w3pa8n"};
constexpr std::array<const char*, 4> kDefaultInterstitialTokens = {"m4kc8w", "h7nb4s", "t1fx6q", "k9de2r"};
// Impressions that send an analytics event.
constexpr std::array<int, 5> kEventMilestones = {1, 3, 5, 10, 20};
// One past the last milestone, 20. The stored count stops here, so later impressions cost no write
// and can match no milestone.
constexpr int kImpressionCap = 21;

std::string Setting(const engine::AppConfig& config, const std::string& key, const char* def) {
  return config.GetNonEmptyString(key, def);
}

template <std::size_t N>
bool Contains(const std::array<int, N>& values, int n) {
  return std::find(values.begin(), values.end(), n) != values.end();
}

}  // namespace

// Doubles with each attempt and levels off at 64 seconds: attempt 1 gives 2, attempt 3 gives 8,
// attempt 6 and above give 64. The clamp also turns a negative attempt into 1 second.
float AdMediationHelper::RetryDelaySeconds(int attempt) {
  return std::ldexp(1.f, std::clamp(attempt, 0, 6));
}

// ---- start-up

void AdMediationHelper::Awake() {
  auto& config = engine::ExtensionOf<engine::AppConfig>(world());
  // The key and unit IDs have to be in place before the SDK starts, because OnSdkInitialized can
  // run inside this method and uses them for handlers and loads.
  AdSdkKey = Setting(config, "ads_sdk_key", kDefaultSdkKey);
  InterstitialAdUnitId = Setting(config, "ads_interstitial_unit_id", kDefaultInterstitialUnit);
  RewardedAdUnitId = Setting(config, "ads_rewarded_unit_id", kDefaultRewardedUnit);
  bannerAdUnitId = Setting(config, "ads_banner_unit_id", kDefaultBannerUnit);
  // Each key ends in the milestone itself, not the index: i = 2 reads
  // attribution_token_ad_imp_rw_5 and attribution_token_ad_imp_is_5.
  for (std::size_t i = 0; i < kTokenMilestones.size(); ++i) {
    std::string n = std::to_string(kTokenMilestones[i]);
    rewardedTokens[i] = Setting(config, "attribution_token_ad_imp_rw_" + n, kDefaultRewardedTokens[i]);
    interstitialTokens[i] = Setting(config, "attribution_token_ad_imp_is_" + n, kDefaultInterstitialTokens[i]);
  }

  auto& ads = Get<IAdsMediation>();
  // Added before InitializeSdk, so an announcement made during that call is heard. If the
  // IsInitialized check below fires as well, unitsReady_ lets only the first one through.
  ads.sdkInitialized.Add(this, [this] { OnSdkInitialized(); });
  ads.SetSdkKey(AdSdkKey);
  ads.InitializeSdk();
  // A service started earlier (by a front before this one) does not announce itself again.
  if (ads.IsInitialized()) OnSdkInitialized();
}

void AdMediationHelper::OnSdkInitialized() {
  // A second pass would subscribe the handlers and create the banner again.
  if (unitsReady_) return;
  unitsReady_ = true;
  DebugLog::Log("Ads service initialised");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

void AdMediationHelper::Subscribe(engine::services::FullscreenAdEvents& events, const FullscreenUnit& unit,
                                  const FullscreenHandlers& h) {
  events.loaded.Add(this, ForUnit(unit.id, h.loaded));
  events.loadFailed.Add(this, ForUnit(unit.id, h.loadFailed));
  events.displayFailed.Add(this, ForUnit(unit.id, h.displayFailed));
  events.displayed.Add(this, ForUnit(unit.id, h.displayed));
  events.hidden.Add(this, ForUnit(unit.id, h.hidden));
  events.revenuePaid.Add(this, ForUnit(unit.id, h.revenuePaid));
  events.clicked.Add(this, ForUnit(unit.id, h.clicked));
}

void AdMediationHelper::InitializeInterstitialAds() {
  // The handlers are matched by position, with clicked sixth and revenue seventh. Displayed,
  // dismissed, clicked and revenue share one signature, so swapping two of them would still
  // compile.
  Subscribe(Get<IAdsMediation>().interstitial, interstitial_,
            {&AdMediationHelper::OnInterstitialLoadedEvent, &AdMediationHelper::OnInterstitialFailedEvent,
             &AdMediationHelper::InterstitialFailedToDisplayEvent, &AdMediationHelper::InterstitialAdDisplayed,
             &AdMediationHelper::OnInterstitialDismissedEvent, &AdMediationHelper::OnAdClickedEvent,
             &AdMediationHelper::OnInterstitialRevenuePaidEvent});
  // Loaded only after subscribing, so the result of this first load reaches the handlers.
  LoadInterstitial();
}

void AdMediationHelper::InitializeRewardedAds() {
  auto& events = Get<IAdsMediation>().rewarded;
  Subscribe(events, rewarded_,
            {&AdMediationHelper::OnRewardedAdLoadedEvent, &AdMediationHelper::OnRewardedAdFailedEvent,
             &AdMediationHelper::OnRewardedAdFailedToDisplayEvent, &AdMediationHelper::OnRewardedAdDisplayedEvent,
             &AdMediationHelper::OnRewardedAdDismissedEvent, &AdMediationHelper::OnRewardedAdClickedEvent,
             &AdMediationHelper::OnRewardedAdRevenuePaidEvent});
  // Added apart from Subscribe because only rewarded ads have this event, and its handler takes an
  // extra AdReward.
  events.rewardReceived.Add(this, ForUnit(RewardedAdUnitId, &AdMediationHelper::OnRewardedAdReceivedRewardEvent));
  LoadRewardedAd();
}

// Creates and styles the banner without showing it; OnBannerAdLoadedEvent shows it when its
// content arrives.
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

// Gives a request its result at most once: the slot is emptied, so a second Answer on it does
// nothing. An empty callback is allowed.
void AdMediationHelper::Answer(Callback& callback, bool result) {
  // Taken out first: the caller may ask for the next ad from inside its callback.
  Callback cb = std::exchange(callback, nullptr);
  if (cb) cb(result);
}

bool AdMediationHelper::IsReady(const FullscreenUnit& unit) const {
  auto& ads = Get<IAdsMediation>();
  return unit.rewarded() ? ads.IsRewardedAdReady(unit.id) : ads.IsInterstitialReady(unit.id);
}

void AdMediationHelper::Load(FullscreenUnit& unit) {
  if (unit.rewarded())
    LoadRewardedAd();
  else
    LoadInterstitial();
}

void AdMediationHelper::ShowReady(FullscreenUnit& unit) {
  // Queued before the service is called, so a display or failure event raised inside that call
  // finds its entry. Moving the callback out of pending leaves the slot free for the next request
  // while this ad is still on its way to the screen.
  unit.shown.push_back({unit.location, std::exchange(unit.pending, nullptr)});
  auto& ads = Get<IAdsMediation>();
  if (unit.rewarded())
    ads.ShowRewardedAd(unit.id, unit.location);
  else
    ads.ShowInterstitial(unit.id, unit.location);
}

// Stops a request that is still polling and hands its callback to the caller, which must answer
// it. Without a running wait there is nothing to replace: the earlier request was already answered
// or its callback sits in the shown queue.
AdMediationHelper::Callback AdMediationHelper::DropWaiting(FullscreenUnit& unit) {
  if (!unit.wait.running()) return nullptr;
  StopRoutine(unit.wait);
  unit.wait.reset();
  DebugLog::Log(std::string("Ads: the ") + unit.kind() + " request at " + unit.location + " is replaced by a newer one");
  return std::exchange(unit.pending, nullptr);
}

// Polls until an ad is ready or the tries run out. The counter goes from 5 to -1, which makes six
// checks, so a request waits at most six times waitStep before it is given up.
engine::Routine AdMediationHelper::DelayedVideo(FullscreenUnit& unit) {
  int counter = 5;
  while (true) {
    co_await engine::Seconds{unit.waitStep};
    --counter;
    // Checked before the counter, so an ad that becomes ready by the sixth check is still shown.
    if (IsReady(unit)) {
      // The handle is dropped first, because the calls that follow can reach the caller's
      // callback. A new request from there would otherwise find this wait running and stop the
      // routine it is being called from.
      unit.wait.reset();
      ShowAfterWait(unit);
      co_return;
    }
    if (counter < 0) {
      unit.wait.reset();
      GiveUpWait(unit);
      co_return;
    }
  }
}

// Takes the same steps as the immediate path of ShowInterstitial and CheckRewarded, but with its
// own analytics event for rewarded ads and none for interstitials.
void AdMediationHelper::ShowAfterWait(FullscreenUnit& unit) {
  if (unit.rewarded()) {
    Send("rw_avaliable", {{"rewarded", "start"}, {"location", RW_Location}});
    increaseAndSendEvent(true);
    ShowReadyRewarded();
  } else {
    increaseAndSendEvent(false);
    ShowReadyInterstitial();
    SetInterstitialCooldownTime();
  }
}

void AdMediationHelper::GiveUpWait(FullscreenUnit& unit) {
  // A rewarded wait without a callback ends silently, with no warning or event; an interstitial is
  // reported either way.
  if (unit.rewarded() && !unit.pending) return;
  engine::Console::Warning(std::string("Ads: no ") + unit.kind() + " was ready in time for " + unit.location);
  if (unit.rewarded()) {
    Send("rw_not_avaliable", {{"location", RW_Location}});
    // Cleared before Answer, since the callback may call CheckRewarded and the location of that
    // new request must survive.
    RW_Location.clear();
  } else {
    Send("fs_not_ready", {{"location", _location}, {"reason", "Wait_time_exceeded"}});
  }
  Answer(unit.pending, false);
}

void AdMediationHelper::ScheduleRetry(FullscreenUnit& unit) {
  // Raised before the delay is computed, so the first failure waits 2 seconds and the third in a
  // row waits 8. LoadSucceeded sets it back to 0.
  ++unit.retryAttempt;
  // One reload pending per unit: the latest failure sets its time.
  if (unit.retry.running()) StopRoutine(unit.retry);
  float seconds = RetryDelaySeconds(unit.retryAttempt);
  engine::Console::Warning(std::string("Ads: the ") + unit.kind() + " did not load; next try in " +
                           std::to_string(static_cast<int>(seconds)) + " s");
  unit.retry = StartRoutine(RetryLoad(seconds, unit));
}

engine::Routine AdMediationHelper::RetryLoad(float seconds, FullscreenUnit& unit) {
  co_await engine::Seconds{seconds};
  // Reset before loading: if the service reports a failure from inside Load, ScheduleRetry must
  // not find this routine running and stop it.
  unit.retry.reset();
  Load(unit);
}

void AdMediationHelper::LoadSucceeded(FullscreenUnit& unit) {
  unit.retryAttempt = 0;
  // An ad is now in hand, so a reload still scheduled from an earlier failure is not needed.
  if (unit.retry.running()) StopRoutine(unit.retry);
}

// Takes the oldest shown entry, so display results are matched to requests in the order the ads
// were shown. With an empty queue it returns the unit's current location and no callback, and
// answering that does nothing.
AdMediationHelper::Shown AdMediationHelper::TakeShown(FullscreenUnit& unit) {
  Shown shown{unit.location, nullptr};
  if (!unit.shown.empty()) {
    shown = std::move(unit.shown.front());
    unit.shown.pop_front();
  }
  return shown;
}

AdMediationHelper::Shown AdMediationHelper::DisplayFailed(FullscreenUnit& unit, const AdError& error) {
  Shown shown = TakeShown(unit);
  engine::Console::Warning(std::string("Ads: the ") + unit.kind() + " for " + shown.location +
                           " failed to display (" + AdErrorCodeName(error.code) + ")");
  return shown;
}

AdMediationHelper::Shown AdMediationHelper::Displayed(FullscreenUnit& unit) {
  Shown shown = TakeShown(unit);
  // Kept until the ad is dismissed, so a click is reported for the ad on screen even if a newer
  // request has changed the unit's location.
  unit.onScreen = shown.location;
  return shown;
}

// Counts the cooldown down by frame time. ShowInterstitial tests the flag rather than the
// remaining seconds, so the flag has to be cleared here for interstitials to resume.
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
  // Taken out before the new location and callback are stored, so the replaced caller can still
  // get its answer at the end.
  Callback dropped = DropWaiting(interstitial_);
  _location = Location;
  InterstitialCompleted = std::move(InterstitialCompleteStatus);
  Send("fs_opportunity", {{"location", _location}});

  bool exempt = std::find(kLevelDelayExempt.begin(), kLevelDelayExempt.end(), _location) != kLevelDelayExempt.end();
  // The first condition that holds gives the reason sent with the cancellation: a player with ads
  // turned off is reported as No_Ads even while the cooldown runs.
  if (EncryptedPrefs::GetBool("noads", false)) {
    CancelInterstitial("No_Ads");
  } else if (interstitialTimerRunning) {
    CancelInterstitial("Timer_Condition");
  } else if (!exempt && interstitialLevelDelay <= Configurations::Instance()->InterstitialLevelDelay) {
    CancelInterstitial("Level_Delay");
  } else if (IsReady(interstitial_)) {
    Send("fs_show", {{"location", _location}});
    increaseAndSendEvent(false);
    ShowReadyInterstitial();
    SetInterstitialCooldownTime();
  } else {
    // Nothing is ready, so a load is requested and the routine polls for its result. The callback
    // stays unanswered until the ad is displayed, fails to display, is given up or is replaced.
    LoadInterstitial();
    interstitial_.wait = StartRoutine(DelayedVideo(interstitial_));
  }
  // Once, after this request is in place: a caller that asks again from here takes over from it.
  Answer(dropped, false);
}

// Answers false within the ShowInterstitial call itself, so a caller must be ready for its
// callback to run before that call returns.
void AdMediationHelper::CancelInterstitial(const std::string& reason) {
  Send("fs_opportunity_cancelled", {{"location", _location}, {"reason", reason}});
  Answer(InterstitialCompleted, false);
}

void AdMediationHelper::ShowReadyInterstitial() {
  // The result screen, if it is active, is told before the ad is shown. With no manager or no
  // active result screen the ad is shown all the same.
  if (auto* manager = engine::FindObjectOfType<GameManager>()) {
    PlayerResultScreen* screen = manager->_resultScreen.get();
    if (screen && screen->gameObject()->activeInHierarchy()) screen->InterstitialShown();
  }
  ShowReady(interstitial_);
}

void AdMediationHelper::LevelComplete() { ++interstitialLevelDelay; }

void AdMediationHelper::ResetLevelDelay() { interstitialLevelDelay = 0; }

// Starts the cooldown, or restarts it in full if it is already running. With a delay of 0 the flag
// still blocks interstitials until the next Update clears it.
void AdMediationHelper::SetInterstitialCooldownTime() {
  interstitialTimerRunning = true;
  interstitialTimer = static_cast<float>(Configurations::Instance()->InterstitialDelay);
}

void AdMediationHelper::LoadInterstitial() {
  Send("fs_load", {{"Location", _location}});
  Get<IAdsMediation>().LoadInterstitial(InterstitialAdUnitId);
}

void AdMediationHelper::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
  LoadSucceeded(interstitial_);
  Send("fs_ready", {{"location", "just_loaded"}});
}

void AdMediationHelper::OnInterstitialFailedEvent(const std::string&, const AdError& error) {
  Send("fs_load_failed", {{"reason", AdErrorCodeName(error.code)}});
  ScheduleRetry(interstitial_);
}

void AdMediationHelper::InterstitialFailedToDisplayEvent(const std::string&, const AdError& error, const AdInfo&) {
  Shown shown = DisplayFailed(interstitial_, error);
  Send("fs_show_failed", {{"reason", AdErrorCodeName(error.code)}, {"Location", shown.location}});
  // The replacement load is requested before the caller hears of the failure, so a new request
  // made from its callback finds a load already asked for.
  LoadInterstitial();
  Answer(shown.callback, false);
}

void AdMediationHelper::InterstitialAdDisplayed(const std::string&, const AdInfo&) {
  Shown shown = Displayed(interstitial_);
  Send("fs_show", {{"location", shown.location}});
  // The caller gets true when the ad appears, not when it closes, so its code runs while the ad is
  // still on screen.
  Answer(shown.callback, true);
}

void AdMediationHelper::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) {
  // From here until the next ad is displayed, a click event falls back to the location of the
  // latest request.
  interstitial_.onScreen.clear();
  LoadInterstitial();
}

void AdMediationHelper::OnInterstitialRevenuePaidEvent(const std::string&, const AdInfo& info) { TrackAdRevenue(info); }

void AdMediationHelper::OnAdClickedEvent(const std::string&, const AdInfo&) {
  // The clicked ad's own location: a later request may have changed the current one.
  const std::string& at = interstitial_.onScreen.empty() ? _location : interstitial_.onScreen;
  Send("fs_clicked", {{"location", at}});
}

// ---- rewarded ads

void AdMediationHelper::CheckRewarded(const std::string& location, Callback RewardedCompleteStatus) {
  // Unlike interstitials, rewarded requests pass no checks: neither the noads setting nor the
  // cooldown or level count holds them back.
  Callback dropped = DropWaiting(rewarded_);
  RW_Location = location;
  rewardedCompleted = std::move(RewardedCompleteStatus);
  if (IsReady(rewarded_)) {
    Send("rw_opened", {{"rewarded", "start"}, {"location", RW_Location}});
    increaseAndSendEvent(true);
    ShowReadyRewarded();
  } else {
    LoadRewardedAd();
    rewarded_.wait = StartRoutine(DelayedVideo(rewarded_));
  }
  Answer(dropped, false);  // as for interstitials
}

void AdMediationHelper::ShowReadyRewarded() { ShowReady(rewarded_); }

void AdMediationHelper::LoadRewardedAd() { Get<IAdsMediation>().LoadRewardedAd(RewardedAdUnitId); }

void AdMediationHelper::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) { LoadSucceeded(rewarded_); }

void AdMediationHelper::OnRewardedAdFailedEvent(const std::string&, const AdError& error) {
  Send("rw_show_load_failed", {{"location", RW_Location}, {"error", AdErrorCodeName(error.code)}});
  // A waiting request is not answered here. DelayedVideo keeps polling and can still show an ad
  // that this retry brings in.
  ScheduleRetry(rewarded_);
}

void AdMediationHelper::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError& error, const AdInfo&) {
  Shown shown = DisplayFailed(rewarded_, error);
  LoadRewardedAd();
  Answer(shown.callback, false);
}

void AdMediationHelper::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
  Shown shown = Displayed(rewarded_);
  Send("rw_opened", {{"rewarded", "end"}, {"location", shown.location}});
  // A newer request that is still waiting keeps its location for its own events.
  if (!rewarded_.wait.running()) RW_Location.clear();
  // The caller first: an interstitial it asks for from its answer is not held back by this ad's cooldown.
  Answer(shown.callback, true);
  SetInterstitialCooldownTime();
}

void AdMediationHelper::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
  DebugLog::Log("Rewarded ad clicked");
}

void AdMediationHelper::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) {
  rewarded_.onScreen.clear();
  LoadRewardedAd();
}

// Sends analytics only. The caller's callback is answered in OnRewardedAdDisplayedEvent and does
// not depend on this event.
void AdMediationHelper::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
  Send("rw_closed", {{"rewarded", "end"}, {"location", RW_Location}});
}

void AdMediationHelper::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo& info) { TrackAdRevenue(info); }

// ---- banner

void AdMediationHelper::ShowBanner(const std::string& loc) {
  // Remembered for the later load and click events, which do not carry the game's own location.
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
    // The milestone's position doubles as the token's index, which is why the arrays are kept in
    // step.
    auto i = static_cast<std::size_t>(it - kTokenMilestones.begin());
    Get<IAttribution>().TrackEvent(isrewarded ? rewardedTokens[i] : interstitialTokens[i]);
  }
}

// Shared by interstitial, rewarded and banner revenue events. Only a negative amount is left out;
// a revenue of 0 is still reported.
void AdMediationHelper::TrackAdRevenue(const AdInfo& info) {
  if (info.revenue < 0) {
    // The service did not know the amount; a negative sum would corrupt the revenue totals.
    engine::Console::Warning("Ads: the revenue of an ad (" + info.adFormat + ") is unknown; not reported");
    return;
  }
  engine::services::AdRevenueRecord record;
  record.source = IAttribution::kAdRevenueSourceMediation;
  record.revenue = info.revenue;
  // The amount is passed on unconverted and labelled as US dollars.
  record.currency = "USD";
  record.networkName = info.networkName;
  record.adUnitId = info.adUnitIdentifier;
  record.placement = info.placement;
  Get<IAttribution>().TrackAdRevenue(record);
}
