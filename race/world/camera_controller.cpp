/*
 * Moves two things in turn: the camera itself during the intro and the finish view, and the rig
 * that carries it while racing. `target` is the switch between them, as LateUpdate leaves the rig
 * alone while it is null. Initialize clears it and stores the runner in tempTargetRef, IntroDone
 * hands the runner over, and MoveToEndPosition clears it again.
 */
#include "race/world/camera_controller.h"

#include "race/session/game_play_controller.h"
#include "race/world/environment.h"
#include "race/world/tracks_manager.h"

void CameraController::Awake() {
  orginalPosition = transform()->position();
  if (const engine::Transform* end = endCamPositionTransform.get()) endCamOrgLocalPosition = end->localPosition();
}

void CameraController::Initialize(engine::Transform* runner, engine::Vector3 trackStart, engine::Vector3 trackEnd) {
  tempTargetRef = runner;
  target = nullptr;
  ClampXStart = trackStart.x;
  ClampXEnd = trackEnd.x;
  for (engine::tween::Tween& t : playingTweens) t.Kill(false);
  playingTweens.clear();
  // The rig goes back first, because the goal read below is a world position and the racing spot
  // may move with the rig.
  transform()->SetPosition(orginalPosition);
  engine::Transform* cam = cameraTransform.get();
  engine::Transform* racing = orgCamPositionTransform.get();
  if (!cam || !racing) {
    // A rig without its camera or racing spot has no intro to show.
    IntroDone();
    return;
  }
  // The finish-view moves are not listed in playingTweens, so one left from the last race is ended
  // through the camera itself.
  engine::tween::Kill(cam);
  if (const engine::Transform* start = startCamPositionTransfrom.get()) {
    cam->SetPosition(start->position());
    cam->SetEulerAngles(start->eulerAngles());
  }
  cam->SetParent(racing, true);
  const engine::Vector3 goal = racing->position();
  playingTweens.push_back(engine::tween::MoveX(cam, goal.x, kIntroSeconds).SetEase(XPosCurve));
  playingTweens.push_back(engine::tween::MoveY(cam, goal.y, kIntroSeconds).SetEase(YPosCurve));
  playingTweens.push_back(engine::tween::MoveZ(cam, goal.z, kIntroSeconds).SetEase(ZPosCurve));
  // All four tweens last equally long; this one alone carries the callback that ends the intro.
  playingTweens.push_back(engine::tween::LocalRotate(cam, engine::Quaternion::identity(), kIntroSeconds)
                              .SetEase(rotationCurve)
                              .OnComplete([this] { IntroDone(); }));
}

void CameraController::IntroDone() {
  target = tempTargetRef;
  if (GamePlayController* controller = GamePlayController::Existing()) controller->StartAnimationsDone();
}

void CameraController::SkipStartAnimation() {
  for (engine::tween::Tween& t : playingTweens) t.Kill(false);
  playingTweens.clear();
  IntroDone();
  if (engine::Transform* cam = cameraTransform.get()) {
    cam->SetLocalPosition(engine::Vector3::zero());
    cam->SetLocalRotation(engine::Quaternion::identity());
  }
}

void CameraController::MoveToEndPosition(bool completed) {
  target = nullptr;
  engine::Transform* end = endCamPositionTransform.get();
  engine::Transform* cam = cameraTransform.get();
  if (!end || !cam) return;
  // A lost race may have moved the spot to the finish line, so its place from Awake is restored
  // before each use.
  end->SetLocalPosition(endCamOrgLocalPosition);
  if (!completed) {
    const TracksManager* tracks = TracksManager::Existing();
    const Environment* environment = tracks ? tracks->currentEnvironment.get() : nullptr;
    if (const engine::Transform* spot = environment ? environment->finishLineCamPosition.get() : nullptr)
      end->SetPosition(spot->position());
  }
  engine::tween::Kill(cam);
  // The camera keeps its world pose under the new parent, so easing its local pose to zero glides
  // it onto the spot without a jump.
  cam->SetParent(end, true);
  engine::tween::LocalMove(cam, engine::Vector3::zero(), kEndSeconds);
  engine::tween::LocalRotate(cam, engine::Quaternion::identity(), kEndSeconds);
}

// True from the moment of reparenting, while the move is still running.
bool CameraController::atEndPosition() const {
  const engine::Transform* cam = cameraTransform.get();
  const engine::Transform* end = endCamPositionTransform.get();
  return cam && end && cam->parent() == end;
}

void CameraController::LateUpdate() {
  const engine::Transform* followed = target.get();
  if (!followed) return;
  const engine::Vector3 at = followed->position();
  const engine::Vector3 goal{at.x + targetOffset, at.y, at.z};
  // The share of the gap closed this frame: at speed 3 and 0.02 s it is 0.06, so a gap of 5 closes
  // by 0.3. A 0.5 s frame would give 1.5; the clamp makes the rig land on the goal instead of
  // passing it.
  const float t = engine::Mathf::Clamp01(smoothSpeed * engine::Time::deltaTime());
  engine::Transform* rig = transform();
  targetPosition = rig->position() + (goal - rig->position()) * t;
  rig->SetPosition(targetPosition);
}
