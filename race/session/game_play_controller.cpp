#include "race/session/game_play_controller.h"

void GamePlayController::InitializeGameplay(GameMode _gameMode, LevelData& levelData, const std::string& LBID,
                                            bool _IsTutorial) {
  startedLevel_ = levelData;
  startedMatchId_ = LBID;
  IsTutorial = _IsTutorial;
  gameMode = _gameMode;
}

void GamePlayController::StopGameplay() {}
