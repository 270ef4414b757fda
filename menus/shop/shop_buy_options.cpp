/*
 * Runs the panel that sells one power-up: UpdateUI loads it with the power-up, the location and
 * the mode, and the location decides which path the other methods take. Outside a game the
 * quantity buttons change `count`, and buying settles at once and turns the panel off. In a game,
 * buying starts InGamePurchase, which settles, waits, closes the panel and leaves the use to the
 * bar, while the ad path grants and uses one in its callback. UpdateUI has to come before the
 * rest, since prices are looked up by the key it stores.
 */
#include "menus/shop/shop_buy_options.h"

#include <cmath>
#include <limits>

#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/coins/reward_buttons.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/shop/shop.h"
#include "race/powerups/power_ups_manager.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"
#include "shell/services/cloud_services_helper.h"

using engine::services::AnalyticsParameter;
using reward_buttons::SetInteractable;
using reward_buttons::SetText;

namespace {

// The bar a power-up bought during a game is used on: the daily challenge's or the race's.
PowerUpsUI* BarFor(GameMode mode) {
  // Every mode but DailyChallenge, None included, is looked up in the race. Null means there is no
  // bar at the moment, and callers then leave the power-up unused in the stock.
  if (mode == GameMode::DailyChallenge) {
    DailyChallengeGameplay* board = DailyChallengeGameplay::Existing();
    return board ? board->powerUps.get() : nullptr;
  }
  GamePlayController* controller = GamePlayController::Existing();
  GamePlay* game = controller ? controller->gameplay.get() : nullptr;
  return game ? game->powerUps.get() : nullptr;
}

// Uses the power-up on the bar after `delay` (a routine of the bar, which outlives the panel).
engine::Routine UseLater(engine::Ref<PowerUpsUI> bar, PowerUpType type, float delay) {
  co_await engine::Seconds{delay};
  // The reference is resolved again after the wait, as the bar may have been destroyed in between.
  if (PowerUpsUI* b = bar.get()) b->UsePowerup(type);
}

std::int64_t CurrentGameId() {
  const GameManager* gm = GameManager::Existing();
  return gm ? gm->currentGameID : 0;
}

// `type` tells how it was paid for: "coin" comes with the coins spent, "rv" with a cost of 0.
void SendPurchased(std::int64_t cost, GameMode mode, const char* type, const std::string& name) {
  CloudServicesHelper::Instance()->SendEvent("powerup_purchased", {{"cost", cost},
                                                                   {"mode", GameManager::GameModeName(mode)},
                                                                   {"type", type},
                                                                   {"gameID", CurrentGameId()},
                                                                   {"name", name}});
}

}  // namespace

const char* ShopLocationName(ShopLocation location) {
  switch (location) {
    case ShopLocation::MainMenuStore: return "MainMenuStore";
    case ShopLocation::InGameStore: return "InGameStore";
    case ShopLocation::InGameplay: return "InGameplay";
    // Leaves the switch for the shared return, which also covers values outside the enum. With no
    // default case, a compiler can warn when a new location is not handled.
    case ShopLocation::None: break;
  }
  return "None";
}

void ShopBuyOptions::Awake() {
  TweenableScreen::Awake();
  // Kept once because UpdateUI appends the owned number to it each time; reading the label back
  // instead would pile the numbers up, turning "Owned 3" into "Owned 35".
  if (engine::ui::Text* label = inventoryCount.get()) originalText = label->text;
}

void ShopBuyOptions::OnEnable() { IsShowingContent = true; }

// 0 stands for "not for sale", also when there is no game manager; callers test for a price above
// 0.
int ShopBuyOptions::UnitPrice() const {
  const GameManager* gm = GameManager::Existing();
  return gm ? gm->GetPowerUpPrice(itemInfo.key) : 0;
}

void ShopBuyOptions::ShowQuantity() {
  SetText(addCountText, std::to_string(count));
  const int unit = UnitPrice();
  // Widened to 64 bits before multiplying, since `count` can go up to 2147483647. Three at 250
  // shows "750".
  SetText(priceText, unit > 0 ? std::to_string(std::int64_t{count} * unit) : kNotForSale);
}

void ShopBuyOptions::UpdateUI(const PowerUpInfo& info, ShopLocation _fromLocation, GameMode _gamemode,
                              bool /*IsRewardedVideoEnabled*/, PowerUpType /*_purchasingPower*/) {
  // Opened again while it was closing: it stays.
  if (!IsShowingContent) ShowContent();
  gameMode = _gamemode;
  // Stored before ShowQuantity and the buy button's check, as UnitPrice looks up itemInfo.key; in
  // the other order the previous power-up's price would show.
  itemInfo = info;
  fromLocation = _fromLocation;
  if (engine::ui::Image* image = icon.get()) image->SetSprite(info.iconSprite, image->textureSize);
  count = 1;
  ShowQuantity();
  // Never sold for nothing: a power-up the catalogue does not price cannot be bought.
  SetInteractable(buyBtn, UnitPrice() > 0);
  // The shop branch leaves the ad button and its timer alone: Update and the ad click both return
  // at once for any location but InGameplay.
  if (fromLocation != ShopLocation::InGameplay) {
    SetInteractable(decreaseBtn, false);
    SetInteractable(IncreaseBtn, true);
    PowerUpsManager* manager = PowerUpsManager::Existing();
    // The manager's own count is preferred; the count inside the passed info is only the fallback
    // when the manager or the entry is missing.
    const PowerUpInfo* owned = manager ? manager->GetPowerUpInfo(info.key) : nullptr;
    SetText(inventoryCount, originalText + std::to_string(owned ? owned->currentCount : info.currentCount));
    SetText(addCountText, "1");
    return;
  }
  // The panel is reused, and an in-game purchase leaves this button disabled, so it has to be
  // enabled again at each opening.
  SetInteractable(closeBtn, true);
  if (engine::GameObject* popup = notEnoughCoinsPopup.get()) popup->SetActive(false);
  const PowerUpsManager* manager = PowerUpsManager::Existing();
  // Read once per opening; from here the panel counts its own copy down in Update.
  const float cooldown = manager ? manager->resetTime : 0;
  if (cooldown > 0) {
    SetAdButton(false);
    timerRunning = true;
    timer = cooldown;
  } else {
    // Sent only when the ad is on offer at opening, not when a countdown ends later.
    CloudServicesHelper::Instance()->SendEvent("rw_offer_shown", {{"location", ShopLocationName(fromLocation)}});
    SetAdButton(true);
    SetText(RVadBtnText, "Get 1");
    timer = 0;
    timerRunning = false;
  }
}

void ShopBuyOptions::SetAdButton(bool available) {
  engine::ui::Button* button = getWithRVAdBtn.get();
  if (!button) return;
  button->interactable = available;
  if (auto* image = button->GetComponent<engine::ui::Image>())
    image->SetSprite(available ? RVadBtnNormalSprite : RVadBtnNotAvailableSprite, image->textureSize);
}

void ShopBuyOptions::Update() {
  if (fromLocation != ShopLocation::InGameplay || !timerRunning) return;
  timer -= engine::Time::deltaTime();
  // Rounded down and held at 0: 12.4 seconds left shows "12s", and a frame that takes the timer
  // from 0.3 to -0.2 gives "0s", replaced by the plain text below in the same frame.
  SetText(RVadBtnText, "Get 1 (" + std::to_string(static_cast<int>(std::floor(std::max(timer, 0.f)))) + "s)");
  if (timer > 0) return;
  timer = 0;
  timerRunning = false;
  SetAdButton(true);
  SetText(RVadBtnText, "Get 1");
}

void ShopBuyOptions::Increase() {
  // One more would overflow a signed integer, which is undefined behaviour.
  if (count == std::numeric_limits<std::int32_t>::max()) return;
  ++count;
  ShowQuantity();
  if (count > 1) SetInteractable(decreaseBtn, true);
}

void ShopBuyOptions::Decrease() {
  // The quantity never falls below 1, even if the button is pressed while it should be disabled.
  if (count - 1 <= 0) return;
  --count;
  ShowQuantity();
  if (count == 1) SetInteractable(decreaseBtn, false);
}

void ShopBuyOptions::OnBuyBtnClicked() {
  const int unit = UnitPrice();
  GameManager* gm = GameManager::Instance();
  // The price is read afresh at the click, so one that has gone since UpdateUI enabled the button
  // still stops the sale here.
  if (unit <= 0) {
    DebugLog::LogWarning("The shop has no price for " + itemInfo.key + "; it is not sold");
    gm->ShowFailedToLoadAd(kNotForSale);
    return;
  }
  const std::int64_t amount = std::int64_t{count} * unit;
  CurrencyManager* wallet = CurrencyManager::Instance();
  if (fromLocation == ShopLocation::InGameplay) {
    if (wallet->coins < amount) {
      gm->ShowFailedToLoadAd(kNotEnoughCoins);
      const bool challenge = gameMode == GameMode::DailyChallenge;
      // The first two arguments are opposites: false, true from the daily challenge and true,
      // false from a race. The panel itself is not closed.
      gm->ShowShop(!challenge, challenge, false);
      return;
    }
    // The panel stays visible while InGamePurchase waits; with the buttons live, a second click
    // would pay again and the ad could be started on top. The next UpdateUI sets them anew.
    SetInteractable(buyBtn, false);
    SetInteractable(closeBtn, false);
    SetInteractable(getWithRVAdBtn, false);
    StartRoutine(InGamePurchase(amount));
    return;
  }
  // May be null; the sale then goes through without a dialogue.
  Shop* shop = gm->shop.get();
  if (wallet->coins < amount) {
    CloudServicesHelper::Instance()->SendEvent("No_coins", {{"location", "powerup_store"}});
    if (shop) shop->ShowPurchaseFailedDialogue(kNoMoneyMessage);
    return;
  }
  // The count first: the coins' store writes both at once.
  PowerUpsManager::Instance()->UpdateCount(itemInfo.key, count, true);
  wallet->ReduceCoins(static_cast<int>(amount), true);
  if (shop) shop->ShowPowerUpPurchaseDialogue(itemInfo, count);
  // Turned off directly, not through OnCloseBtnClicked. The object still exists, so its fields can
  // be read for the events below.
  gameObject()->SetActive(false);
  // Read after the coins were reduced, so both the event and the user property carry what is left:
  // 1000 coins less 750 gives "250".
  const std::string balance = std::to_string(wallet->coins);
  CloudServicesHelper::Instance()->SendEvent("store_item_purchase", {{"type", "powerup"},
                                                                     {"item", itemInfo.itemName},
                                                                     {"count", std::int64_t{count}},
                                                                     {"location", ShopLocationName(fromLocation)},
                                                                     {"wallet_balance", balance}});
  engine::services::Get<engine::services::IAnalytics>().SetUserProperty("wallet_balance", balance);
  engine::services::Get<engine::services::IAttribution>().TrackEvent(kPurchaseToken);
}

// Stock and coins are settled before the first wait. If the routine is stopped during it, only the
// automatic use is lost and the power-up stays in the stock.
engine::Routine ShopBuyOptions::InGamePurchase(std::int64_t total) {
  reward_buttons::FlyCoins(buyBtnSrcTransform.get(), coinsTargetTransform.get());
  PowerUpsManager::Instance()->UpdateCount(itemInfo.key, count, true);
  CurrencyManager::Instance()->ReduceCoins(static_cast<int>(total), true);
  SendPurchased(total, gameMode, "coin", itemInfo.itemName);
  co_await engine::Seconds{kUseDelay};
  // Type and bar are taken while the panel is still open and passed on by value, so the bar's
  // routine needs nothing from the panel. The use comes 2 + 0.25 seconds after the click.
  const PowerUpType type = itemInfo.powerUpType;
  engine::Ref<PowerUpsUI> bar = BarFor(gameMode);
  OnCloseBtnClicked();
  // The panel goes away meanwhile: the bar waits the last moment and uses it.
  if (PowerUpsUI* b = bar.get(); b && b->isActiveAndEnabled()) b->StartRoutine(UseLater(bar, type, kCloseToUse));
}

void ShopBuyOptions::OnGetOneWithRVAdClicked() {
  // A further click is ignored until the callback has answered, so one ad request runs at a time
  // for this panel.
  if (fromLocation != ShopLocation::InGameplay || adPending_) return;
  adPending_ = true;
  GameManager::Instance()->UpdateLoadingDialogue(true);
  // The answer may come after the panel is gone or shows another power-up. The callback therefore
  // holds a reference it can test, and its own copies of the power-up and mode.
  engine::Ref<ShopBuyOptions> self(this);
  const PowerUpInfo info = itemInfo;
  const GameMode mode = gameMode;
  AdMediationHelper::Instance()->CheckRewarded(kRewardedLocation, [self, info, mode](bool success) {
    // Cleared before the result is looked at; if a failed ad left it set, the button would ignore
    // every later click.
    if (ShopBuyOptions* panel = self.get()) panel->adPending_ = false;
    GameManager* gm = GameManager::Existing();
    if (gm) gm->UpdateLoadingDialogue(false);
    if (!success) {
      if (gm) gm->ShowFailedToLoadAd("");
      return;
    }
    // Granted whether or not the panel still exists, and before UsePowerup, so the bar has one in
    // stock to use.
    PowerUpsManager::Instance()->UpdateCount(info.key, 1, true);
    SendPurchased(0, mode, "rv", info.itemName);
    if (PowerUpsUI* bar = BarFor(mode)) bar->UsePowerup(info.powerUpType);
    if (ShopBuyOptions* panel = self.get()) panel->OnCloseBtnClicked();
  });
}

void ShopBuyOptions::OnCloseBtnClicked() {
  // Also keeps a second call during the closing from starting the challenge's timer twice.
  if (!gameObject()->activeInHierarchy() || !IsShowingContent) return;  // closed, or closing
  HideContent(true, false);
  // The daily challenge's clock is started again however the panel was closed: by the player,
  // after a purchase or after an ad.
  if (fromLocation == ShopLocation::InGameplay && gameMode == GameMode::DailyChallenge)
    if (DailyChallengeGameplay* board = DailyChallengeGameplay::Existing()) board->startTimer();
}
