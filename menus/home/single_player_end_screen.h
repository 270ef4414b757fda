#pragma once
// SinglePlayerEndScreen: the end screen of an endless game. Placeholder until the screen is built:
// it keeps what it is shown.
#include <string>

#include "engine/core/engine.h"

class SinglePlayerEndScreen : public engine::Component {
 public:
  int shownScore = 0;
  std::string shownAnswer;

  void SetUI(int score, const std::string& answer) {
    shownScore = score;
    shownAnswer = answer;
  }
};
