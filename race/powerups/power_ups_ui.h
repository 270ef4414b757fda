#pragma once
// PowerUpsUI: the power-up bar of a race, an endless game or the daily-challenge board (which
// passes no game logic). A tap raises its event first, then offers to skip a running cooldown
// (cooldown regime) or to buy one when none is owned (count regime), or uses the power-up: the
// game applies it and the bar spends one from the count (never below 0).
#include "engine/core/engine.h"
#include "race/data/game_mode.h"
#include "race/powerups/power_up_info.h"

class GamePlay;
class PowerUpButton;
class SkipCoolDownPopUp;

class PowerUpsUI : public engine::Component {
 public:
  engine::Ref<GamePlay> gameplay;  // none on the daily-challenge board
  GameMode gameMode = GameMode::None;
  engine::Ref<PowerUpButton> hintPower;
  engine::Ref<PowerUpButton> bullsEyePower;
  engine::Ref<SkipCoolDownPopUp> skipCooldown;
  engine::Event<> HintPowerClicked;
  engine::Event<> BullsEyePowerClicked;
  // What the last toggles asked for, kept also when a button is missing.
  bool hintEnabled = true;
  bool bullsEyeEnabled = true;

  void Initialize(GamePlay* _gameplay, GameMode _gameMode);
  void HintUsed();
  void BullsEyeUsed();
  // Uses a power-up right after it was bought during a game; other kinds do nothing.
  void UsePowerup(PowerUpType type);
  void UpdatePowerUps();
  // The tutorial race: one free, unstored use of each power-up the player has none of.
  void CheckPowerUpForTutorial();
  void ToggleAllPowerUps(bool value);
  void ToggleBullsEye(bool value);
  void ToggleHintPower(bool value);
  void ShowSkipCooldown(PowerUpButton* power);
};
