#pragma once
// Ads mediation: interstitial, rewarded and banner ad units, each named by its ad-unit id.
// Every answer comes as an event on the main thread; a front subscribes once at start-up.
//
//   auto& ads = Get<IAdsMediation>();
//   ads.sdkInitialized.Add(this, [this] { ... });
//   ads.SetSdkKey(key);  // a build setting of the caller
//   ads.InitializeSdk();
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/services/local_answers.h"

namespace engine::services {

enum class AdFormat { Interstitial, Rewarded, Banner };

enum class AdErrorCode { Unspecified, NoFill, NetworkError, NotInitialized, AdNotReady, AdAlreadyShowing };
// The code's name as it goes into reports: "NoFill", "NetworkError", ...
const char* AdErrorCodeName(AdErrorCode code);

struct AdError {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

// What the service knows of the ad that was served.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER", "REWARDED", "BANNER"
  std::string networkName;
  std::string placement;  // as given to the show call; empty for banners
  double revenue = 0;  // in USD; -1 when unknown
};

struct AdReward {
  std::string label;
  int amount = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

using AdEvent = Event<const std::string& /*adUnitId*/, const AdInfo&>;
using AdFailedEvent = Event<const std::string& /*adUnitId*/, const AdError&>;

struct FullscreenAdEvents {
  AdEvent loaded;
  AdFailedEvent loadFailed;
  Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
  AdEvent displayed;
  AdEvent hidden;  // closed by the player
  AdEvent clicked;
  AdEvent revenuePaid;
};

struct RewardedAdEvents : FullscreenAdEvents {
  Event<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
};

struct BannerAdEvents {
  AdEvent loaded;  // also after each refresh
  AdFailedEvent loadFailed;
  AdEvent clicked;
  AdEvent revenuePaid;
  AdEvent expanded;
  AdEvent collapsed;
};

class IAdsMediation : public Service {
 public:
  static std::unique_ptr<IAdsMediation> CreateDefault(World& w);

  Event<> sdkInitialized;
  FullscreenAdEvents interstitial;
  RewardedAdEvents rewarded;
  BannerAdEvents banner;

  // The key is a build setting of the caller; the service never logs it.
  virtual void SetSdkKey(const std::string& key) = 0;
  // Raises sdkInitialized once the service is ready; a second call does nothing.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "") = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "") = 0;

  // The service loads a created banner by itself, and again at each refresh.
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  // Height of an adaptive banner for a width in points; -1: the width of the screen.
  virtual float GetAdaptiveBannerHeight(float width = -1) const = 0;
};

// How the local service simulates a network. Read from the build settings ("app.json"):
//   "ads_local_fill": 0.8 (probability that a load fills) or true/false
//   "ads_local_latency": seconds a load (and the start-up) takes
//   "ads_local_show_seconds": how long a fullscreen ad shows before it is closed
//   "ads_local_banner_refresh_seconds": 0 turns refreshing off
//   "ads_local_banner_height", "ads_local_revenue"
struct LocalAdsSettings {
  double fill = 1.0;
  double latency = 0.5;
  double showSeconds = 5.0;
  double bannerRefreshSeconds = 30.0;
  float bannerHeight = 50.f;
  double revenue = 0.002;
  std::string networkName = "Local";
  AdReward reward{"reward", 1};
  static LocalAdsSettings FromConfig(World& w);
};

// Fault plan "ads": fail makes every load (interstitial, rewarded, banner) fail with NetworkError,
// late adds the plan's delay to the start-up and every load, never answers neither.
// Showing: displayed and revenue paid on the next frame, then after showSeconds on the unscaled
// clock (reward received, for rewarded ads) and hidden.
class LocalAdsMediation : public IAdsMediation {
 public:
  static constexpr const char* kServiceName = "ads";
  explicit LocalAdsMediation(World& w);

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized_; }
  void LoadInterstitial(const std::string& adUnitId) override { Load(AdFormat::Interstitial, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const override { return Ready(AdFormat::Interstitial, adUnitId); }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "") override {
    Show(AdFormat::Interstitial, adUnitId, placement);
  }
  void LoadRewardedAd(const std::string& adUnitId) override { Load(AdFormat::Rewarded, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) const override { return Ready(AdFormat::Rewarded, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "") override {
    Show(AdFormat::Rewarded, adUnitId, placement);
  }
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  float GetAdaptiveBannerHeight(float width = -1) const override;

  // ---- for tests
  LocalAdsSettings& settings() { return settings_; }
  void SetPlan(FaultPlan plan) { plan_ = std::move(plan); }
  bool SdkKeyIs(const std::string& key) const { return !sdkKey_.empty() && sdkKey_ == key; }
  // The player taps the fullscreen ad that is showing, or a banner.
  void ClickShowing();
  void ClickBanner(const std::string& adUnitId);
  bool showing() const { return showing_.has_value(); }

  struct BannerState {
    BannerPosition position = BannerPosition::BottomCenter;
    bool visible = false;
    bool loaded = false;
    Color background = Color::clear();
    std::map<std::string, std::string> extras;
  };
  const BannerState* bannerState(const std::string& adUnitId) const;

  struct Call {
    std::string op;  // "initialize", "load", "show", "create_banner", "show_banner", "hide_banner"
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    double at = 0;  // unscaled time of the call
  };
  // The newest kJournalLength calls.
  const std::vector<Call>& journal() const { return journal_; }
  // How many calls of `op` for this format were made in the whole run.
  int Count(const std::string& op, AdFormat format) const;

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    State state = State::Idle;
    AdInfo info;
  };
  struct Banner {
    BannerState state;
    AdInfo info;
    bool impressionPaid = false;
  };
  using Units = std::map<std::string, Unit>;
  Units& UnitsOf(AdFormat f) { return f == AdFormat::Rewarded ? rewardedUnits_ : interstitialUnits_; }
  const Units& UnitsOf(AdFormat f) const { return f == AdFormat::Rewarded ? rewardedUnits_ : interstitialUnits_; }
  FullscreenAdEvents& EventsOf(AdFormat f) { return f == AdFormat::Rewarded ? static_cast<FullscreenAdEvents&>(rewarded) : interstitial; }
  void Record(std::string op, AdFormat f, const std::string& id, const std::string& placement = "");
  void Load(AdFormat f, const std::string& id);
  bool Ready(AdFormat f, const std::string& id) const;
  void Show(AdFormat f, const std::string& id, const std::string& placement);
  void LoadBanner(const std::string& id);
  void PayBannerImpression(const std::string& id);
  bool Fills();
  AdInfo MakeInfo(AdFormat f, const std::string& id);

  LocalAnswers later_;
  FaultPlan plan_;
  LocalAdsSettings settings_;
  std::mt19937 random_;  // its own source, so ad fill does not shift the game's draws
  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  Units interstitialUnits_;
  Units rewardedUnits_;
  std::map<std::string, Banner> banners_;
  std::optional<std::pair<AdFormat, std::string>> showing_;
  std::vector<Call> journal_;
  std::map<std::pair<std::string, AdFormat>, int> counts_;
};

}  // namespace engine::services
