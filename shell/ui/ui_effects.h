#pragma once
// Small self-running UI effects: a looping slide, an expanding fading wave, a pulse, an idle
// breathing scale, a light sweep, bouncing dots after a waiting text, an endless strip and a spin.
// None of them is a screen tween. Editor values are public fields.
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

// Slides in from an offset to its rest position, over and over, while active.
class TweenPositionLoop : public engine::Component {
 public:
  engine::Vector2 offsetDirection;
  float offset = 0;
  float animationDuration = 0;
  engine::Vector2 orginalPosition;
  float delay = 0;
  engine::tween::Ease easeType = engine::tween::Ease::Unset;
  float easeValue = 1;
  engine::tween::Tween tween;

  float GetAnimationDuration() const { return animationDuration; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Loop();
};

// Once per activation: fades out while growing, then deactivates its object.
class TweenWaveEffect : public engine::Component {
 public:
  float scaleDuration = 0;
  float fadeDuration = 0;
  float endScale = 1;
  engine::tween::Ease easeType = engine::tween::Ease::Unset;
  engine::Ref<engine::ui::CanvasGroup> canvas;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Wave();
};

// Pulses between the scale it had on activation and `scaleMaxValue`.
class TweenBlinkScale : public engine::Component {
 public:
  float scaleMaxValue = 1;
  float animationRate = 0;
  engine::tween::Ease easeType = engine::tween::Ease::Unset;
  engine::Ref<engine::ui::RectTransform> rect;
  engine::tween::Tween tween;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

// Breathes between `startScale` and `endScale`.
class TweenIdleScaleAnimation : public engine::Component {
 public:
  engine::Vector3 startScale = engine::Vector3::one();
  engine::Vector3 endScale = engine::Vector3::one();
  float animationRate = 0;
  engine::tween::Tween tween;

  void OnEnable() override;
  void OnDisable() override;
};

// Sweeps `shineImage` along its right axis by `distance`, rests `waitTime`, jumps back, again.
class UIShineEffect : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> shineImage;
  float speed = 0;
  float distance = 0;
  float waitTime = 0;
  engine::Ref<engine::ui::RectTransform> rectTransform;
  engine::Vector2 startPosition;
  engine::Vector2 endPosition;
  engine::Vector2 currentPosition;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Sweep();
};

// Dots that start bouncing one by one, half a second apart, once per component life.
class DotTextAnimation : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::RectTransform>> dotText;
  engine::tween::Tween dotsTween;  // the dot tween started last

  // Ends the dots: no more dot starts, every dot tween killed, every dot hidden.
  void SetAnimationInactive();
  void Start() override;

 private:
  engine::Routine Dots();
  engine::RoutineHandle routine_;
  std::vector<engine::tween::Tween> started_;
};

// A strip of two equal copies side by side that scrolls without end.
class InfiniteScrolling : public engine::Component {
 public:
  float speed = 0;
  engine::Ref<engine::ui::RectTransform> rect;
  float allowedOffset = 0;
  float offset = 0;

  void Start() override;
  void Update() override;
};

// Spins about its own z axis; a positive speed turns clockwise on screen.
class Rotate : public engine::Component {
 public:
  float speed = 0;  // degrees per second
  void Update() override;
};
