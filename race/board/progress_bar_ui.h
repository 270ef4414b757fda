#pragma once
// ProgressBarUI: the race's word-progress bar. Placeholder until the bar is built: it only counts.
#include "engine/core/engine.h"

class ProgressBarUI : public engine::Component {
 public:
  int currentQuestion = -1;  // the last question answered
  int totalQuestion = 0;

  void SetUI(int totalQuestions, bool startWithOffset);
  void NextQuestion(bool reset, float resetDelay, bool animate);
};
