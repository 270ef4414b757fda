/*
 * Simulates an ads service inside the process, answering initialise, load and show requests later
 * through scheduled events. Interstitial and rewarded units go from idle to loading, ready,
 * showing and back to idle, and only one of them shows at a time across both formats. Banners load
 * after they are created and then keep rescheduling their own refresh. The fault plan and the
 * local settings decide delays, failures and how often an ad is found. Initialisation must have
 * finished before a load can succeed.
 */
#include "engine/services/ads.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/journal.h"
#include "engine/core/world.h"
#include "engine/platform/app_config.h"

namespace engine::services {

const char* AdErrorCodeName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::NetworkError:
      return "NetworkError";
    case AdErrorCode::NotInitialized:
      return "NotInitialized";
    case AdErrorCode::AdNotReady:
      return "AdNotReady";
    case AdErrorCode::AdAlreadyShowing:
      return "AdAlreadyShowing";
    default:
      return "Unspecified";
  }
}

namespace {
const char* FormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    default:
      return "BANNER";
  }
}
}  // namespace

LocalAdsSettings LocalAdsSettings::FromConfig(World& w) {
  auto& c = ExtensionOf<AppConfig>(w);
  LocalAdsSettings s;
  // The fill may be a number or a boolean: the boolean reading becomes the number's default, as 1
  // or 0. Without the Has check, a missing key would turn into 1 instead of leaving the setting's
  // own default.
  if (c.Has("ads_local_fill")) s.fill = std::clamp(c.GetDouble("ads_local_fill", c.GetBool("ads_local_fill", true) ? 1.0 : 0.0), 0.0, 1.0);
  s.latency = std::max(0.0, c.GetDouble("ads_local_latency", s.latency));
  s.showSeconds = std::max(0.0, c.GetDouble("ads_local_show_seconds", s.showSeconds));
  s.bannerRefreshSeconds = std::max(0.0, c.GetDouble("ads_local_banner_refresh_seconds", s.bannerRefreshSeconds));
  s.bannerHeight = static_cast<float>(c.GetDouble("ads_local_banner_height", s.bannerHeight));
  s.revenue = c.GetDouble("ads_local_revenue", s.revenue);
  return s;
}

std::unique_ptr<IAdsMediation> IAdsMediation::CreateDefault(World& w) { return std::make_unique<LocalAdsMediation>(w); }

// The random numbers start from the world's seed, so the same run of calls draws the same fills.
LocalAdsMediation::LocalAdsMediation(World& w)
    : later_(w),
      plan_(ExtensionOf<ServiceHub>(w).PlanFor(kServiceName)),
      settings_(LocalAdsSettings::FromConfig(w)),
      random_(w.options().seed) {}

void LocalAdsMediation::Record(std::string op, AdFormat f, const std::string& id, const std::string& placement) {
  // Counted before the next line moves `op` away.
  ++counts_[{op, f}];
  AppendToJournal(journal_, Call{std::move(op), f, id, placement, later_.now()});
}

int LocalAdsMediation::Count(const std::string& op, AdFormat format) const {
  // Uses find, so asking about an operation that never happened adds no entry.
  auto it = counts_.find({op, format});
  return it == counts_.end() ? 0 : it->second;
}

// Draws a random number only for a fill strictly between 0 and 1; at 0.3 about three loads in ten
// find an ad.
bool LocalAdsMediation::Fills() {
  if (settings_.fill >= 1) return true;
  if (settings_.fill <= 0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.fill;
}

AdInfo LocalAdsMediation::MakeInfo(AdFormat f, const std::string& id) {
  AdInfo info;
  info.adUnitIdentifier = id;
  info.adFormat = FormatName(f);
  info.networkName = settings_.networkName;
  info.revenue = settings_.revenue;
  return info;
}

void LocalAdsMediation::InitializeSdk() {
  // Filed under Interstitial, so Count must be asked with that format. Repeated calls are recorded
  // too, although only the first does anything.
  Record("initialize", AdFormat::Interstitial, "");
  if (initializing_ || initialized_) return;
  initializing_ = true;
  if (sdkKey_.empty()) Console::Warning("Ads: no SDK key is set; the local service starts anyway");
  auto delay = LocalAnswers::Delay(plan_, settings_.latency);
  // No delay means no answer ever comes: sdkInitialized doesn't fire, and initializing_ stays set,
  // so calling again changes nothing.
  if (!delay) return;
  later_.After(*delay, [this] {
    initialized_ = true;
    sdkInitialized.Invoke();
  });
}

// ---- interstitial and rewarded

void LocalAdsMediation::Load(AdFormat f, const std::string& id) {
  Record("load", f, id);
  // Creates the unit, idle, the first time its id is used.
  Unit& u = UnitsOf(f)[id];
  if (u.state != State::Idle) return;  // already loading, loaded or showing
  if (!initialized_) {
    // The failure is scheduled, not raised here, so the caller's Load returns before its handler
    // runs. The unit stays idle and can be loaded again.
    later_.After(0, [this, f, id] {
      EventsOf(f).loadFailed.Invoke(id, AdError{AdErrorCode::NotInitialized, "the ads service is not initialised"});
    });
    return;
  }
  u.state = State::Loading;
  auto delay = LocalAnswers::Delay(plan_, settings_.latency);
  if (!delay) return;  // stays loading: later loads are ignored too
  later_.After(*delay, [this, f, id] {
    Unit& unit = UnitsOf(f)[id];
    // Only a unit still waiting takes the answer.
    if (unit.state != State::Loading) return;
    if (plan_.mode == FaultPlan::Mode::Fail) {
      // The state is set before the event in each branch, so a handler sees the outcome and can,
      // after a failure, start a new load straight away.
      unit.state = State::Idle;
      EventsOf(f).loadFailed.Invoke(id, AdError{AdErrorCode::NetworkError, plan_.error});
    } else if (Fills()) {
      unit.state = State::Ready;
      unit.info = MakeInfo(f, id);
      // A copy, so handlers that change the unit don't alter the info being passed to the rest.
      AdInfo info = unit.info;
      EventsOf(f).loaded.Invoke(id, info);
    } else {
      unit.state = State::Idle;
      EventsOf(f).loadFailed.Invoke(id, AdError{AdErrorCode::NoFill, "no ad to show"});
    }
  });
}

bool LocalAdsMediation::Ready(AdFormat f, const std::string& id) const {
  auto& units = UnitsOf(f);
  auto it = units.find(id);
  return it != units.end() && it->second.state == State::Ready;
}

void LocalAdsMediation::Show(AdFormat f, const std::string& id, const std::string& placement) {
  Record("show", f, id, placement);
  Unit& u = UnitsOf(f)[id];
  // A showing ad blocks every other unit, whatever its format, and that reason is reported ahead
  // of a missing load.
  if (showing_ || u.state != State::Ready) {
    AdError err = showing_ ? AdError{AdErrorCode::AdAlreadyShowing, "another ad is showing"}
                           : AdError{AdErrorCode::AdNotReady, "no ad is loaded"};
    AdInfo info = u.info;
    // A unit that was never loaded has blank info, so the id is filled in for the handler.
    if (info.adUnitIdentifier.empty()) info.adUnitIdentifier = id;
    later_.After(0, [this, f, id, err, info] { EventsOf(f).displayFailed.Invoke(id, err, info); });
    return;
  }
  u.state = State::Showing;
  u.info.placement = placement;
  // Taken at once, before the displayed event, so a second Show in the same frame is refused.
  showing_ = std::make_pair(f, id);
  // One copy serves all the events of this showing, placement included, even if the unit is loaded
  // again meanwhile.
  AdInfo info = u.info;
  later_.After(0, [this, f, id, info] {
    EventsOf(f).displayed.Invoke(id, info);
    EventsOf(f).revenuePaid.Invoke(id, info);
  });
  later_.After(settings_.showSeconds, [this, f, id, info] {
    // The reward comes before hidden, so a handler for hidden already knows whether it was earned.
    if (f == AdFormat::Rewarded) rewarded.rewardReceived.Invoke(id, settings_.reward, info);
    // Idle before the event, so a handler can load the next ad at once.
    UnitsOf(f)[id].state = State::Idle;
    showing_.reset();
    EventsOf(f).hidden.Invoke(id, info);
  });
}

void LocalAdsMediation::ClickShowing() {
  if (!showing_) return;
  // Copied out, so the pair stays valid if a handler causes showing_ to be reset.
  auto [f, id] = *showing_;
  AdInfo info = UnitsOf(f)[id].info;
  EventsOf(f).clicked.Invoke(id, info);
}

// ---- banner

void LocalAdsMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  Record("create_banner", AdFormat::Banner, adUnitId);
  if (banners_.count(adUnitId)) {
    Console::Warning("Ads: banner " + adUnitId + " exists already");
    return;
  }
  // The entry exists from here on, so the banner can be shown, hidden or styled before its first
  // ad arrives.
  banners_[adUnitId].state.position = position;
  if (!initialized_) {
    later_.After(0, [this, adUnitId] {
      banner.loadFailed.Invoke(adUnitId, AdError{AdErrorCode::NotInitialized, "the ads service is not initialised"});
    });
    return;
  }
  auto delay = LocalAnswers::Delay(plan_, settings_.latency);
  if (delay) later_.After(*delay, [this, adUnitId] { LoadBanner(adUnitId); });
}

// Runs for the first load and for each refresh. A failed refresh leaves the previous ad loaded.
void LocalAdsMediation::LoadBanner(const std::string& id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  Banner& b = it->second;
  if (plan_.mode == FaultPlan::Mode::Fail) {
    banner.loadFailed.Invoke(id, AdError{AdErrorCode::NetworkError, plan_.error});
  } else if (Fills()) {
    b.state.loaded = true;
    b.info = MakeInfo(AdFormat::Banner, id);
    // Each new ad earns its own impression, so the flag starts over with every fill.
    b.impressionPaid = false;
    AdInfo info = b.info;
    banner.loaded.Invoke(id, info);
    // A banner already on screen pays now; a hidden one pays when ShowBanner is called.
    if (b.state.visible) PayBannerImpression(id);
  } else {
    banner.loadFailed.Invoke(id, AdError{AdErrorCode::NoFill, "no ad to show"});
  }
  // The next refresh is planned after failures too. Zero turns refreshing off, and a plan that
  // gives no delay ends the chain.
  if (settings_.bannerRefreshSeconds <= 0) return;
  auto delay = LocalAnswers::Delay(plan_, settings_.bannerRefreshSeconds);
  if (delay) later_.After(*delay, [this, id] { LoadBanner(id); });
}

void LocalAdsMediation::PayBannerImpression(const std::string& id) {
  Banner& b = banners_[id];
  // Pays at most once per loaded ad, so hiding and showing the same one again adds no revenue.
  if (!b.state.loaded || b.impressionPaid) return;
  b.impressionPaid = true;
  AdInfo info = b.info;
  banner.revenuePaid.Invoke(id, info);
}

void LocalAdsMediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    Console::Warning("Ads: no banner " + adUnitId);
    return;
  }
  it->second.state.extras[key] = value;
}

void LocalAdsMediation::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    Console::Warning("Ads: no banner " + adUnitId);
    return;
  }
  it->second.state.background = color;
}

void LocalAdsMediation::ShowBanner(const std::string& adUnitId) {
  Record("show_banner", AdFormat::Banner, adUnitId);
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    Console::Warning("Ads: no banner " + adUnitId + " to show");
    return;
  }
  // Set even before an ad is loaded; LoadBanner reads it to pay on arrival.
  it->second.state.visible = true;
  PayBannerImpression(adUnitId);
}

void LocalAdsMediation::HideBanner(const std::string& adUnitId) {
  Record("hide_banner", AdFormat::Banner, adUnitId);
  auto it = banners_.find(adUnitId);
  // An unknown banner is ignored without a warning, unlike in ShowBanner, though the call is still
  // recorded.
  if (it != banners_.end()) it->second.state.visible = false;
}

float LocalAdsMediation::GetAdaptiveBannerHeight(float /*width*/) const { return settings_.bannerHeight; }

void LocalAdsMediation::ClickBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  // A click counts only on a banner that is both loaded and visible.
  if (it == banners_.end() || !it->second.state.loaded || !it->second.state.visible) return;
  AdInfo info = it->second.info;
  banner.clicked.Invoke(adUnitId, info);
}

// Null for an unknown banner; otherwise it points at the live state, which later calls change.
const LocalAdsMediation::BannerState* LocalAdsMediation::bannerState(const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  return it == banners_.end() ? nullptr : &it->second.state;
}

}  // namespace engine::services
