#pragma once
// IdleBehaviour: on the runner models' idle state. A standing runner shows a random side variant
// every `timeInterval` seconds until it has stood `timeToStartBored` seconds; the next check plays
// the bored variant once and the cycle starts over. The blend moves to its target with damping.
#include "engine/core/math.h"
#include "engine/media/animator.h"

class IdleBehaviour : public engine::StateMachineBehaviour {
 public:
  enum class IdleState { normal = 0, randomIdle = 1, boredIdle = 2 };
  static constexpr float kDampTime = 0.2f;

  float timeInterval = 4;
  float timeToStartBored = 15;
  float timer = 0;
  float timeForNextStateCheck = 0;
  IdleState currentState = IdleState::normal;
  engine::Vector2 currentAnimation;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;

  void ResetIdle();
  void BackToNormaldle();
  void RandomIdle();
  void BoredIdle();
};
