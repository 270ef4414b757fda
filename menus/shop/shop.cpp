/*
 * Fills the shop screen when it is enabled and empties it when it is disabled, so the entries are
 * made anew from the game manager's catalogue at each opening. OnEnable starts Build as a routine;
 * OnDisable stops it and clears the two origin flags, so an origin has to be set again for each
 * opening. Those flags decide the location passed to the buy panel, the refresh done on closing
 * and the transform GetCoinsTarget returns. Items and dialogues are both made from named
 * templates, and a template without the expected component is logged and skipped.
 */
#include "menus/shop/shop.h"

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/shop/purchase_dialogue.h"
#include "menus/shop/shop_buy_options.h"
#include "menus/shop/shop_items.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"

namespace {

// Walks from the last child to the first, so the indexes still to visit stay valid even if a child
// leaves the list at once: three children are taken as 2, 1, 0.
void DestroyChildren(const engine::Ref<engine::GameObject>& parent) {
  engine::GameObject* go = parent.get();
  if (!go) return;
  engine::Transform* t = go->transform();
  for (int i = t->childCount() - 1; i >= 0; --i) engine::Destroy(t->GetChild(i)->gameObject());
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// The item of `T` made from `name` under `parent`; logged and null when the template lacks it.
template <class T>
T* Make(const std::string& name, const engine::Ref<engine::GameObject>& parent) {
  // A parent that is gone ends in the same log line and null result, as nothing is instantiated
  // without one.
  engine::GameObject* p = parent.get();
  engine::GameObject* go = p ? engine::Instantiate(name, p->transform()) : nullptr;
  T* item = go ? go->GetComponent<T>() : nullptr;
  if (!item) {
    DebugLog::LogError("Shop: no item from \"" + name + "\"");
    // The template was made but carries no T; it is removed so that no unfilled entry stays under
    // the parent.
    if (go) engine::Destroy(go);
  }
  return item;
}

GamePlayController* RunningGame() { return GamePlayController::Existing(); }

}  // namespace

void Shop::OnEnable() {
  IsShowingContent = true;
  ToggleWallet(true);
  const GameManager* gm = GameManager::Existing();
  // Without a catalogue the shop still opens, with the wallet but no items built.
  if (gm && gm->ShopDataFinal) StartRoutine(Build(*gm->ShopDataFinal));
}

void Shop::OnDisable() {
  DestroyChildren(chestContainer);
  DestroyChildren(coinContainer);
  DestroyChildren(powerContainer);
  // An Alert still waiting ends here and can no longer hide its label, so the label is hidden by
  // hand below.
  StopAllRoutines();
  if (ShopBuyOptions* panel = buyOptions.get()) panel->gameObject()->SetActive(false);
  if (engine::ui::Text* a = alert.get()) a->gameObject()->SetActive(false);
  // With both flags false the next opening counts as coming from the home screen, unless a setter
  // says otherwise.
  fromGameplay = false;
  fromDailyChallenge = false;
}

// The catalogue is taken by value: the copy lives in the routine's frame, so `coins` stays valid
// across the wait whatever becomes of the game manager's object.
engine::Routine Shop::Build(ShopData catalogue) {
  const auto& coins = catalogue.purchase_coins;
  // The offer is known only by its exact name. The first match fills the premiere item, and the
  // coin loop below passes over every entry of that name.
  auto noAds = std::find_if(coins.begin(), coins.end(), [](const CoinDetails& c) { return c.name == "No Ads"; });
  if (noAds != coins.end())
    if (ShopCoinItem* premiere = PremiereItem.get()) {
      premiere->gameObject()->SetActive(true);
      premiere->SetUI(*noAds);
    }
  if (Configurations::Instance()->PowerUpCooldown) {
    Show(powerUpTitle, false);
  } else {
    Show(powerUpTitle, true);
    if (!catalogue.purchase_power.empty()) {
      for (const PowerUpDetails& entry : catalogue.purchase_power)
        if (auto* item = Make<ShopPowerUpItem>(powerItem, powerContainer)) item->SetUI(entry, this);
      Show(powerContainer, true);
    }
  }
  if (!catalogue.bundles.empty()) {
    for (const ShopBundle& bundle : catalogue.bundles)
      if (auto* item = Make<ShopChestItem>(ChestItem, chestContainer)) {
        item->SetUI(bundle);
        // Switched off and on after SetUI, so what the item does on being enabled can run with its
        // entry already set.
        item->gameObject()->SetActive(false);
        item->gameObject()->SetActive(true);
      }
    Show(chestContainer, true);
  }
  if (!coins.empty()) {
    for (const CoinDetails& entry : coins) {
      if (entry.name == "No Ads") continue;
      if (auto* item = Make<ShopCoinItem>(CoinItem, coinContainer)) {
        item->SetUI(entry);
        item->gameObject()->SetActive(false);
        item->gameObject()->SetActive(true);
      }
    }
    Show(coinContainer, true);
  }
  // The fitter is restarted one frame later, once the new items exist in the content it measures.
  // A shop closed within that frame never gets here, as OnDisable stops the routine.
  co_await engine::NextFrame{};
  if (engine::ui::ContentSizeFitter* fitter = contentFitter.get()) {
    fitter->SetEnabled(false);
    fitter->SetEnabled(true);
  }
}

void Shop::SetFromGamePlay() {
  fromGameplay = true;
  fromDailyChallenge = false;
}

void Shop::SetFromDailyChallenge() {
  fromGameplay = false;
  fromDailyChallenge = true;
}

void Shop::ToggleWallet(bool on) { Show(wallet, on); }

void Shop::PurchaseItem(const PowerUpInfo& info) {
  ShopBuyOptions* panel = buyOptions.get();
  if (!panel) return;
  // Activated before UpdateUI: a panel that was off sets IsShowingContent in its OnEnable, and
  // UpdateUI then does not take it for one that is closing.
  panel->gameObject()->SetActive(true);
  // The mode can be None because the panel reads it only for InGameplay. A shop opened from the
  // daily challenge passes MainMenuStore, as only fromGameplay is tested.
  panel->UpdateUI(info, fromGameplay ? ShopLocation::InGameStore : ShopLocation::MainMenuStore, GameMode::None, false,
                  PowerUpType::none);
}

void Shop::OnCloseBtnClicked() {
  if (!IsShowingContent) return;  // closing already
  // The origin is refreshed before the content is hidden, since OnDisable clears the flags this
  // choice rests on. Any missing link in the chain just skips the refresh.
  if (fromGameplay) {
    GamePlayController* controller = RunningGame();
    GamePlay* game = controller ? controller->gameplay.get() : nullptr;
    if (PowerUpsUI* bar = game ? game->powerUps.get() : nullptr) bar->UpdatePowerUps();
  } else if (fromDailyChallenge) {
    if (DailyChallengeGameplay* board = DailyChallengeGameplay::Existing()) {
      if (PowerUpsUI* bar = board->powerUps.get()) bar->UpdatePowerUps();
      board->ContinueTimer();
    }
  } else if (GameManager* gm = GameManager::Existing()) {
    gm->UpdateHomeScreen(true, true, true);
  }
  HideContent(true, false);
}

// A race in singleplayer mode gives the single-player target; any other mode, or no controller at
// all, gives the multiplayer one. The result is null when the chosen reference is empty.
engine::Transform* Shop::GetCoinsTarget() const {
  if (!fromGameplay || fromDailyChallenge) return coinsSrcTarget.get();
  const GamePlayController* game = RunningGame();
  if (game && game->gameMode == GameMode::singleplayer) return coinsTarget_SinglePlayerGame.get();
  return coinsTarget_MultiplayerPlayerGame.get();
}

void Shop::ShowAlert(bool noCoins, const std::string& txt) {
  engine::ui::Text* label = alert.get();
  if (!label || !isActiveAndEnabled()) return;
  label->text = txt;
  label->color = noCoins ? engine::Color{1, 0.25f, 0.25f, 1} : engine::Color::white();
  label->gameObject()->SetActive(true);
  // The earlier alert's routine must go first, or it would hide the new text early: an alert shown
  // 1 second after another would vanish after 0.5 seconds instead of 1.5.
  if (alertRoutine_) StopRoutine(alertRoutine_);
  alertRoutine_ = StartRoutine(Alert(kAlertSeconds));
}

engine::Routine Shop::Alert(float seconds) {
  co_await engine::Seconds{seconds};
  if (engine::ui::Text* label = alert.get()) label->gameObject()->SetActive(false);
}

void Shop::ScrollToCoins() {
  if (engine::ui::ScrollRect* scroll = scrolRect.get()) scroll->SetNormalizedPosition({0, 0});
}

// Made without a parent, so a dialogue does not go away with the shop's items. The template can be
// defined here because it is private and used only by the methods below.
template <class Dialogue>
Dialogue* Shop::MakeDialogue(const char* name) {
  engine::GameObject* go = engine::Instantiate(name);
  Dialogue* dialogue = go ? go->GetComponent<Dialogue>() : nullptr;
  if (!dialogue) {
    DebugLog::LogError(std::string("Shop: no dialogue in \"") + name + "\"");
    if (go) engine::Destroy(go);
  }
  return dialogue;
}

void Shop::ShowPurchaseSuccessDialogue(const engine::services::StorePurchase& product) {
  if (auto* d = MakeDialogue<PurchaseDialogue>(kPurchaseDialogue)) d->SetPurchaseSuccess(product);
}

void Shop::ShowPurchaseSuccessDialogue(const CoinDetails& entry) {
  if (auto* d = MakeDialogue<PurchaseDialogue>(kPurchaseDialogue)) d->SetPurchaseSuccess(entry);
}

void Shop::ShowPurchaseFailedDialogue(const std::string& message) {
  if (auto* d = MakeDialogue<PurchaseDialogue>(kPurchaseDialogue)) d->SetPurchaseFailed(message);
}

void Shop::ShowPowerUpPurchaseDialogue(const PowerUpInfo& info, std::int32_t count) {
  if (auto* d = MakeDialogue<PowerPurchaseDialogue>(kPowerPurchaseDialogue)) d->UpdateUI(info, count);
}
