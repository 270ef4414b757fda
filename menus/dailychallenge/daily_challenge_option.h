#pragma once
// DailyChallengeOption: one letter cell of the daily-challenge board. Linked into a trace it shows
// its highlight and, from the second cell on, a bar back to the cell linked before it, and bounces
// up a little; cleared it drops both and shrinks back. Its blocker, while active, takes the
// pointer's hits instead of the cell, so a traced cell is not linked again.
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class DailyChallengeOption : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> linkedRect;  // the bar to the previous cell
  engine::Ref<DailyChallengeOption> prevOption;
  engine::Ref<engine::ui::RectTransform> rectTransform;  // cached when the cell starts
  std::string value;                                     // the letter, one upper-case character
  engine::Ref<engine::ui::Text> valueText;
  engine::Ref<engine::ui::Image> linkedImage;  // the highlight (also shown by a hint)
  engine::tween::Tween enableLinkTween;
  bool isLinked = false;
  int x = 0;  // column, 0 at the left
  int y = 0;  // row as 0, -1, -2, ... from the top
  engine::Ref<engine::GameObject> blockerObject;

  static constexpr float kLinkedScale = 1.05f;

  void Awake() override;
  void Start() override;

  // Links this cell after `previous` (none for the first cell of a trace); `traceLength` is the
  // trace's length before it.
  void EnableLink(int traceLength, DailyChallengeOption* previous);
  void ClearLink();
  void SetText(const std::string& letter);
  void HintUsed();
  void ActivateBlocker();
  void DeactivateBlocker();
  bool highlighted() const;

 private:
  engine::ui::RectTransform* Rect();
};

namespace dailychallenge {
// The signed angle in degrees, counter-clockwise positive, from up to the direction.
float AngleFromUp(engine::Vector2 direction);
}  // namespace dailychallenge
