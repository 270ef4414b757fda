/*
 * Moves, scales and fades UI objects with no caller driving them frame by frame. The tween effects
 * set a start state or a tween on activation, and the endless ones kill it again in OnDisable,
 * since tweens run on for hidden objects. The strip and the spin use no tween: they advance by
 * deltaTime in Update. The waiting dots start once and run until SetAnimationInactive is called.
 */
#include "shell/ui/ui_effects.h"

#include <algorithm>

#include "engine/ui/ui_tweens.h"
#include "shell/ui/rect_of.h"

using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;
namespace tw = engine::tween;

// ---------------------------------------------------------------- TweenPositionLoop

void TweenPositionLoop::Awake() {
  // Read once, before OnEnable first shifts the rect; read there instead, it would take in the
  // offset and drift with each activation.
  if (auto* rt = RectOf(this)) orginalPosition = rt->anchoredPosition();
}

void TweenPositionLoop::OnEnable() {
  auto* rt = RectOf(this);
  if (!rt) return;
  // A rest position of (100, 0), direction (1, 0) and offset 50 start the slide at (150, 0).
  rt->SetAnchoredPosition(orginalPosition + offsetDirection * offset);
  if (gameObject()->activeInHierarchy()) StartRoutine(Loop());
}

engine::Routine TweenPositionLoop::Loop() {
  // Waited once per activation, not between the loops.
  co_await engine::Seconds{delay};
  if (auto* rt = RectOf(this)) {
    tween = tw::AnchorPos(rt, orginalPosition, animationDuration).SetLoops(-1, tw::LoopType::Restart);
    if (easeType != Ease::Unset) tween.SetEase(easeType, easeValue);
  }
}

void TweenPositionLoop::OnDisable() {
  // There may be no tween yet when the object is disabled during the delay.
  if (tween) tween.Kill();
}

// ---------------------------------------------------------------- TweenWaveEffect

void TweenWaveEffect::Awake() { canvas = GetComponent<engine::ui::CanvasGroup>(); }

void TweenWaveEffect::OnEnable() {
  // Undoes the last run, which ended at alpha 0 and endScale.
  if (canvas) canvas->SetAlpha(1);
  transform()->SetLocalScale(Vector3::one());
  StartRoutine(Wave());
}

engine::Routine TweenWaveEffect::Wave() {
  if (canvas) {
    tw::Tween fade = tw::Fade(canvas.get(), 0, fadeDuration);
    if (easeType != Ease::Unset) fade.SetEase(easeType);
  }
  tw::Tween grow = tw::Scale(transform(), endScale, scaleDuration);
  if (easeType != Ease::Unset) grow.SetEase(easeType);
  // Fade and growth run side by side, so the longer one decides: 0.6 s and 0.4 s wait 0.6 s.
  co_await engine::Seconds{std::max(scaleDuration, fadeDuration)};
  gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- TweenBlinkScale

void TweenBlinkScale::Awake() { rect = RectOf(this); }

void TweenBlinkScale::OnEnable() {
  if (!rect) return;
  tween = tw::Scale(rect.get(), scaleMaxValue, animationRate).SetLoops(-1, tw::LoopType::Yoyo);
  if (easeType != Ease::Unset) tween.SetEase(easeType);
}

void TweenBlinkScale::OnDisable() { tween.Kill(); }

// ---------------------------------------------------------------- TweenIdleScaleAnimation

void TweenIdleScaleAnimation::OnEnable() {
  // Set before the tween is made, so the swing starts here and not at the scale where the last run
  // was killed.
  transform()->SetLocalScale(startScale);
  tween = tw::Scale(transform(), endScale, animationRate).SetLoops(-1, tw::LoopType::Yoyo);
}

void TweenIdleScaleAnimation::OnDisable() { tween.Kill(); }

// ---------------------------------------------------------------- UIShineEffect

void UIShineEffect::OnEnable() {
  rectTransform = RectOf(this);
  if (!shineImage) return;
  startPosition = shineImage->anchoredPosition();
  Vector3 right = shineImage->right();
  // With a right axis of (1, 0) and distance 300 the end lies 300 units to the right of the start.
  endPosition = startPosition + Vector2{right.x, right.y} * distance;
  StartRoutine(Sweep());
}

void UIShineEffect::OnDisable() {
  // The next OnEnable reads its start from the image, so a sweep cut short must not leave it
  // part-way.
  if (shineImage) shineImage->SetAnchoredPosition(startPosition);
}

engine::Routine UIShineEffect::Sweep() {
  for (;;) {
    currentPosition = startPosition;
    for (;;) {
      // Squared distance: below 1e-10 means within 0.00001 units of the end. MoveTowards does not
      // overshoot, so the sweep gets there.
      if (Vector3(endPosition - currentPosition).sqrMagnitude() < 1e-10f) {
        co_await engine::Seconds{waitTime};
        break;
      }
      currentPosition = Vector3::MoveTowards(currentPosition, endPosition, speed * engine::Time::deltaTime()).xy();
      if (!shineImage) co_return;
      shineImage->SetAnchoredPosition(currentPosition);
      co_await engine::NextFrame{};
    }
  }
}

// ---------------------------------------------------------------- DotTextAnimation

void DotTextAnimation::Start() { routine_ = StartRoutine(Dots()); }

engine::Routine DotTextAnimation::Dots() {
  for (auto& dot : dotText) {
    // Comes before the first dot too: three dots start at 0.5, 1 and 1.5 s. An empty entry still
    // takes its half second.
    co_await engine::Seconds{0.5f};
    if (!dot) continue;
    dotsTween = tw::LocalMoveY(dot.get(), 16, 0.2f).SetLoops(-1, tw::LoopType::Yoyo);
    started_.push_back(dotsTween);
  }
}

void DotTextAnimation::SetAnimationInactive() {
  // Stopped first, or the routine could start another dot after the list below is cleared.
  StopRoutine(routine_);
  // Every dot's tween, not only the last one: tweens run on hidden objects.
  for (auto& t : started_) t.Kill();
  started_.clear();
  dotsTween.Kill();
  for (auto& dot : dotText)
    if (dot) dot->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- InfiniteScrolling

void InfiniteScrolling::Start() {
  rect = RectOf(this);
  if (rect && rect->childCount() > 0)
    if (auto* first = dynamic_cast<engine::ui::RectTransform*>(rect->GetChild(0))) allowedOffset = first->sizeDelta().x;
}

void InfiniteScrolling::Update() {
  if (!rect) return;
  float dt = engine::Time::deltaTime();
  offset += speed * dt;
  Vector3 right = rect->right();
  rect->SetAnchoredPosition(rect->anchoredPosition() + Vector2{right.x, right.y} * (speed * dt));
  if (offset >= allowedOffset && rect->childCount() > 0) {
    if (auto* first = dynamic_cast<engine::ui::RectTransform*>(rect->GetChild(0))) {
      // The strip moves right and the first child is the right-hand copy. With a width of 800 and
      // copies at 0 and -800, the first goes to -1600, just left of the other; as last sibling it
      // leaves the other one to be moved next time.
      first->SetAnchoredPosition(first->anchoredPosition() - Vector2{2 * allowedOffset, 0});
      first->SetAsLastSibling();
    }
    offset = 0;
  }
}

// ---------------------------------------------------------------- Rotate

void Rotate::Update() { transform()->Rotate({0, 0, -speed * engine::Time::deltaTime()}); }
