/*
 * Moves a runner along +x towards a target that each MoveBlocks call pushes further out, and plays
 * its animations through animator parameters. Initialize must come first; MoveBlocks then sets the
 * target and Update closes the distance. When a run flagged as covering the whole track stops,
 * Update reports it and starts the routine that walks to the end spot. That routine sets
 * `completed`, without which PlayResultAnimation does nothing.
 */
#include "race/world/player_controller.h"

#include "engine/media/animator.h"
#include "engine/tween/tween.h"
#include "race/session/game_play_controller.h"
#include "race/world/track.h"
#include "shell/core/debug_log.h"

namespace {
engine::Transform* Holder(const engine::Transform* root) { return root->GetChild(0); }
}  // namespace

engine::Transform* PlayerController::Model() const {
  engine::Transform* holder = Holder(transform());
  return holder ? holder->GetChild(1) : nullptr;
}

void PlayerController::Initialize(bool isMine, float _blockLength, const std::string& model,
                                  engine::Transform* endTarget, Track* _track) {
  IsMyPlayer = isMine;
  track = _track;
  engine::Transform* holder = Holder(transform());
  engine::GameObject* made = model.empty() ? nullptr : engine::Instantiate(model, holder ? holder : transform());
  if (!made) DebugLog::LogError("No runner model \"" + model + "\"");
  anim = made ? made->GetComponentInChildren<engine::Animator>(true) : nullptr;
  if (engine::GameObject* marker = arrow.get()) marker->SetActive(isMine);
  endTargetTransfrom = endTarget;
  // The target starts at the runner's own place, so it stands still until the first MoveBlocks.
  // The caller must therefore position the runner before this call.
  targetPosition = transform()->localPosition();
  blockLength = _blockLength;
  runState = engine::RandomOf(world()).Range(0, std::max(1, totalRunAnimations));
}

void PlayerController::SetMove(bool on) {
  if (engine::Animator* a = anim.get()) a->SetBool("move", on);
}

void PlayerController::MoveBlocks(int blockCount, bool isInLastMove, bool isAllBlocksCovered) {
  IsInLastMove = isInLastMove;
  if (isInLastMove)
    if (Track* t = track.get()) t->SetBotScore();
  IsAllBlocksCovered = isAllBlocksCovered;
  // A call during a run skips this block: the pace and the move flag stay as they are and just the
  // target grows.
  if (!moving) {
    moving = true;
    if (engine::Transform* m = Model()) m->SetLocalRotation(engine::Quaternion::identity());
    if (engine::Animator* a = anim.get()) a->SetFloat("RunState", static_cast<float>(runState));
    SetMove(true);
  }
  // Added to the old target, not to the current position, so the small overshoot of a run does not
  // add up. With blocks 1 long, 5 letters and then 3 end at 8 from the start.
  targetPosition += engine::Vector3::right() * (blockLength * static_cast<float>(blockCount));
}

void PlayerController::Update() {
  engine::Transform* t = transform();
  if (t->localPosition().x < targetPosition.x) {
    t->SetPosition(t->position() + engine::Vector3::right() * (speed * engine::Time::deltaTime()));
    return;
  }
  if (!moving) return;
  // Cleared first, so that the arrival steps below happen once per run.
  moving = false;
  SetMove(false);
  if (!IsAllBlocksCovered) return;
  if (Track* own = track.get()) own->PlayerCompleted();
  PlayAnimation("final");
  StartRoutine(MoveToEndPosition());
  if (IsMyPlayer)
    if (GamePlayController* race = GamePlayController::Existing())
      race->PlayerCompletedLevel(true, GameFailedReason::None);
}

engine::Routine PlayerController::MoveToEndPosition() {
  SetMove(true);
  if (const engine::Transform* end = endTargetTransfrom.get()) transform()->LookAt(end->position());
  co_await engine::Seconds{0.85f};
  if (engine::Transform* m = Model()) {
    // The root moves to where the model now stands, then the model's own offset is zeroed;
    // otherwise that offset would count twice.
    transform()->SetPosition(m->position());
    m->SetLocalPosition(engine::Vector3::zero());
    engine::tween::LocalRotate(m, engine::Quaternion::identity(), 0.2f);
  }
  // The end spot is checked again each frame, as it may go away during a wait; without one the
  // runner turns where it stands.
  while (endTargetTransfrom && transform()->position().x < endTargetTransfrom->position().x) {
    transform()->SetPosition(engine::Vector3::MoveTowards(transform()->position(), endTargetTransfrom->position(),
                                                          speed * engine::Time::deltaTime()));
    co_await engine::NextFrame{};
  }
  SetMove(false);
  const bool right = transform()->position().z > kTurnRightAboveZ;
  PlayAnimation(right ? "rightturn" : "leftturn");
  engine::tween::LocalRotate(transform(), engine::Vector3{0, right ? 190.f : 25.f, 0}, 0.85f);
  completed = true;
}

void PlayerController::PlayAnimation(const std::string& trigger) {
  if (engine::Animator* a = anim.get()) a->SetTrigger(trigger);
}

void PlayerController::PlayRandomVictory(bool fromResult) {
  engine::Animator* a = anim.get();
  engine::Random& random = engine::RandomOf(world());
  if (fromResult) {
    if (a) a->SetBool("completed", true);
    const int dance = random.Range(0, 4);
    if (a) a->SetInteger("victorydanceindex", dance);
  }
  const int victory = random.Range(0, 3);
  // The index is set before the trigger, so it is in place when the trigger is handled.
  if (a) a->SetInteger("victoryindex", victory);
  PlayAnimation("victory");
}

void PlayerController::PlayResultAnimation(int rank) {
  if (!completed) return;
  if (rank == 1)
    PlayRandomVictory(true);
  else
    PlayRandomDefeat();
}

void PlayerController::PlayRandomDefeat() {
  const int defeat = engine::RandomOf(world()).Range(0, 3);
  if (engine::Animator* a = anim.get()) a->SetInteger("defeatindex", defeat);
  PlayAnimation("defeat");
}
