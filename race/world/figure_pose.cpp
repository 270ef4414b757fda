/*
 * Poses jointed figures by calculation, without animation clips. Each frame FigurePose::LateUpdate
 * asks Target for the wanted joint angles and a facing direction, eases the kept pose towards
 * them, and Apply writes the result to the transforms. RunnerPose works its target out from the
 * animator's state and the runner's movement, SpectatorPose from the cheer named by its
 * NPCController. Targets may jump from one frame to the next, because the easing smooths the
 * change.
 */
#include "race/world/figure_pose.h"

#include <cmath>
#include <string>

#include "engine/media/animator.h"
#include "engine/render/camera.h"
#include "race/world/npc_controller.h"
#include "race/world/player_controller.h"

using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
constexpr float kTwoPi = 2 * Mathf::PI;

// The result lies in 0 to 1 for negative input too: -0.25 gives 0.75.
float Frac(float v) { return v - std::floor(v); }

// Signs that turn a hanging limb's end forward (+z) and to the figure's right (+x).
float ForwardSign() {
  // Measured from the engine's own rotation: a vector pointing down is turned by 90 degrees, and
  // where it ends decides the sign. It is worked out once and kept.
  static const float s = (Quaternion::Euler(90, 0, 0) * Vector3{0, -1, 0}).z > 0 ? 1.f : -1.f;
  return s;
}
float RightSign() {
  static const float s = (Quaternion::Euler(0, 0, 90) * Vector3{0, -1, 0}).x > 0 ? 1.f : -1.f;
  return s;
}
// A limb swung `forward` degrees and out to the side `out` degrees (`side` -1 left, 1 right).
Quaternion Limb(float forward, float out, float side) {
  // The right-hand rotation applies first: the limb swings forward, then the swung limb tilts
  // sideways.
  return Quaternion::Euler(0, 0, out * side * RightSign()) * Quaternion::Euler(forward * ForwardSign(), 0, 0);
}

// The shorter way round, between -180 and 180: from 350 to 10 the difference is -340, which
// becomes 20.
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

std::uint32_t Hash(Vector3 p) {
  // Positions are rounded to sixteenths, so tiny differences mostly give the same hash: 1.0 and
  // 1.03 both become 16. The signed step keeps negative coordinates well defined when they turn
  // unsigned.
  const auto q = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 16))); };
  return (q(p.x) * 73856093u) ^ (q(p.y) * 19349663u) ^ (q(p.z) * 83492791u);
}

// A parameter's value, when the controller declares it (an undeclared one is refused loudly).
float FloatOf(const engine::Animator& a, const char* name) {
  const auto& c = a.runtimeAnimatorController;
  return c && c->parameters.contains(name) ? a.GetFloat(name) : 0.f;
}
int IntOf(const engine::Animator& a, const char* name) {
  const auto& c = a.runtimeAnimatorController;
  return c && c->parameters.contains(name) ? a.GetInteger(name) : 0;
}

// `side` runs from -1 to 1 and `bored` from 0 to 1. At full boredom the arms reach 173 degrees, a
// stretch overhead, with the head tipped back.
FigureJoints Idle(float seconds, float side, float bored) {
  FigureJoints j;
  const float breath = std::sin(kTwoPi * seconds / 2.2f);
  j.bob = 0.012f * breath + 0.03f * bored;
  j.armLeftOut = j.armRightOut = 7 + 2 * breath + 18 * bored;
  j.armLeft = j.armRight = 3 + 170 * bored;
  j.headYaw = 30 * side;
  j.roll = 5 * side;
  j.headPitch = -15 * bored;
  return j;
}
}  // namespace

void FigurePose::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  seconds_ += dt;
  Vector3 face;
  const FigureJoints target = Target(seconds_, face);
  // The exponential makes the easing independent of frame rate: two half-length frames close as
  // much of the gap as one whole frame. With an easing of 10, 0.1 s closes about 63 percent. The
  // first frame takes the target whole, so a figure does not unfold from a zero pose.
  const float k = placed_ ? 1 - std::exp(-easing * dt) : 1.f;
  auto ease = [k](float& now, float to) { now += (to - now) * k; };
  ease(now_.bob, target.bob);
  ease(now_.lean, target.lean);
  ease(now_.roll, target.roll);
  ease(now_.headPitch, target.headPitch);
  ease(now_.headYaw, target.headYaw);
  ease(now_.armLeft, target.armLeft);
  ease(now_.armRight, target.armRight);
  ease(now_.armLeftOut, target.armLeftOut);
  ease(now_.armRightOut, target.armRightOut);
  ease(now_.legLeft, target.legLeft);
  ease(now_.legRight, target.legRight);
  face.y = 0;
  // With no direction to face, the figure keeps its present yaw.
  if (face.sqrMagnitude() > 1e-8f) {
    // Yaw counts from +z towards +x: facing +z is 0, facing +x is 90.
    const float wanted = std::atan2(face.x, face.z) * Mathf::Rad2Deg;
    const float step = turnSpeed * dt;
    const float d = DeltaAngle(yaw_, wanted);
    // Turning runs at a constant rate, unlike the joints, and lands exactly once within a step.
    // From 170 to -170 in steps of 5 the yaw goes 175, 180, 185, then takes -170, the last 5
    // degrees away.
    yaw_ = !placed_ || std::fabs(d) <= step ? wanted : yaw_ + (d > 0 ? step : -step);
  }
  placed_ = true;
  Apply();
}

void FigurePose::Apply() {
  // Facing is set in world space, so a turned parent does not change it; the joints below are
  // local to their parents.
  if (engine::Transform* f = parts.figure.get()) f->SetRotation(Quaternion::Euler(0, yaw_, 0));
  if (engine::Transform* h = parts.hips.get()) {
    h->SetLocalPosition({0, hipsHeight + now_.bob, 0});
    // Lean takes the opposite sign to a limb because the body rises from the hips while a limb
    // hangs down. The head pitch is flipped for the same reason: positive bows the head, negative
    // lifts it.
    h->SetLocalRotation(Quaternion::Euler(0, 0, now_.roll * RightSign()) * Quaternion::Euler(now_.lean * ForwardSign() * -1, 0, 0));
  }
  if (engine::Transform* h = parts.head.get())
    h->SetLocalRotation(Quaternion::Euler(0, now_.headYaw, 0) * Quaternion::Euler(now_.headPitch * -ForwardSign(), 0, 0));
  if (engine::Transform* a = parts.armLeft.get()) a->SetLocalRotation(Limb(now_.armLeft, now_.armLeftOut, -1));
  if (engine::Transform* a = parts.armRight.get()) a->SetLocalRotation(Limb(now_.armRight, now_.armRightOut, 1));
  if (engine::Transform* l = parts.legLeft.get()) l->SetLocalRotation(Limb(now_.legLeft, 0, -1));
  if (engine::Transform* l = parts.legRight.get()) l->SetLocalRotation(Limb(now_.legRight, 0, 1));
}

FigureJoints RunnerPose::Target(float seconds, Vector3& face) {
  const auto* anim = GetComponent<engine::Animator>();
  const engine::AnimatorStateInfo info = anim ? anim->GetCurrentAnimatorStateInfo() : engine::AnimatorStateInfo{};
  // normalizedTime counts whole loops as well, so 2.25 means a quarter into the third one.
  const float loop = Frac(info.normalizedTime);
  const PlayerController* runner = GetComponentInParent<PlayerController>();

  // Facing: where it goes while it moves; else the race's way, or the camera once done.
  const Vector3 at = transform()->position();
  // There is no earlier position on the first call, so movement is measured from the second on.
  // Shifts up to about a thousandth of a unit count as standing still.
  if (seen_) {
    Vector3 moved = at - last_;
    moved.y = 0;
    if (moved.sqrMagnitude() > 1e-6f) face = moved;
  }
  last_ = at;
  seen_ = true;
  if (face.sqrMagnitude() == 0) {
    const engine::render::Camera* cam = engine::render::Camera::main();
    // A finished runner with no main camera leaves `face` at zero and so keeps its yaw.
    if (runner && runner->completed && cam)
      face = cam->transform()->position() - at;
    else if (!runner || !runner->completed)
      face = Vector3::right();
  }

  FigureJoints j;
  const std::string& state = info.name;
  if (state == "Run") {
    const float pace = anim ? Mathf::Clamp(FloatOf(*anim, "RunState"), 0.f, 2.f) : 0.f;
    // At a quarter of the loop s is 1: the left leg is 40 degrees forward, the right 40 back, and
    // each arm swings against the leg of its side.
    const float s = std::sin(kTwoPi * loop);
    const float legs = 40, arms = 48 + 10 * pace;
    j.legLeft = legs * s;
    j.legRight = -legs * s;
    j.armLeft = -arms * s;
    j.armRight = arms * s;
    j.armLeftOut = j.armRightOut = 8;
    j.lean = 9 + 4 * pace;
    // Takes back part of the lean so the runner looks ahead: at pace 2 the lean is 17 and the head
    // lifts by 10.2.
    j.headPitch = -j.lean * 0.6f;
    j.bob = 0.07f * std::fabs(s);
  } else if (state == "TurnLeft" || state == "TurnRight") {
    // Two short step cycles per loop.
    const float s = std::sin(kTwoPi * loop * 2);
    j.legLeft = 22 * s;
    j.legRight = -22 * s;
    j.armLeft = -18 * s;
    j.armRight = 18 * s;
    j.armLeftOut = j.armRightOut = 6;
    j.bob = 0.03f * std::fabs(s);
  } else if (state == "Final") {
    j.armLeft = j.armRight = 150;
    j.armLeftOut = j.armRightOut = 28;
    j.bob = 0.04f * std::sin(kTwoPi * loop);
    j.headPitch = -10;
  } else if (state == "Victory") {
    // A half sine that stays at or above the ground, giving two hops per loop; a quarter in, the
    // figure is at the full 0.35.
    const float hop = std::sin(Mathf::PI * Frac(loop * 2));
    const int kind = anim ? IntOf(*anim, "victoryindex") : 0;
    j.bob = 0.35f * hop;
    j.legLeft = j.legRight = 20 * hop;
    j.headPitch = -12;
    if (kind == 1) {  // one fist pumping
      j.armRight = 150 + 25 * std::sin(kTwoPi * loop * 4);
      j.armRightOut = 10;
      j.armLeft = 10;
      j.armLeftOut = 12;
    } else if (kind == 2) {  // clapping over the head
      j.armLeft = j.armRight = 165;
      // The absolute value doubles the three waves into six claps, the arms opening between 6 and
      // 20 degrees.
      j.armLeftOut = j.armRightOut = 6 + 14 * std::fabs(std::sin(kTwoPi * loop * 3));
    } else {
      j.armLeft = j.armRight = 160 + 12 * std::sin(kTwoPi * loop * 2);
      j.armLeftOut = j.armRightOut = 30;
    }
  } else if (state == "Dance") {
    // One s drives sway, head, arms and legs, which keeps them in step; the arms trade places
    // between 20 and 160 degrees.
    const float s = std::sin(kTwoPi * loop * 3);
    j.roll = 12 * s;
    j.bob = 0.06f * std::fabs(std::sin(kTwoPi * loop * 6));
    j.armLeft = 90 + 70 * s;
    j.armRight = 90 - 70 * s;
    j.armLeftOut = j.armRightOut = 30;
    j.headYaw = 15 * s;
    j.legLeft = 12 * s;
    j.legRight = -12 * s;
  } else if (state == "Defeat") {
    j.lean = 16;
    j.headPitch = 32;
    j.armLeft = j.armRight = 4;
    j.armLeftOut = j.armRightOut = 3;
    j.bob = -0.05f;
    // Sways by the figure's own clock, so the slow swing does not depend on the clip's length.
    j.roll = 3 * std::sin(seconds * 1.3f);
  } else {
    // Any state not named above ends up here; the clamps keep the two parameters within the range
    // Idle expects.
    const float side = anim ? Mathf::Clamp(FloatOf(*anim, "IdleStateX"), -1.f, 1.f) : 0.f;
    const float bored = anim ? Mathf::Clamp01(FloatOf(*anim, "IdleStateY")) : 0.f;
    j = Idle(seconds, side, bored);
  }
  return j;
}

FigureJoints SpectatorPose::Target(float seconds, Vector3& face) {
  const NPCController* place = GetComponentInParent<NPCController>();
  // The conditional makes a temporary string, which the reference keeps alive until the function
  // returns.
  const std::string& cheer = place ? place->animationName : std::string();
  const Vector3 at = transform()->position();
  // Straight across to the tracks along z, whatever the spectator's x.
  face = {0, 0, tracksZ - at.z};
  // A phase from 0 to 0.999 taken from the position, so neighbours mostly cheer out of step while
  // one standing still keeps its rhythm.
  const float offset = static_cast<float>(Hash(at) % 1000u) / 1000.f;
  FigureJoints j;
  if (cheer == "anim_0") {  // hopping and clapping
    const float hop = std::fabs(std::sin(kTwoPi * (seconds * 0.8f + offset)));
    // Runs from 0 to 1 three times a second, moving the arms between 4 and 26 degrees apart from
    // the body.
    const float clap = 0.5f + 0.5f * std::cos(kTwoPi * (seconds * 3 + offset));
    j.bob = 0.16f * hop;
    j.armLeft = j.armRight = 100 + 30 * hop;
    j.armLeftOut = j.armRightOut = 4 + 22 * clap;
  } else if (cheer == "anim_1") {  // waving
    j.armRight = 165;
    // The arm waves between -5 and 45 degrees twice a second.
    j.armRightOut = 20 + 25 * std::sin(kTwoPi * (seconds * 2 + offset));
    j.armLeft = 5;
    j.armLeftOut = 8;
    j.bob = 0.02f * std::sin(kTwoPi * (seconds + offset));
    j.headYaw = 10 * std::sin(kTwoPi * (seconds * 0.5f + offset));
  } else {  // both arms pumping
    const float s = std::sin(kTwoPi * (seconds * 2.2f + offset));
    j.armLeft = j.armRight = 150 + 25 * s;
    j.armLeftOut = j.armRightOut = 20;
    // The body rises at both ends of each arm swing, twice per pump.
    j.bob = 0.06f * std::fabs(s);
  }
  return j;
}
