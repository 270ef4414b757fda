#include "menus/dailychallenge/daily_challenge_result_screen.h"

#include "engine/ui/graphic.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"

void DailyChallengeResultScreen::SetUI(bool complete, const std::string& longest, std::int32_t found,
                                       std::int32_t needed, std::int32_t stars) {
  levelComplete = complete;
  longestWord = longest;
  wordsFound = found;
  wordsNeeded = needed;
  starCount = stars;
  if (engine::ui::Text* title = titleText.get()) title->text = complete ? "Level Complete !" : "Time's Up !";
  if (engine::ui::Text* words = wordCompletedText.get()) words->text = std::to_string(found) + "/" + std::to_string(needed);
}

void DailyChallengeResultScreen::OnHomeBtnClicked() {
  if (DailyChallengeGameplay* board = DailyChallengeGameplay::Existing()) board->BackButton(false);
}
