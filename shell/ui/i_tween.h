#pragma once
// ITween: a screen's tween component. It plays its intro (from its start state into place) and
// the reverse (from its rest state out to its start state).
class ITween {
 public:
  virtual ~ITween() = default;
  virtual void PlayAnimation() = 0;
  virtual void PlayReverseAnimation() = 0;
  // Its own length (delay and staggering not included).
  virtual float GetAnimationDuration() = 0;
};
