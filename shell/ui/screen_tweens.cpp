#include "shell/ui/screen_tweens.h"

#include <functional>

#include "engine/ui/ui_tweens.h"
#include "shell/ui/rect_of.h"

using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;
namespace tw = engine::tween;

namespace {

engine::Routine AfterDelay(float delay, std::function<void()> fn) {
  if (delay > 0) co_await engine::Seconds{delay};
  fn();
}

// The delayed part of an intro runs only on an active object; an inactive one keeps its start state
// (the engine would refuse the routine anyway).
void StartAfterDelay(engine::Component* c, float delay, std::function<void()> fn) {
  if (!c->gameObject()->activeInHierarchy()) return;
  c->StartRoutine(AfterDelay(delay, std::move(fn)));
}

void EaseIfSet(tw::Tween& t, Ease e, float value) {
  if (e != Ease::Unset) t.SetEase(e, value);
}

}  // namespace

// ---------------------------------------------------------------- TweenCanvasFadeIn

void TweenCanvasFadeIn::Awake() {
  canvas = GetComponent<engine::ui::CanvasGroup>();
  if (canvas) orginalAlpha = canvas->alpha();
}

void TweenCanvasFadeIn::OnEnable() {
  if (canvas) canvas->SetAlpha(orginalAlpha);
  PlayAnimation();
}

void TweenCanvasFadeIn::PlayAnimation() {
  if (!PlayOnEnable || !canvas) return;
  canvas->SetAlpha(0);
  canvas->interactable = false;
  StartAfterDelay(this, delay, [this] {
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

void TweenFadeIn::OnEnable() {
  if (PlayOnEnable) PlayAnimation();
}

void TweenFadeIn::PlayAnimation() {
  if (!image) return;
  engine::Color c = orginalColor;
  c.a = 0;
  image->color = c;
  StartAfterDelay(this, delay, [this] {
    if (image) tw::Fade(image.get(), orginalColor.a, animationDuration);
  });
}

void TweenFadeIn::PlayReverseAnimation() {
  if (image) tw::Fade(image.get(), 0, animationDuration);
}

// ---------------------------------------------------------------- TweenPosition

engine::ui::RectTransform* TweenPosition::Rect() const { return RectOf(this); }

void TweenPosition::Awake() {
  if (auto* rt = Rect()) orginalPosition = rt->anchoredPosition();
}

void TweenPosition::OnEnable() { PlayAnimation(); }

void TweenPosition::PlayAnimation() {
  auto* rt = Rect();
  if (!PlayOnEnable || !rt) return;
  rt->SetAnchoredPosition(orginalPosition + offsetDirection * offset);
  StartAfterDelay(this, delay, [this] {
    if (auto* r = Rect()) {
      tw::Tween t = tw::AnchorPos(r, orginalPosition, animationDuration);
      EaseIfSet(t, easeType, easeValue);
    }
  });
}

void TweenPosition::PlayReverseAnimation() {
  auto* rt = Rect();
  if (!PlayOnDisable || !rt) return;
  StopAllRoutines();  // a pending delayed intro is cancelled
  rt->SetAnchoredPosition(orginalPosition);
  tw::AnchorPos(rt, orginalPosition + offsetDirection * offset, animationDuration);
}

// ---------------------------------------------------------------- TweenScale

void TweenScale::Awake() {
  orginalScale = orgScale != 0 ? Vector3{orgScale, orgScale, orgScale} : transform()->localScale();
}

void TweenScale::OnEnable() { PlayAnimation(); }

void TweenScale::OnDisable() { transform()->SetLocalScale(orginalScale); }

void TweenScale::PlayAnimation() {
  if (!PlayOnEnable) return;
  transform()->SetLocalScale(orginalScale + Vector3{offset, offset, offset});
  StartAfterDelay(this, delay, [this] {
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

engine::ui::RectTransform* TweenSizeDelta::Rect() const { return RectOf(this); }

void TweenSizeDelta::Awake() {
  if (auto* rt = Rect()) orginalSize = rt->sizeDelta();
}

void TweenSizeDelta::OnEnable() {
  if (PlayOnEnable) PlayAnimation();
}

void TweenSizeDelta::PlayAnimation() {
  auto* rt = Rect();
  if (!rt) return;
  Vector2 s = rt->sizeDelta();
  if (tweenHeight) s.y = fromSize.y;
  if (tweenWidth) s.x = fromSize.x;
  rt->SetSizeDelta(s);
  StartAfterDelay(this, delay, [this] {
    if (auto* r = Rect()) tw::SizeDelta(r, orginalSize, animationDuration);
  });
}

void TweenSizeDelta::PlayReverseAnimation() {
  auto* rt = Rect();
  if (!rt) return;
  rt->SetSizeDelta(orginalSize);
  // With both switches on, both tweens run at once on the whole size delta.
  if (tweenHeight) tw::SizeDelta(rt, {rt->sizeDelta().x, fromSize.y}, animationDuration);
  if (tweenWidth) tw::SizeDelta(rt, {fromSize.x, rt->sizeDelta().y}, animationDuration);
}

// ---------------------------------------------------------------- TweenChildsOneByOne

std::size_t TweenChildsOneByOne::ChildCount() const {
  return std::min(orginalPositions.size(), static_cast<std::size_t>(transform()->childCount()));
}

engine::ui::RectTransform* TweenChildsOneByOne::Child(std::size_t i) const {
  return dynamic_cast<engine::ui::RectTransform*>(transform()->GetChild(static_cast<int>(i)));
}

void TweenChildsOneByOne::Awake() {
  orginalPositions.clear();
  for (int i = 0; i < transform()->childCount(); ++i) {
    auto* c = dynamic_cast<engine::ui::RectTransform*>(transform()->GetChild(i));
    orginalPositions.push_back(c ? c->anchoredPosition() : Vector2{});
  }
}

void TweenChildsOneByOne::OnEnable() {
  if (PlayOnEnable) PlayAnimation();
}

void TweenChildsOneByOne::PlayAnimation() {
  for (std::size_t i = 0; i < ChildCount(); ++i)
    if (auto* c = Child(i)) c->SetAnchoredPosition(orginalPositions[i] + offsetDirection * offset);
  if (gameObject()->activeInHierarchy()) StartRoutine(Intro());
}

engine::Routine TweenChildsOneByOne::Intro() {
  if (delay > 0) co_await engine::Seconds{delay};
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    if (auto* c = Child(i)) tw::AnchorPos(c, orginalPositions[i], animationDuration);
    co_await engine::Seconds{timeInterval};
  }
}

void TweenChildsOneByOne::PlayReverseAnimation() {
  for (std::size_t i = 0; i < ChildCount(); ++i)
    if (auto* c = Child(i)) c->SetAnchoredPosition(orginalPositions[i]);
  if (gameObject()->activeInHierarchy()) StartRoutine(Reverse());
}

engine::Routine TweenChildsOneByOne::Reverse() {
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    if (auto* c = Child(i)) tw::AnchorPos(c, orginalPositions[i] + offsetDirection * offset, animationDuration);
    co_await engine::Seconds{timeInterval};
  }
}
