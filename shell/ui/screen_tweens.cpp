/*
 * Runs each intro in two steps: the property jumps to its start state at once, then a delayed
 * routine tweens it to the rest state captured in Awake. Because every tween aims at that stored
 * rest state and not at the current value, an interrupted animation does not shift where the next
 * one ends. Reverses start without the delay. The start state is set even on an inactive object,
 * but the routine that would bring it back is then not started.
 */
#include "shell/ui/screen_tweens.h"

#include <functional>

#include "engine/ui/ui_tweens.h"
#include "shell/ui/rect_of.h"

using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;
namespace tw = engine::tween;

namespace {

// Both parameters are taken by value, so they live in the coroutine's frame across the wait. A
// reference to the caller's function would dangle by then.
engine::Routine AfterDelay(float delay, std::function<void()> fn) {
  co_await engine::Seconds{delay};
  fn();
}

// Unset leaves the tween with the ease it was created with.
void EaseIfSet(tw::Tween& t, Ease e, float value) {
  if (e != Ease::Unset) t.SetEase(e, value);
}

}  // namespace

// ---------------------------------------------------------------- ScreenTween

void ScreenTween::OnEnable() {
  if (PlayOnEnable) PlayAnimation();
}

void ScreenTween::StartIntro(std::function<void()> intro) {
  // The engine would refuse the routine on an inactive object anyway.
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine(AfterDelay(delay, std::move(intro)));
}

// ---------------------------------------------------------------- TweenCanvasFadeIn

void TweenCanvasFadeIn::Awake() {
  canvas = GetComponent<engine::ui::CanvasGroup>();
  if (canvas) orginalAlpha = canvas->alpha();
}

void TweenCanvasFadeIn::OnEnable() {
  // A reverse fade leaves the alpha at 0. Restoring it first keeps the group visible when
  // PlayOnEnable is off and no intro follows.
  if (canvas) canvas->SetAlpha(orginalAlpha);
  ScreenTween::OnEnable();
}

void TweenCanvasFadeIn::PlayAnimation() {
  if (!PlayOnEnable || !canvas) return;
  canvas->SetAlpha(0);
  // Input is blocked during the delay only: the group becomes interactable as the fade begins, not
  // when it ends.
  canvas->interactable = false;
  StartIntro([this] {
    if (!canvas) return;
    canvas->interactable = true;
    tw::Fade(canvas.get(), orginalAlpha, animationDuration);
  });
}

void TweenCanvasFadeIn::PlayReverseAnimation() {
  if (!PlayOnDisable || !canvas) return;
  tw::Fade(canvas.get(), 0, animationDuration);
}

// ---------------------------------------------------------------- TweenFadeIn

void TweenFadeIn::Awake() {
  image = GetComponent<engine::ui::Image>();
  if (image) orginalColor = image->color;
}

// PlayOnEnable is not tested here, so it stops only the automatic play from OnEnable; a direct
// call still runs the intro.
void TweenFadeIn::PlayAnimation() {
  if (!image) return;
  engine::Color c = orginalColor;
  c.a = 0;
  image->color = c;
  StartIntro([this] {
    if (image) tw::Fade(image.get(), orginalColor.a, animationDuration);
  });
}

void TweenFadeIn::PlayReverseAnimation() {
  if (image) tw::Fade(image.get(), 0, animationDuration);
}

// ---------------------------------------------------------------- TweenPosition

void TweenPosition::Awake() {
  if (auto* rt = RectOf(this)) orginalPosition = rt->anchoredPosition();
}

void TweenPosition::PlayAnimation() {
  auto* rt = RectOf(this);
  if (!PlayOnEnable || !rt) return;
  // With a rest position of (0, 100), direction (0, -1) and offset 500, the slide starts at (0,
  // -400).
  rt->SetAnchoredPosition(orginalPosition + offsetDirection * offset);
  StartIntro([this] {
    if (auto* r = RectOf(this)) {
      tw::Tween t = tw::AnchorPos(r, orginalPosition, animationDuration);
      EaseIfSet(t, easeType, easeValue);
    }
  });
}

void TweenPosition::PlayReverseAnimation() {
  auto* rt = RectOf(this);
  if (!PlayOnDisable || !rt) return;
  StopAllRoutines();  // a pending delayed intro is cancelled
  rt->SetAnchoredPosition(orginalPosition);
  tw::AnchorPos(rt, orginalPosition + offsetDirection * offset, animationDuration);
}

// ---------------------------------------------------------------- TweenScale

void TweenScale::Awake() {
  // Captured before any intro moves the scale; a non-zero orgScale overrides what the transform
  // holds.
  orginalScale = orgScale != 0 ? Vector3{orgScale, orgScale, orgScale} : transform()->localScale();
}

// Hiding the object midway through a tween, or after a reverse, would otherwise leave the wrong
// scale for the next time it is shown.
void TweenScale::OnDisable() { transform()->SetLocalScale(orginalScale); }

void TweenScale::PlayAnimation() {
  if (!PlayOnEnable) return;
  transform()->SetLocalScale(orginalScale + Vector3{offset, offset, offset});
  StartIntro([this] {
    tw::Tween t = tw::Scale(transform(), orginalScale, animationDuration);
    EaseIfSet(t, easeType, easeValue);
  });
}

void TweenScale::PlayReverseAnimation() {
  if (!PlayOnDisable) return;
  // A pending delayed intro is left to run.
  transform()->SetLocalScale(orginalScale);
  tw::Scale(transform(), orginalScale + Vector3{offset, offset, offset}, animationDuration)
      .SetEase(easeType, easeValue);
}

// ---------------------------------------------------------------- TweenSizeDelta

void TweenSizeDelta::Awake() {
  if (auto* rt = RectOf(this)) orginalSize = rt->sizeDelta();
}

void TweenSizeDelta::PlayAnimation() {
  auto* rt = RectOf(this);
  if (!rt) return;
  // The axis that is switched off keeps its current size. With a rest size of 300x200, fromSize
  // (0, 0) and only tweenHeight on, the start is 300x0.
  Vector2 s = rt->sizeDelta();
  if (tweenHeight) s.y = fromSize.y;
  if (tweenWidth) s.x = fromSize.x;
  rt->SetSizeDelta(s);
  StartIntro([this] {
    if (auto* r = RectOf(this)) tw::SizeDelta(r, orginalSize, animationDuration);
  });
}

void TweenSizeDelta::PlayReverseAnimation() {
  auto* rt = RectOf(this);
  if (!rt) return;
  rt->SetSizeDelta(orginalSize);
  // With both switches on, both tweens run at once on the whole size delta.
  if (tweenHeight) tw::SizeDelta(rt, {rt->sizeDelta().x, fromSize.y}, animationDuration);
  if (tweenWidth) tw::SizeDelta(rt, {fromSize.x, rt->sizeDelta().y}, animationDuration);
}

// ---------------------------------------------------------------- TweenChildsOneByOne

std::size_t TweenChildsOneByOne::ChildCount() const {
  // Children may have been added or removed since Awake. The smaller count keeps both the position
  // index and the child index in range: 5 captured and 3 left gives 3.
  return std::min(orginalPositions.size(), static_cast<std::size_t>(transform()->childCount()));
}

engine::ui::RectTransform* TweenChildsOneByOne::Child(std::size_t i) const {
  return dynamic_cast<engine::ui::RectTransform*>(transform()->GetChild(static_cast<int>(i)));
}

void TweenChildsOneByOne::Awake() {
  orginalPositions.clear();
  for (int i = 0; i < transform()->childCount(); ++i) {
    auto* c = dynamic_cast<engine::ui::RectTransform*>(transform()->GetChild(i));
    // A child without a rectangle still takes a slot, so that positions and child indices stay
    // aligned. The loops skip it later.
    orginalPositions.push_back(c ? c->anchoredPosition() : Vector2{});
  }
}

void TweenChildsOneByOne::PlayAnimation() {
  for (std::size_t i = 0; i < ChildCount(); ++i)
    if (auto* c = Child(i)) c->SetAnchoredPosition(orginalPositions[i] + offsetDirection * offset);
  // Slide is itself a routine with waits, so the plain intro callback has to start it as a second
  // one.
  StartIntro([this] { StartRoutine(Slide(false)); });
}

void TweenChildsOneByOne::PlayReverseAnimation() {
  for (std::size_t i = 0; i < ChildCount(); ++i)
    if (auto* c = Child(i)) c->SetAnchoredPosition(orginalPositions[i]);
  if (gameObject()->activeInHierarchy()) StartRoutine(Slide(true));
}

engine::Routine TweenChildsOneByOne::Slide(bool out) {
  // The count is taken again on each pass, since children can disappear during the waits.
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    if (auto* c = Child(i))
      tw::AnchorPos(c, orginalPositions[i] + (out ? offsetDirection * offset : Vector2{}), animationDuration);
    // The interval separates starts and does not wait for a tween to end. Four children at 0.1
    // with a duration of 0.3 start at about 0, 0.1, 0.2 and 0.3, so the last arrives at about 0.6.
    co_await engine::Seconds{timeInterval};
  }
}
