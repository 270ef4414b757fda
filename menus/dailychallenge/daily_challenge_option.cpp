/*
 * Shows one letter cell's state on the board: linked into a trace, hinted or blocked. EnableLink
 * and ClearLink are a pair that switch the highlight, the bar, the isLinked flag and the scale
 * together, while the hint and the blocker each toggle a single object and leave the link state
 * alone.
 */
#include "menus/dailychallenge/daily_challenge_option.h"

#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace dailychallenge {
// Negating x makes left positive: up gives 0, left 90, right -90 and straight down 180 or -180.
float AngleFromUp(engine::Vector2 d) { return std::atan2(-d.x, d.y) * engine::Mathf::Rad2Deg; }
}  // namespace dailychallenge

void DailyChallengeOption::Awake() { rectTransform = Rect(); }
void DailyChallengeOption::Start() { rectTransform = Rect(); }

engine::ui::RectTransform* DailyChallengeOption::Rect() {
  return dynamic_cast<engine::ui::RectTransform*>(transform());
}

void DailyChallengeOption::EnableLink(int /*traceLength*/, DailyChallengeOption* previous) {
  prevOption = previous;
  if (engine::ui::Image* highlight = linkedImage.get()) highlight->gameObject()->SetActive(true);
  isLinked = true;
  engine::ui::RectTransform* self = Rect();
  engine::ui::RectTransform* bar = linkedRect.get();
  if (previous && self && bar && previous->Rect()) {
    const engine::Vector2 from = self->anchoredPosition();
    const engine::Vector2 to = previous->Rect()->anchoredPosition();
    const engine::Vector2 towards = to - from;
    bar->gameObject()->SetActive(true);
    // The bar's length is its width, which lies along x when unrotated, hence the extra 90. For a
    // previous cell 150 units to the right, the angle is -90 + 90 = 0, the midpoint (75, 0) and
    // the width 150.
    bar->SetLocalEulerAngles({0, 0, dailychallenge::AngleFromUp(towards) + 90});
    // The bar is the cell's child: its midpoint in the cell's own space.
    bar->SetAnchoredPosition(towards * 0.5f);
    bar->SetSizeDelta({towards.magnitude(), bar->sizeDelta().y});
  }
  // Drawn beneath the other cells, so the bars run under their letters.
  transform()->SetAsFirstSibling();
  // A scale tween left from an earlier link would compete with the new one for the same transform.
  enableLinkTween.Kill();
  enableLinkTween = engine::tween::Scale(transform(), kLinkedScale, 0.35f).SetEase(engine::tween::Ease::OutBack, 30);
}

void DailyChallengeOption::ClearLink() {
  prevOption = nullptr;
  isLinked = false;
  if (engine::ui::RectTransform* bar = linkedRect.get()) bar->gameObject()->SetActive(false);
  if (engine::ui::Image* highlight = linkedImage.get()) highlight->gameObject()->SetActive(false);
  if (enableLinkTween.IsPlaying()) enableLinkTween.Kill();
  engine::tween::Scale(transform(), 1.f, 0.1f);
}

void DailyChallengeOption::SetText(const std::string& letter) {
  value = letter;
  if (engine::ui::Text* label = valueText.get()) label->text = letter;
}

void DailyChallengeOption::HintUsed() {
  // Shares the trace's highlight without setting isLinked, so a later ClearLink on this cell hides
  // the hint too.
  if (engine::ui::Image* highlight = linkedImage.get()) highlight->gameObject()->SetActive(true);
}

void DailyChallengeOption::ActivateBlocker() {
  if (engine::GameObject* b = blockerObject.get()) b->SetActive(true);
}

void DailyChallengeOption::DeactivateBlocker() {
  if (engine::GameObject* b = blockerObject.get()) b->SetActive(false);
}

bool DailyChallengeOption::highlighted() const {
  const engine::ui::Image* highlight = linkedImage.get();
  return highlight && highlight->gameObject()->activeSelf();
}
