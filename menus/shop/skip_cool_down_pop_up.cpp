#include "menus/shop/skip_cool_down_pop_up.h"

#include <cmath>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/shop/shop.h"
#include "menus/shop/shop_buy_options.h"
#include "race/powerups/power_up_button.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/session/timer.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"

namespace {

GamePlay* LiveGame() {
  GamePlayController* controller = GamePlayController::Existing();
  return controller ? controller->gameplay.get() : nullptr;
}

std::string WholeSeconds(float seconds) {
  return std::to_string(static_cast<long long>(std::floor(std::max(seconds, 0.f)))) + "s";
}

}  // namespace

void SkipCoolDownPopUp::SetUI(PowerUpButton* button) {
  const GamePlay* game = LiveGame();
  if (!game || !game->IsTutorial) {
    // Part of the game screen from now on: drawn and hit in its order.
    if (auto* raycaster = GetComponent<engine::ui::GraphicRaycaster>()) engine::Destroy(raycaster);
    if (auto* canvas = GetComponent<engine::ui::Canvas>()) engine::Destroy(canvas);
  }
  powerUp = button;
  // The race clock only in a race.
  if (engine::ui::Text* clock = GameTimer.get()) clock->gameObject()->SetActive(game && game->gameMode == GameMode::multiplayer);
  destroyTimer = button ? button->cooldownTimer : 0;
  const PowerUpInfo* info = button ? button->powerInfo : nullptr;
  if (engine::ui::Image* image = mainIcon.get(); image && info) image->SetSprite(info->iconSprite, image->textureSize);
  const GameManager* gm = GameManager::Existing();
  cost = gm && info ? gm->GetPowerUpPrice(info->key) : 0;
  // Never for nothing: without a shop price the cooldown cannot be skipped.
  if (engine::ui::Text* label = costText.get()) label->text = cost > 0 ? std::to_string(cost) : ShopBuyOptions::kNotForSale;
  if (engine::ui::Button* skip = skipButton.get()) skip->interactable = cost > 0;
  if (engine::ui::Text* label = timerText.get()) label->text = WholeSeconds(destroyTimer);
}

void SkipCoolDownPopUp::Update() {
  const GamePlay* game = LiveGame();
  const bool race = game && game->gameMode == GameMode::multiplayer;
  // Outside a race the offer lapses the frame after its countdown reached 0.
  if (!race && destroyTimer == 0) return Lapse();
  if (destroyTimer > 0) {
    destroyTimer -= engine::Time::deltaTime();
    if (destroyTimer <= 0) destroyTimer = 0;
  }
  if (engine::ui::Text* label = timerText.get()) label->text = WholeSeconds(destroyTimer);
  if (race)
    if (engine::ui::Text* clock = GameTimer.get())
      if (const Timer* raceTimer = game->timer.get()) clock->text = WholeSeconds(raceTimer->_timer);
  if (race && destroyTimer == 0) Lapse();
}

void SkipCoolDownPopUp::Lapse() {
  destroyTimer = -0.5f;
  OnCloseBtnClicked();
}

void SkipCoolDownPopUp::OnSkipBtnClicked() {
  if (cost <= 0) {
    DebugLog::LogWarning("The shop has no price for this power-up; its cooldown is not skipped");
    return;
  }
  CurrencyManager* wallet = CurrencyManager::Instance();
  if (wallet->coins < cost) {
    // The countdown goes on behind the shop, which returns to the board it was opened over.
    const bool challenge = !LiveGame() && DailyChallengeGameplay::Existing();
    GameManager::Instance()->ShowShop(!challenge, challenge, false);
    return;
  }
  wallet->ReduceCoins(cost, true);
  if (PowerUpButton* button = powerUp.get()) button->SkipCooldown();
  OnCloseBtnClicked();
}

void SkipCoolDownPopUp::OnCloseBtnClicked() {
  const GameManager* gm = GameManager::Existing();
  if (Shop* shop = gm ? gm->shop.get() : nullptr; shop && shop->gameObject()->activeInHierarchy())
    shop->OnCloseBtnClicked();
  gameObject()->SetActive(false);
}
