/*
 * Repeats a short press on the hand's picture while the component is enabled. Tap and OnDisable
 * share the resting scale and the tapping flag, by which an interrupted press is put right.
 */
#include "race/tutorial/clicking_hand.h"

#include "engine/ui/rect_transform.h"

void ClickingHand::OnEnable() { InvokeRepeating([this] { Tap(); }, 0.5f, 1.25f); }

void ClickingHand::Tap() {
  engine::ui::RectTransform* rect = handRect.get();
  if (!rect) return;
  // Read between presses only: taken midway at 0.8, the next press would shrink to 0.64 and the
  // hand would dwindle.
  if (!tapping_) restScale_ = rect->localScale();
  tapping_ = true;
  tap_.Kill();
  rect->SetLocalScale(restScale_);
  tap_ = engine::tween::Scale(rect, restScale_ * 0.8f, 0.2f).SetLoops(2, engine::tween::LoopType::Yoyo);
  const engine::Ref<ClickingHand> self = this;
  tap_.OnComplete([self] {
    if (ClickingHand* hand = self.get()) hand->tapping_ = false;
  });
}

void ClickingHand::OnDisable() {
  CancelInvoke();
  if (!tapping_) return;
  tap_.Kill();
  tapping_ = false;
  if (engine::ui::RectTransform* rect = handRect.get()) rect->SetLocalScale(restScale_);
}
