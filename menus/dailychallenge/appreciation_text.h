#pragma once
// AppreciationText: the praise pop-up of the daily-challenge board after a good word (and its
// negative variant, which the board does not use). `textRect` carries a canvas group for the
// opacity and several text children: all but the last are the praise styles, the last is the
// negative text. A show scales in, plays a particle effect, tightens the letters of its text, then
// fades and hides itself; a new show stops the old one's steps and tweens first. The caller
// activates the pop-up before SetUI.
#include <string>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class AppreciationText : public engine::Component {
 public:
  engine::AnimationCurve ScaleInCurve;
  std::vector<std::string> randomPositiveWords;
  std::vector<std::string> randomNegativeWords;
  engine::Ref<engine::ui::RectTransform> textRect;
  std::vector<engine::tween::Tween> runningTweens;  // started and not yet seen complete

  static constexpr float kStartSpacing = 40;
  static constexpr float kEndSpacing = -5;

  void SetUI(bool positive);

 private:
  engine::Routine PositiveShow();
  engine::Routine NegativeShow();
  engine::Routine TightenLetters(engine::Ref<engine::ui::Text> text);
  void Track(engine::tween::Tween tween);
  // Shows child `index` of the pop-up alone with `words`' random entry; the shown text.
  engine::ui::Text* ShowOnly(int index, const std::vector<std::string>& words);
  void Restart(engine::Vector3 scale);
};
