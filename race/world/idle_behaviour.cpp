/*
 * Drives the two idle blend parameters through a small state machine. The normal state counts time
 * and starts a side or bored variant when a check falls due; a variant ends near the end of a clip
 * loop and hands back to normal.
 */
#include "race/world/idle_behaviour.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"

void IdleBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&) { ResetIdle(); }

void IdleBehaviour::ResetIdle() {
  timer = 0;
  currentAnimation = {0, 0};
  currentState = IdleState::normal;
  timeForNextStateCheck = timeInterval;
}

void IdleBehaviour::BackToNormaldle() {
  currentAnimation = {0, 0};
  currentState = IdleState::normal;
  timeForNextStateCheck = timer + timeInterval;
}

void IdleBehaviour::RandomIdle() {
  currentState = IdleState::randomIdle;
  const int side = engine::RandomOf(engine::CurrentWorld()).Range(0, 2);
  currentAnimation = {side == 0 ? -1.f : 1.f, 0};
}

void IdleBehaviour::BoredIdle() {
  currentState = IdleState::boredIdle;
  currentAnimation = {0, 1};
}

void IdleBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info) {
  const float dt = engine::Time::deltaTime();
  // Whole loops are dropped: 2.98 becomes 0.98.
  const float loop = info.normalizedTime - std::floor(info.normalizedTime);
  switch (currentState) {
    case IdleState::normal:
      timer += dt;
      // The timer stands still during a variant. With checks every 4 s and boredom at 15 s, side
      // variants start at 4, 8 and 12, the bored one at 16.
      if (timer >= timeForNextStateCheck) {
        if (timer >= timeToStartBored)
          BoredIdle();
        else
          RandomIdle();
      }
      break;
    case IdleState::randomIdle:
      if (loop > 0.98f) BackToNormaldle();
      break;
    case IdleState::boredIdle:
      if (loop > 0.98f) ResetIdle();
      break;
  }
  animator.SetFloat("IdleStateX", currentAnimation.x, kDampTime, dt);
  animator.SetFloat("IdleStateY", currentAnimation.y, kDampTime, dt);
}
