#pragma once
// DailyChallengeResultScreen: the screen that closes a daily-challenge board, a child of the
// board. Placeholder until the result screen is built: it shows the outcome and the words found,
// and its back button leaves the board for the calendar.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"

namespace engine::ui {
class Text;
}

class DailyChallengeResultScreen : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> wordCompletedText;
  bool levelComplete = false;
  std::string longestWord;
  std::int32_t wordsFound = 0;
  std::int32_t wordsNeeded = 0;
  std::int32_t starCount = 0;

  void SetUI(bool complete, const std::string& longest, std::int32_t found, std::int32_t needed, std::int32_t stars);
  // The back button: the board's BackButton.
  void OnHomeBtnClicked();
};
