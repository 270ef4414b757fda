#pragma once
// GamePlayController: the entry point of one race or one endless game, on the game-play object the
// game manager instantiates per game (with the game logic, GamePlay, beside it). It prepares the
// race world, holds a race back until the camera intro has ended, records the player's replay,
// ends a level (once: later calls do nothing), restarts a failed tutorial race and tears a race
// down. Callers that may outlive the game reach it through `Existing()`, which never makes one.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "race/data/game_mode.h"
#include "race/data/level_data.h"
#include "shell/core/singleton.h"

namespace engine::render {
class Camera;
}
class CameraController;
class GamePlay;
class LoadingScreen;
class PlayerController;
class SinglePlayerEndScreen;

// One runner model drawn for a race.
struct RandomCharacter {
  int index = 0;
  bool taken = false;
};

class GamePlayController : public Singleton<GamePlayController> {
 public:
  engine::Ref<LoadingScreen> Loader;  // waiting overlay while a race result is submitted
  engine::Ref<GamePlay> gameplay;
  GameMode gameMode = GameMode::None;
  engine::Ref<SinglePlayerEndScreen> singlePlayerEndScreen;
  engine::Ref<PlayerController> myPlayer;
  engine::Ref<CameraController> camController;
  engine::Ref<engine::render::Camera> gameCam;  // the camera in the rig: tiles fly to the track through it
  bool IsTutorial = false;
  bool IsStartAnimationsDone = false;
  std::vector<RandomCharacter> usedCharacters;

  static constexpr int kRunnerModels = 8;
  static constexpr const char* kTorvelinTutorial = "Tutorial/Tutorial_Torvelin";

  void OnEnable() override;

  virtual void InitializeGameplay(GameMode _gameMode, LevelData& levelData, const std::string& LBID, bool _IsTutorial);
  // Draws one more model index in [0, length) not drawn yet; nothing when every one is drawn.
  void CreateRandomCharacterList(int length);
  void SetReference(PlayerController* _player, CameraController* _cam);
  void StartAnimationsDone() { IsStartAnimationsDone = true; }
  void SkipIntroAnimation();
  // Ends the level the first time it is called; later calls are logged and do nothing.
  void PlayerCompletedLevel(bool _completed, GameFailedReason failedReason = GameFailedReason::None);
  void GameFailed(GameFailedReason reason);
  void SinglePlayerGameEnded();
  virtual void StopGameplay();
  // Leaves the game as the result screen does: tear-down first, so nothing calls into it later.
  void RestartGame();
  void OnShopBtnClicked(bool showCoins = true);
  void UpdateLoadingDialogue(bool status);

  bool levelEnded() const { return levelEnded_; }

 private:
  engine::Routine WaitForIntro(LevelData level);
  engine::Routine RestartTutorial();

  bool levelEnded_ = false;
};
