#pragma once
// TweenableScreen: the base of dialog-like screens. Showing replays every tween component of the
// screen's tree; hiding plays them in reverse, waits the first one's duration, then deactivates
// or destroys the screen.
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "shell/ui/i_tween.h"

class TweenableScreen : public engine::Component {
 public:
  // Collected once, when the screen is created: on its object and every descendant, inactive ones
  // included, in hierarchy order.
  std::vector<engine::Ref<ITween>> tweens;
  bool IsShowingContent = true;

  // A derived screen that overrides this runs it first.
  void Awake() override;

  // Also stops every hide still running, so a screen shown again is not put away by an earlier hide.
  void ShowContent();
  // Returns at once; the hide runs as a routine of this component. With both flags the screen is
  // only deactivated. With neither it stays active in its reversed state, and the callback is not called.
  void HideContent(bool disableAtEnd, bool destroyAtEnd, std::function<void()> OnEndCallback = nullptr);

 private:
  engine::Routine Hide(bool disableAtEnd, bool destroyAtEnd, std::function<void()> onEnd);
  std::vector<engine::RoutineHandle> hides_;
};
