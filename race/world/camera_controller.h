#pragma once
// CameraController: the race camera rig. Placeholder until the race world is built: the intro is
// a plain 10 s wait (no flight) that tells the race controller when it ends or is skipped; the
// finish view is only noted.
#include "engine/core/engine.h"

class CameraController : public engine::Component {
 public:
  static constexpr float kIntroSeconds = 10;

  engine::Ref<engine::Transform> target;
  bool atEndPosition = false;

  // A new race: the intro starts over.
  void Initialize(engine::Transform* runner);
  void SkipStartAnimation();
  void MoveToEndPosition(bool completed);

 private:
  engine::Routine Intro();
  void IntroDone();

  engine::Ref<engine::Transform> tempTargetRef;
  engine::RoutineHandle intro_;
};
