#pragma once
// ProgressBarUI: the race's bar of word progress, a fill image and one star per question spread
// along the bar. Each correct answer advances the fill to the answered question's star and gives
// that star its answered sprite (the last star has a size and sprites of its own). A bar of one
// question, or none, fills to the end at its first answer and never reaches past its stars; a new
// build removes the stars of the one before.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class ProgressBarUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> fillImage;
  std::string starTemplate = "Gameplay/Star";
  engine::Ref<engine::ui::RectTransform> starsContainer;  // its width is the bar's length
  std::vector<engine::Ref<engine::ui::Image>> starImages;  // index = question
  std::string normalStar, answeredStar;
  std::string lastNormalStar, lastAnsweredStar;  // empty: unset
  float normalScale = 1;
  float lastScale = 1;
  int currentQuestion = -1;  // the last question answered
  int totalQuestion = 0;
  bool startedWithOffset = false;

  void SetUI(int totalQuestions, bool startWithOffset);
  void NextQuestion(bool reset, float resetDelay, bool animate);
  engine::Routine FillBarRoutineLerp(float fillValue, float lerpValue);
  engine::Routine ResetRoutine(float delay);
  engine::Routine FillBarRoutineDuration(float fillValue, float duration);

  float fill() const;

 private:
  void SetFill(float value);
  void MarkStar();
};
