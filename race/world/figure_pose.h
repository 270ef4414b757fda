#pragma once
// The moving figures of the race world, posed procedurally each frame: a runner by the state of
// its animator (a running stride whose pace is the run state's clip, a breathing idle with its
// side and bored variants, the finish, the victory jump, the dance, the defeat slump, the walk of
// a turn), a spectator by the cheer its place drew ("anim_0" jumps and claps, "anim_1" waves,
// "anim_2" pumps both arms). Joints move towards their pose with a short easing, so one state
// flows into the next. A runner faces where it goes while it moves, the race's way at the start
// and the camera once its race is done; a spectator faces the tracks.
//
// The figure's parts are the template's: a turning root (feet at its origin, facing its +z), the
// hips under it (the body bobs and leans there) with the head and the arms' and legs' joints
// (their limbs hang along -y).
#include "engine/core/engine.h"

namespace engine {
class Animator;
}

struct FigureParts {
  engine::Ref<engine::Transform> figure, hips, head, armLeft, armRight, legLeft, legRight;
};

// One pose of the joints: angles in degrees about the figure's own axes.
struct FigureJoints {
  float bob = 0;       // hips' height above their rest, units
  float lean = 0;      // hips forward (about x)
  float roll = 0;      // hips sideways (about z)
  float headPitch = 0;  // head down
  float headYaw = 0;
  float armLeft = 0, armRight = 0;      // forward swing (about x); 180: straight up
  float armLeftOut = 0, armRightOut = 0;  // out to the side (about z)
  float legLeft = 0, legRight = 0;      // forward swing (about x)
};

class FigurePose : public engine::Component {
 public:
  FigureParts parts;
  float hipsHeight = 0.85f;  // the hips' rest height above the feet
  float easing = 14;         // joints close this share of the way a second (exponentially)
  float turnSpeed = 360;     // degrees a second the figure turns at most

  void LateUpdate() override;

  // The joints it is moving towards, and where the figure should face (a world direction; zero:
  // keep facing as it does). `seconds` runs on the scaled clock.
  virtual FigureJoints Target(float seconds, engine::Vector3& face) = 0;

  const FigureJoints& joints() const { return now_; }

 private:
  void Apply();
  FigureJoints now_;
  float yaw_ = 0;  // the figure's world heading, degrees
  bool placed_ = false;
  float seconds_ = 0;
};

class PlayerController;

// On a runner model, beside its animator.
class RunnerPose : public FigurePose {
 public:
  FigureJoints Target(float seconds, engine::Vector3& face) override;

 private:
  engine::Vector3 last_;
  bool seen_ = false;
};

// On a spectator model, under its NPCController's place.
class SpectatorPose : public FigurePose {
 public:
  FigureJoints Target(float seconds, engine::Vector3& face) override;
  float tracksZ = 3;  // the tracks' middle, across (world z)
};
