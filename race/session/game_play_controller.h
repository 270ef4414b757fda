#pragma once
// GamePlayController: the entry point of one race or one endless game, on the game-play object the
// game manager instantiates per game. Only what the game manager and the pause screen call exists
// so far: it keeps what it was started with. The race world, the game logic and the tear-down come
// with the play session.
#include <string>

#include "engine/core/engine.h"
#include "race/data/game_mode.h"
#include "race/data/level_data.h"
#include "shell/core/singleton.h"

class GamePlayController : public Singleton<GamePlayController> {
 public:
  GameMode gameMode = GameMode::None;
  bool IsTutorial = false;

  // Placeholder: starts the game. For now it only keeps the mode, the tutorial flag, the match id
  // and a copy of the level.
  virtual void InitializeGameplay(GameMode _gameMode, LevelData& levelData, const std::string& LBID, bool _IsTutorial);
  // Placeholder: tears a race down (replays, tracks, bots).
  virtual void StopGameplay();

  // What InitializeGameplay was given, until the session keeps it its own way.
  const LevelData& startedLevel() const { return startedLevel_; }
  const std::string& startedMatchId() const { return startedMatchId_; }

 private:
  LevelData startedLevel_;
  std::string startedMatchId_;
};
