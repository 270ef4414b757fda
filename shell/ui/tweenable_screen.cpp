/*
 * Plays a screen's tweens forward to show it and in reverse to hide it. Awake must have filled the
 * tween list first; HideContent keeps the handle of each unfinished hide in hides_, which
 * ShowContent stops before it replays the tweens.
 */
#include "shell/ui/tweenable_screen.h"

void TweenableScreen::Awake() {
  tweens.clear();
  for (ITween* t : gameObject()->GetComponentsInChildren<ITween>(true)) tweens.emplace_back(t);
}

void TweenableScreen::ShowContent() {
  IsShowingContent = true;
  for (auto& h : hides_) StopRoutine(h);
  hides_.clear();
  for (auto& t : tweens)
    if (ITween* tw = t.get()) tw->PlayAnimation();
}

void TweenableScreen::HideContent(bool disableAtEnd, bool destroyAtEnd, std::function<void()> OnEndCallback) {
  IsShowingContent = false;
  std::erase_if(hides_, [](const engine::RoutineHandle& h) { return !h.running(); });
  // On an inactive screen the engine refuses the routine (and says so).
  engine::RoutineHandle h = StartRoutine(Hide(disableAtEnd, destroyAtEnd, std::move(OnEndCallback)));
  // With neither flag set the hide has no wait, so it can be over already and needs no handle.
  if (h.running()) hides_.push_back(h);
}

engine::Routine TweenableScreen::Hide(bool disableAtEnd, bool destroyAtEnd, std::function<void()> onEnd) {
  for (auto& t : tweens) {
    auto* c = dynamic_cast<engine::Component*>(t.get());
    if (c && c->gameObject()->activeInHierarchy()) t->PlayReverseAnimation();
  }
  if (!disableAtEnd && !destroyAtEnd) co_return;
  // The first tween's duration, by design not the longest one.
  bool wait = !tweens.empty();
  // With tweens of 0.3 s and 0.8 s in that order, the screen goes away after 0.3 s.
  float d = wait && tweens.front() ? tweens.front()->GetAnimationDuration() : 0.f;
  if (wait) co_await engine::Seconds{d};
  // Taken before the callback, because a raw this cannot tell afterwards whether the screen still
  // exists.
  engine::Ref<TweenableScreen> self(this);
  if (onEnd) onEnd();
  if (!self) co_return;  // the callback destroyed the screen
  if (disableAtEnd)
    gameObject()->SetActive(false);
  else
    engine::Destroy(gameObject());
}
