#pragma once
// PowerUpsUI: the power-up bar of a game. Placeholder until the bar is built: it keeps the game it
// serves and whether each button may be used.
#include "engine/core/engine.h"
#include "race/data/game_mode.h"

class GamePlay;

class PowerUpsUI : public engine::Component {
 public:
  engine::Ref<GamePlay> gameplay;
  GameMode gameMode = GameMode::None;
  bool hintEnabled = true;
  bool bullsEyeEnabled = true;

  void Initialize(GamePlay* _gameplay, GameMode _gameMode);
  void ToggleAllPowerUps(bool value);
  void ToggleBullsEye(bool value);
  void ToggleHintPower(bool value);
};
