#include "race/powerups/power_ups_ui.h"

#include "race/session/game_play.h"

void PowerUpsUI::Initialize(GamePlay* _gameplay, GameMode _gameMode) {
  gameplay = _gameplay;
  gameMode = _gameMode;
}

void PowerUpsUI::ToggleAllPowerUps(bool value) {
  hintEnabled = value;
  bullsEyeEnabled = value;
}

void PowerUpsUI::ToggleBullsEye(bool value) { bullsEyeEnabled = value; }

void PowerUpsUI::ToggleHintPower(bool value) { hintEnabled = value; }
