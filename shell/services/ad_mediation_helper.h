#pragma once
// AdMediationHelper: the one front to the ads mediation service. It owns the interstitial, rewarded
// and banner units, starts the service, loads and reloads ads with a back-off, paces interstitials
// (no-ads flag, cooldown, level delay), counts impressions for analytics and attribution, and
// reports ad revenue. Every step goes to analytics through CloudServicesHelper::SendEvent.
//
// A request that carries a callback is answered exactly once: true when its ad is displayed,
// false when it is turned down, when its ad fails to display, when no ad is ready in time, or
// when a newer request of the same kind takes over its wait (answered once that newer request is
// in place, so a caller that asks again from its answer takes over in turn).
//
// The SDK key, the unit ids and the attribution tokens are build settings ("ads_sdk_key",
// "ads_interstitial_unit_id", "ads_rewarded_unit_id", "ads_banner_unit_id",
// "attribution_token_ad_imp_rw_N" / "_is_N" for N = 1, 3, 5, 10); none of them is logged.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "shell/core/mono_singleton.h"

class AdMediationHelper : public Tessil::Common::Utility::MonoSingleton<AdMediationHelper> {
 public:
  using Callback = std::function<void(bool)>;

  // Locations where the level delay does not apply.
  static constexpr std::array<const char*, 5> kLevelDelayExempt = {"torvelin_interval", "DCresult_claim",
                                                                   "TorvelinResult_claim", "Pause_Home", "DC_Gameplay"};
  // Seconds before the next load after `attempt` consecutive failures: 2, 4, ... 64 at most.
  static float RetryDelaySeconds(int attempt);

  // ---- interstitials
  void ShowInterstitial(const std::string& Location, Callback InterstitialCompleteStatus = nullptr);
  // One more race has ended (completed or failed).
  void LevelComplete();
  // The race result screen closed after an interstitial was shown over it.
  void ResetLevelDelay();
  void SetInterstitialCooldownTime();
  void LoadInterstitial();
  void ShowReadyInterstitial();

  // ---- rewarded ads
  void CheckRewarded(const std::string& location, Callback RewardedCompleteStatus);
  void LoadRewardedAd();

  // ---- banner
  void ShowBanner(const std::string& loc);
  void HideBanner();
  float GetBannerHeight() const;

  // ---- impressions and revenue
  void increaseAndSendEvent(bool isrewarded);
  void TrackAdRevenue(const engine::services::AdInfo& info);

  // ---- state, read by tests and the game
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool interstitialTimerRunning = false;
  float interstitialTimer = 0;
  int interstitialLevelDelay = 0;
  Callback rewardedCompleted;
  std::string RW_Location = "init";
  std::string _location = "Init";
  Callback InterstitialCompleted;
  std::string bnLoc = "auto";

  void Awake() override;
  void Update() override;

 private:
  // A shown ad's request, waiting for the service to say whether it was displayed. The service
  // answers shows in the order they were made.
  struct Shown {
    std::string location;
    Callback callback;
  };

  // What the interstitial and the rewarded unit share: their request state (the public fields
  // above, by reference), their wait and reload routines and their shown ads.
  struct FullscreenUnit {
    FullscreenUnit(engine::services::AdFormat format_, float waitStep_, const std::string& id_, int& retryAttempt_,
                   std::string& location_, Callback& pending_)
        : format(format_), waitStep(waitStep_), id(id_), retryAttempt(retryAttempt_), location(location_),
          pending(pending_) {}
    bool rewarded() const { return format == engine::services::AdFormat::Rewarded; }
    const char* kind() const { return rewarded() ? "rewarded ad" : "interstitial"; }  // in log lines
    engine::services::AdFormat format;
    float waitStep;  // seconds between two looks during the wait
    const std::string& id;
    int& retryAttempt;
    std::string& location;
    Callback& pending;
    engine::RoutineHandle wait;
    engine::RoutineHandle retry;
    std::deque<Shown> shown;
    std::string onScreen;  // location of the displayed ad, until it is closed
  };

  // The handlers of one unit's events.
  struct FullscreenHandlers {
    void (AdMediationHelper::*loaded)(const std::string&, const engine::services::AdInfo&);
    void (AdMediationHelper::*loadFailed)(const std::string&, const engine::services::AdError&);
    void (AdMediationHelper::*displayFailed)(const std::string&, const engine::services::AdError&,
                                             const engine::services::AdInfo&);
    void (AdMediationHelper::*displayed)(const std::string&, const engine::services::AdInfo&);
    void (AdMediationHelper::*hidden)(const std::string&, const engine::services::AdInfo&);
    void (AdMediationHelper::*clicked)(const std::string&, const engine::services::AdInfo&);
    void (AdMediationHelper::*revenuePaid)(const std::string&, const engine::services::AdInfo&);
  };

  // A handler that hears only the events of its own unit.
  template <class... A>
  auto ForUnit(const std::string& unit, void (AdMediationHelper::*handler)(const std::string&, A...)) {
    return [this, &unit, handler](const std::string& id, A... args) {
      if (id == unit) (this->*handler)(id, args...);
    };
  }
  void Subscribe(engine::services::FullscreenAdEvents& events, const FullscreenUnit& unit,
                 const FullscreenHandlers& handlers);
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  bool IsReady(const FullscreenUnit& unit) const;
  void Load(FullscreenUnit& unit);
  // Looks for a loaded ad every `waitStep` seconds, six times, then gives the request up.
  engine::Routine DelayedVideo(FullscreenUnit& unit);
  void ShowAfterWait(FullscreenUnit& unit);
  void GiveUpWait(FullscreenUnit& unit);
  engine::Routine RetryLoad(float seconds, FullscreenUnit& unit);
  // One more failed load: the next one after the back-off (one pending per unit).
  void ScheduleRetry(FullscreenUnit& unit);
  void LoadSucceeded(FullscreenUnit& unit);
  void CancelInterstitial(const std::string& reason);
  // A newer request takes over: the waiting one's wait ends, and its callback is handed back to
  // be answered false once the newer request is in place.
  Callback DropWaiting(FullscreenUnit& unit);
  void ShowReady(FullscreenUnit& unit);
  void ShowReadyRewarded();
  // The request of the shown ad the service now answers for; the latest request's location when none.
  Shown TakeShown(FullscreenUnit& unit);
  // Takes the failed ad's request and says so in the log.
  Shown DisplayFailed(FullscreenUnit& unit, const engine::services::AdError& error);
  // Takes the displayed ad's request; its location stays for the ad's clicks.
  Shown Displayed(FullscreenUnit& unit);
  static void Answer(Callback& callback, bool result);
  void Send(const std::string& name, const std::vector<engine::services::AnalyticsParameter>& parameters);

  // interstitial handlers
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const engine::services::AdError& error);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const engine::services::AdError& error,
                                        const engine::services::AdInfo& info);
  void InterstitialAdDisplayed(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnAdClickedEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  // rewarded handlers
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const engine::services::AdError& error);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const engine::services::AdError& error,
                                        const engine::services::AdInfo& info);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::services::AdReward& reward,
                                       const engine::services::AdInfo& info);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  // banner handlers
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const engine::services::AdError& error);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnBannerAdExpandedEvent(const std::string& adUnitId, const engine::services::AdInfo& info);
  void OnBannerAdCollapsedEvent(const std::string& adUnitId, const engine::services::AdInfo& info);

  // Build settings, read when the component is created.
  std::string AdSdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string bannerAdUnitId;
  std::array<std::string, 4> rewardedTokens;      // impressions 1, 3, 5, 10
  std::array<std::string, 4> interstitialTokens;

  bool unitsReady_ = false;
  FullscreenUnit interstitial_{engine::services::AdFormat::Interstitial, 0.5f, InterstitialAdUnitId, interstitialRetryAttempt, _location,
                               InterstitialCompleted};
  FullscreenUnit rewarded_{engine::services::AdFormat::Rewarded, 1.f, RewardedAdUnitId, rewardedRetryAttempt, RW_Location,
                           rewardedCompleted};
};
