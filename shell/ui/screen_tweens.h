#pragma once
// The six tween components of a TweenableScreen. Each animates one property of its own object;
// it plays its intro each time it becomes active, and the screen plays the intro or the reverse.
// Editor values are public fields; `orginal...` fields are the rest state, taken at creation.
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/ui/i_tween.h"

// What every member shares: its length, the wait before its intro, the intro's switch.
class ScreenTween : public engine::Component, public ITween {
 public:
  float animationDuration = 0;
  float delay = 0;
  bool PlayOnEnable = true;

  float GetAnimationDuration() override { return animationDuration; }
  // Plays the intro when `PlayOnEnable` is set.
  void OnEnable() override;

 protected:
  // Runs `intro` after `delay` (a delay of 0 waits one frame, as every wait does). Only on an
  // object active in the hierarchy: an inactive one keeps its start state.
  void StartIntro(std::function<void()> intro);
};

// Fades the canvas group in (alpha and interactable), or out.
class TweenCanvasFadeIn : public ScreenTween {
 public:
  bool PlayOnDisable = true;
  engine::Ref<engine::ui::CanvasGroup> canvas;
  float orginalAlpha = 1;

  void Awake() override;
  void OnEnable() override;
  void PlayAnimation() override;
  void PlayReverseAnimation() override;
};

// Fades the image's alpha in, or out.
class TweenFadeIn : public ScreenTween {
 public:
  engine::Ref<engine::ui::Image> image;
  engine::Color orginalColor;

  void Awake() override;
  void PlayAnimation() override;
  void PlayReverseAnimation() override;
};

// Slides the anchored position in from an offset, or out to it.
class TweenPosition : public ScreenTween {
 public:
  bool PlayOnDisable = true;
  engine::Vector2 offsetDirection;
  float offset = 0;
  engine::tween::Ease easeType = engine::tween::Ease::Unset;
  float easeValue = 1;
  engine::Vector2 orginalPosition;

  void Awake() override;
  void PlayAnimation() override;
  void PlayReverseAnimation() override;
};

// Scales in from the rest scale plus `offset` on every axis, or out to it.
class TweenScale : public ScreenTween {
 public:
  bool PlayOnDisable = true;
  float offset = 0;
  engine::tween::Ease easeType = engine::tween::Ease::Unset;
  float easeValue = 1;
  float orgScale = 0;  // when not 0, the rest scale on every axis
  engine::Vector3 orginalScale = engine::Vector3::one();

  void Awake() override;
  void OnDisable() override;
  void PlayAnimation() override;
  void PlayReverseAnimation() override;
};

// Grows the size delta from `fromSize` (on the switched-on axes), or shrinks it back.
class TweenSizeDelta : public ScreenTween {
 public:
  bool tweenHeight = false;
  bool tweenWidth = false;
  engine::Vector2 fromSize;
  engine::Vector2 orginalSize;

  void Awake() override;
  void PlayAnimation() override;
  void PlayReverseAnimation() override;
};

// Slides its direct children in one after another, `timeInterval` apart, or out likewise.
class TweenChildsOneByOne : public ScreenTween {
 public:
  float timeInterval = 0;
  engine::Vector2 offsetDirection;
  float offset = 0;
  std::vector<engine::Vector2> orginalPositions;  // one per direct child present at creation

  void Awake() override;
  void PlayAnimation() override;
  void PlayReverseAnimation() override;

 private:
  // The direct children it moves (at most as many as were captured), by index.
  engine::ui::RectTransform* Child(std::size_t i) const;
  std::size_t ChildCount() const;
  // Moves the children one after another: in to their rest positions, or out to the offset.
  engine::Routine Slide(bool out);
};
