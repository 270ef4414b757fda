/*
 * Builds a row of stars along a bar and moves the bar's fill on with each answer. SetUI comes
 * first: it sets the question count, the empty fill and the star slots that later calls work on.
 * NextQuestion computes the fill to reach and sets it at once or leaves it to a routine; both ways
 * end in MarkStar.
 */
#include "race/board/progress_bar_ui.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/services/ad_mediation_helper.h"

float ProgressBarUI::fill() const {
  const engine::ui::Image* image = fillImage.get();
  return image ? image->fillAmount() : 0;
}

void ProgressBarUI::SetFill(float value) {
  if (engine::ui::Image* image = fillImage.get()) image->SetFillAmount(value);
}

void ProgressBarUI::SetUI(int totalQuestions, bool startWithOffset) {
  SetFill(0);
  currentQuestion = -1;
  totalQuestion = std::max(totalQuestions, 0);
  startedWithOffset = startWithOffset;
  for (auto& star : starImages)
    if (engine::ui::Image* image = star.get()) engine::Destroy(image->gameObject());
  // One null slot per question, so a star that fails to build leaves a gap and later ones keep
  // their question's index.
  starImages.assign(static_cast<std::size_t>(totalQuestion), nullptr);

  engine::ui::RectTransform* container = starsContainer.get();
  const float w = container ? container->rect().width : 0;
  // Without offset 5 stars on a width of 400 stand at 0, 100, 200, 300 and 400; with offset 4
  // stars stand at 100 to 400.
  const int divisor = startWithOffset ? totalQuestion : totalQuestion - 1;
  // One question without offset: its star sits at the start.
  const float step = divisor > 0 ? w / static_cast<float>(divisor) : 0;
  for (int i = 0; i < totalQuestion; ++i) {
    engine::GameObject* go = engine::Instantiate(starTemplate, container);
    engine::ui::Image* image = go ? go->GetComponent<engine::ui::Image>() : nullptr;
    if (!image) continue;
    const bool last = i == totalQuestion - 1;
    image->sprite = last && !lastNormalStar.empty() ? lastNormalStar : normalStar;
    go->transform()->SetLocalScale(engine::Vector3::one() * (last ? lastScale : normalScale));
    if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(go->transform()))
      rt->SetAnchoredPosition({step * static_cast<float>(startWithOffset ? i + 1 : i), 0});
    starImages[static_cast<std::size_t>(i)] = image;
  }
}

void ProgressBarUI::NextQuestion(bool reset, float resetDelay, bool animate) {
  ++currentQuestion;
  // Without offset the third answer of 5 gives 2 / 4 = 0.5, where the third star stands.
  const int divisor = totalQuestion + (startedWithOffset ? 1 : 0) - 1;
  // With no step to divide by (one question, or none) the first answer fills the bar.
  const float target =
      divisor > 0 ? std::min(static_cast<float>(currentQuestion) / static_cast<float>(divisor), 1.f) : 1.f;
  if (animate) {
    StartRoutine(FillBarRoutineLerp(target, 1));
  } else {
    SetFill(target);
    MarkStar();
  }
  if (reset) StartRoutine(ResetRoutine(resetDelay));
}

void ProgressBarUI::MarkStar() {
  if (currentQuestion < 0 || currentQuestion >= static_cast<int>(starImages.size())) return;
  engine::ui::Image* image = starImages[static_cast<std::size_t>(currentQuestion)].get();
  if (!image) return;
  const bool last = currentQuestion == static_cast<int>(starImages.size()) - 1;
  image->sprite = last && !lastAnsweredStar.empty() ? lastAnsweredStar : answeredStar;
}

engine::Routine ProgressBarUI::FillBarRoutineLerp(float fillValue, float lerpValue) {
  // lerpValue is fill per second. Without an image fill() reads 0, and without a positive speed it
  // never grows, so either could keep the loop running for ever.
  while (fill() < fillValue && fillImage && lerpValue > 0) {
    SetFill(fill() + lerpValue * engine::Time::deltaTime());
    co_await engine::NextFrame{};
  }
  SetFill(fillValue);
  MarkStar();
}

// Fills from an empty bar, not from the present fill; a duration of 0 skips the loop and its
// division.
engine::Routine ProgressBarUI::FillBarRoutineDuration(float fillValue, float duration) {
  float t = 0;
  while (t < duration) {
    t += engine::Time::deltaTime();
    SetFill(fillValue * t / duration);
    co_await engine::NextFrame{};
  }
  SetFill(fillValue);
  MarkStar();
}

engine::Routine ProgressBarUI::ResetRoutine(float delay) {
  co_await engine::Seconds{delay};
  SetUI(totalQuestion, false);
  AdMediationHelper::Instance()->ShowInterstitial("torvelin_interval");
}
