/*
 * Turns taps on the two power-up buttons into a skip offer, a purchase offer or a use. A use runs
 * in a fixed order: the game or board applies it, the manager takes one from the count, then the
 * button's Normalize redraws from that shared count or starts the cooldown. The toggles dim and
 * block the buttons and remember what was asked.
 */
#include "race/powerups/power_ups_ui.h"

#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/shop/skip_cool_down_pop_up.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_manager.h"
#include "race/session/game_play.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"

namespace {
bool CooldownRegime() { return Configurations::Instance()->PowerUpCooldown; }
// A button that has not found its entry yet counts as owning none.
int CountOf(const PowerUpButton* b) { return b && b->powerInfo ? b->powerInfo->currentCount : 0; }
}  // namespace

void PowerUpsUI::Initialize(GamePlay* _gameplay, GameMode _gameMode) {
  gameplay = _gameplay;
  gameMode = _gameMode;
}

void PowerUpsUI::HintUsed() {
  HintPowerClicked.Invoke();
  PowerUpButton* button = hintPower.get();
  if (!button) return;
  // This comes before the search for a game, so a running cooldown offers the skip even when there
  // is no board.
  if (CooldownRegime() && button->cooldownTimer > 0) {
    ShowSkipCooldown(button);
    return;
  }
  GamePlay* game = gameplay.get();
  // The daily-challenge board is looked up only when no game was given, so at most one of the two
  // is set from here on.
  DailyChallengeGameplay* board = game ? nullptr : DailyChallengeGameplay::Existing();
  // Without a board to act on nothing is spent.
  if (!game && !board) {
    DebugLog::LogWarning("HintUsed : no game to use it on");
    return;
  }
  // A board with no word left to reveal (or one that has ended) takes no hint.
  if (board && !board->HintAvailable()) {
    DebugLog::LogWarning("HintUsed : no word left to reveal");
    return;
  }
  // The count gates a use only in the count regime. In the cooldown regime a count of 0 still
  // allows the use, and the spend below stays at 0.
  if (!CooldownRegime() && CountOf(button) <= 0) {
    if (!button->powerInfo) return;
    if (game)
      game->ShowBuyPowerUps(*button->powerInfo);
    else
      board->ShowBuyPowerUps(*button->powerInfo);
    return;
  }
  if (game)
    game->HintUsed();
  else
    board->HintPowerUp();
  PowerUpsManager::Instance()->UpdateCount("hintPower", -1);
  // Called after the spend: with one hint owned, the count is already 0 here, so the count regime
  // shows the price.
  button->Normalize(true);
}

void PowerUpsUI::BullsEyeUsed() {
  BullsEyePowerClicked.Invoke();
  PowerUpButton* button = bullsEyePower.get();
  if (!button) return;
  // The bull's-eye only acts on a game's board; without one nothing is spent.
  GamePlay* game = gameplay.get();
  if (!game) {
    DebugLog::LogWarning("BullsEyeUsed : no game to use it on");
    return;
  }
  if (CooldownRegime() && button->cooldownTimer > 0) {
    ShowSkipCooldown(button);
    return;
  }
  if (!CooldownRegime() && CountOf(button) <= 0) {
    if (button->powerInfo) game->ShowBuyPowerUps(*button->powerInfo);
    return;
  }
  game->BullsEyeUsed();
  PowerUpsManager::Instance()->UpdateCount("bullPower", -1);
  button->Normalize(true);
  // This must follow Normalize, which enables the button again when the count has reached 0. The
  // bull's-eye then stays blocked until something enables it, such as ToggleBullsEye(true).
  button->ToggleDisabled(false);
  bullsEyeEnabled = false;
}

void PowerUpsUI::UsePowerup(PowerUpType type) {
  if (type == PowerUpType::bullPower)
    BullsEyeUsed();
  else if (type == PowerUpType::hintPower)
    HintUsed();
}

void PowerUpsUI::UpdatePowerUps() {
  if (PowerUpButton* b = hintPower.get()) b->Normalize(false);
  if (PowerUpButton* b = bullsEyePower.get()) b->Normalize(false);
}

void PowerUpsUI::CheckPowerUpForTutorial() {
  PowerUpsManager* manager = PowerUpsManager::Instance();
  // The gift lives in memory only: 0 becomes 1 unstored, and using it brings the count back to 0,
  // which is then stored.
  for (PowerUpButton* b : {hintPower.get(), bullsEyePower.get()})
    if (b && CountOf(b) <= 0) manager->UpdateCount(b->key(), 1, false);
  // The buttons do not watch the counts, so they are redrawn once both gifts are in.
  UpdatePowerUps();
}

void PowerUpsUI::ToggleAllPowerUps(bool value) {
  ToggleHintPower(value);
  ToggleBullsEye(value);
}

void PowerUpsUI::ToggleBullsEye(bool value) {
  bullsEyeEnabled = value;
  if (PowerUpButton* b = bullsEyePower.get()) b->ToggleDisabled(value);
}

void PowerUpsUI::ToggleHintPower(bool value) {
  hintEnabled = value;
  if (PowerUpButton* b = hintPower.get()) b->ToggleDisabled(value);
}

void PowerUpsUI::ShowSkipCooldown(PowerUpButton* power) {
  SkipCoolDownPopUp* popup = skipCooldown.get();
  if (!popup) {
    DebugLog::LogWarning("ShowSkipCooldown : no skip-cooldown pop-up on this bar");
    return;
  }
  // The pop-up is made active before it is filled in for this button.
  popup->gameObject()->SetActive(true);
  popup->SetUI(power);
}
