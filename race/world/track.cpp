/*
 * Sets up one lane of a race and turns words into blocks and movement. Initialize builds a fresh
 * runner and, for the local player, hooks up the camera. MoveCharacter counts the letters and lays
 * the blocks at once, then a delayed routine passes the distance to the runner, which calls back
 * SetBotScore on its last move and PlayerCompleted on arrival. ResetTrack clears the block count
 * and hides the track until it is set up again.
 */
#include "race/world/track.h"

#include "race/bots/bot.h"
#include "race/data/letters.h"
#include "race/session/game_play_controller.h"
#include "race/world/block.h"
#include "race/world/camera_controller.h"
#include "race/world/environment_manager.h"
#include "race/world/player_controller.h"
#include "race/world/tracks_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"

std::string Track::DrawModel() const {
  std::size_t index = 0;
  if (GamePlayController* controller = GamePlayController::Existing())
    for (RandomCharacter& drawn : controller->usedCharacters)
      if (!drawn.taken) {
        // Marking the entry keeps two tracks from drawing the same one. An index that is negative
        // or past the model list falls back to model 0.
        drawn.taken = true;
        index = drawn.index >= 0 ? static_cast<std::size_t>(drawn.index) : 0;
        break;
      }
  if (index >= playerCharacters.size()) index = 0;
  return playerCharacters.empty() ? std::string() : playerCharacters[index];
}

void Track::Initialize(int trackLength, bool myPlayer, engine::Transform* endSpot) {
  totalTrackLength = trackLength;
  if (!blocksGenerator) blocksGenerator = GetComponent<BlocksGenerator>();
  // Setting up a track again must not leave two runners on it.
  if (PlayerController* old = character.get()) engine::DestroyImmediate(old->gameObject());
  character = nullptr;
  engine::GameObject* runner = engine::Instantiate(kRunnerTemplate, transform());
  PlayerController* controller = runner ? runner->GetComponent<PlayerController>() : nullptr;
  if (!controller) {
    DebugLog::LogError(std::string("No runner in \"") + kRunnerTemplate + "\"");
    if (runner) engine::Destroy(runner);
  } else {
    character = controller;
    // Placed before its Initialize, which takes the current position as the first target.
    runner->transform()->SetPosition(startPoint ? startPoint->position() : transform()->position());
  }
  const float blockLength = blocksGenerator ? blocksGenerator->SingleBlockLength() : 1.f;
  const std::string model = DrawModel();
  if (controller) controller->Initialize(myPlayer, blockLength, model, endSpot, this);
  IsMyPlayer = myPlayer;

  const GameManager* gm = GameManager::Existing();
  const bool city = gm && gm->envType == EnvironmentManager::EnvironmentType::city;
  if (Block* start = startBlock.get()) {
    start->gameObject()->SetActive(!city);
    if (!city && myPlayer) start->SetBlockColor(true);
  }
  if (!myPlayer) return;
  CameraController* rig = engine::FindObjectOfType<CameraController>();
  if (rig && controller) {
    const engine::Vector3 start = controller->transform()->position();
    // The span runs from the start to the finish: 20 blocks of 1.5 end 30 units further along x.
    rig->Initialize(controller->transform(), start,
                    start + engine::Vector3::right() * (blockLength * static_cast<float>(trackLength)));
  }
  if (GamePlayController* race = GamePlayController::Existing()) race->SetReference(controller, rig);
}

void Track::MoveCharacter(const std::string& word, bool lastWord) {
  // A word that reaches a track after its race was reset (a bot's word due in the same frame)
  // would otherwise be counted in the next race, which then never finishes.
  if (!gameObject()->activeInHierarchy()) {
    DebugLog::LogWarning("A word for a track outside a race: dropped");
    return;
  }
  const int count = static_cast<int>(letters::Count(word));
  // Counted at once, ahead of the runner, so IsPlayerCompleted can be true while it still has to
  // run.
  blocksCovered += count;
  if (BlocksGenerator* generator = blocksGenerator.get()) generator->GenerateNewBlocks(word, IsMyPlayer);
  StartRoutine(MoveLater(count, lastWord));
}

engine::Routine Track::MoveLater(int count, bool lastWord) {
  co_await engine::Seconds{kMoveDelay};
  if (PlayerController* runner = character.get())
    runner->MoveBlocks(count, lastWord, totalTrackLength == blocksCovered);
}

void Track::SetBotScore() {
  // The runner gets its last move kMoveDelay after the word, so that wait is taken off: 42.5
  // becomes 42.
  if (Bot* driver = bot.get()) totalTimeTaken = driver->PlayerCompleted() - kMoveDelay;
}

void Track::PlayerCompleted() {
  gameEnded = true;
  const GamePlayController* race = GamePlayController::Existing();
  // A tutorial race marks its end but reports nothing to the tracks manager.
  if (race && race->IsTutorial) return;
  TracksManager::Instance()->CallOnPlayerGameEnded(this, false, static_cast<bool>(bot), totalTimeTaken);
}

void Track::ResetTrack() {
  gameEnded = false;
  IsMyPlayer = false;
  blocksCovered = 0;
  if (PlayerController* runner = character.get()) engine::Destroy(runner->gameObject());
  character = nullptr;
  if (BlocksGenerator* generator = blocksGenerator.get()) generator->RemoveAllBlocks();
  gameObject()->SetActive(false);
}
