#include "race/world/camera_controller.h"

#include "race/session/game_play_controller.h"

void CameraController::Initialize(engine::Transform* runner) {
  tempTargetRef = runner;
  target = nullptr;
  atEndPosition = false;
  if (intro_) StopRoutine(intro_);
  intro_ = StartRoutine(Intro());
}

engine::Routine CameraController::Intro() {
  co_await engine::Seconds{kIntroSeconds};
  intro_ = {};
  IntroDone();
}

void CameraController::SkipStartAnimation() {
  if (intro_) StopRoutine(intro_);
  intro_ = {};
  IntroDone();
}

void CameraController::IntroDone() {
  target = tempTargetRef.get();
  if (GamePlayController* controller = GamePlayController::Existing()) controller->StartAnimationsDone();
}

void CameraController::MoveToEndPosition(bool) {
  target = nullptr;
  atEndPosition = true;
}
