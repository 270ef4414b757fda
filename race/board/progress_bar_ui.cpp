#include "race/board/progress_bar_ui.h"

void ProgressBarUI::SetUI(int totalQuestions, bool) {
  totalQuestion = totalQuestions;
  currentQuestion = -1;
}

void ProgressBarUI::NextQuestion(bool, float, bool) { ++currentQuestion; }
