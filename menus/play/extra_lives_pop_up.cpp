/*
 * Drives the offer through destroyTimer: above 0 it counts, exactly 0 is the lapse, and -0.5 means
 * idle. OnEnable arms it and starts the pulse, Update lowers it, refreshes the labels and declines
 * on the lapse, and OnDisable ends the pulse.
 */
#include "menus/play/extra_lives_pop_up.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui/graphic.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/session/timer.h"

namespace {

GamePlay* LiveGame() {
  GamePlayController* controller = GamePlayController::Existing();
  return controller ? controller->gameplay.get() : nullptr;
}

std::string WholeSeconds(float seconds, const char* suffix) {
  char text[48];
  // Rounds down, so 9.7 shows as 9; adding 0.0 turns a negative zero into 0, which would otherwise
  // print as -0.
  std::snprintf(text, sizeof text, "%.0f%s", static_cast<double>(std::floor(seconds)) + 0.0, suffix);
  return text;
}

}  // namespace

void ExtraLivesPopUp::OnEnable() {
  destroyTimer = kOfferSeconds;
  if (engine::ui::Text* label = timerText.get()) {
    blinkTween = engine::tween::Scale(label->transform(), 1.6f, 0.5f);
    blinkTween.SetLoops(-1, engine::tween::LoopType::Yoyo);
  }
  if (engine::ui::Text* price = buyBtnText.get())
    if (const GamePlay* game = LiveGame()) price->text = std::to_string(game->GetExtraLifeCost());
}

void ExtraLivesPopUp::Update() {
  GamePlay* game = LiveGame();
  // A rewarded ad plays over the dialog for longer than its countdown may have left: the ad's
  // answer decides, or a watched ad would earn nothing.
  const bool waitingForAd = game && game->rewardedAdPending();
  if (destroyTimer > 0 && !waitingForAd) {
    destroyTimer -= engine::Time::deltaTime();
    // The equality test below relies on this clamp to exactly 0.
    if (destroyTimer <= 0) destroyTimer = 0;
  }
  if (engine::ui::Text* label = timerText.get()) label->text = WholeSeconds(destroyTimer < 0 ? 0 : destroyTimer, "");
  if (game && game->gameMode == GameMode::multiplayer)
    if (engine::ui::Text* clock = GameTimer.get())
      if (const Timer* raceTimer = game->timer.get()) clock->text = WholeSeconds(raceTimer->_timer, "s");
  if (destroyTimer != 0) return;
  // Leaves 0 before the game is told, so one lapse declines once.
  destroyTimer = -0.5f;
  StopAllRoutines();
  if (game) game->ExtraLifeSkipped();
}

void ExtraLivesPopUp::OnDisable() {
  blinkTween.Kill();
  // The pulse may stop at any size; the next one must start from 1.
  if (engine::ui::Text* label = timerText.get()) label->transform()->SetLocalScale({1, 1, 1});
}
