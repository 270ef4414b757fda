#pragma once
// CameraController: the race camera rig. A race's set-up flies the camera from the intro spot to
// its racing spot in ten seconds (x, y, z and rotation each eased by its own curve) and then lets
// the race start; a skip puts it there at once. While racing the rig closes in on the local
// runner, `targetOffset` ahead along +x. The finish view is a 1.5 s move under the finish-view
// spot: where the rig stopped following for a finish, the environment's finish-line camera spot
// for a lost race.
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"

class CameraController : public engine::Component {
 public:
  static constexpr float kIntroSeconds = 10;
  static constexpr float kEndSeconds = 1.5f;

  engine::Ref<engine::Transform> cameraTransform;
  float smoothSpeed = 3;
  float targetOffset = 3;
  engine::Ref<engine::Transform> target;
  engine::Vector3 targetPosition;
  engine::Ref<engine::Transform> orgCamPositionTransform;
  engine::Vector3 endCamOrgLocalPosition;
  engine::Ref<engine::Transform> endCamPositionTransform;
  engine::Ref<engine::Transform> startCamPositionTransfrom;
  engine::AnimationCurve ZPosCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve YPosCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve XPosCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve rotationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::Vector3 orginalPosition;
  std::vector<engine::tween::Tween> playingTweens;
  engine::Ref<engine::Transform> tempTargetRef;
  // The x range of the local track, kept from the set-up; the follow step does not clamp to it.
  float ClampXStart = 0, ClampXEnd = 0;

  void Awake() override;
  // A new race: `trackStart` and `trackEnd` are the world positions of the local track's ends.
  void Initialize(engine::Transform* runner, engine::Vector3 trackStart = {}, engine::Vector3 trackEnd = {});
  void SkipStartAnimation();
  void MoveToEndPosition(bool completed);
  void LateUpdate() override;

  // The camera sits under the finish-view spot (the finish view has been asked for).
  bool atEndPosition() const;

 private:
  void IntroDone();
};
