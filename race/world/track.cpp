#include "race/world/track.h"

#include "race/data/letters.h"
#include "race/session/game_play_controller.h"
#include "race/world/camera_controller.h"
#include "race/world/player_controller.h"

void Track::Initialize(int trackLength, bool myPlayer) {
  totalTrackLength = trackLength;
  blocksCovered = 0;
  IsMyPlayer = myPlayer;
  if (!blocksGenerator) blocksGenerator = gameObject()->AddComponent<BlocksGenerator>();
  if (PlayerController* old = character.get()) engine::Destroy(old->gameObject());
  character = world().CreateObject("PlayerCharacter", transform())->AddComponent<PlayerController>();
  if (!myPlayer) return;
  CameraController* rig = engine::FindObjectOfType<CameraController>();
  if (rig) rig->Initialize(character->transform());
  if (GamePlayController* controller = GamePlayController::Existing()) controller->SetReference(character.get(), rig);
}

void Track::MoveCharacter(const std::string& word, bool lastWord) {
  blocksCovered += static_cast<int>(letters::Count(word));
  StartRoutine(MoveLater(lastWord));
}

engine::Routine Track::MoveLater(bool) {
  co_await engine::Seconds{0.5f};
  if (!IsMyPlayer || !character || blocksCovered != totalTrackLength) co_return;
  if (GamePlayController* controller = GamePlayController::Existing())
    controller->PlayerCompletedLevel(true, GameFailedReason::None);
}
