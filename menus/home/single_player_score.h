#pragma once
// SinglePlayerScore: the endless mode's score label and its stored values: the score of the run in
// progress ("SPScore", plain) and the wrong-letter counter ("SPLevelPlayed", plain).
#include "engine/core/engine.h"

namespace engine::ui {
class Text;
}

class SinglePlayerScore : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> scoreText;
  int score = 0;

  void AddScore(int value);
  // The stored score of the run becomes 0; the label and `score` stay.
  void ResetPreviousScore();
  // Shows the stored score of an unfinished run again.
  void SetScoreForSinglePlayer();
  // One more solved word for the wrong-letter progression (remote "t_progression").
  void IncreaseGamePlayed();

  static constexpr const char* kScoreKey = "SPScore";
  static constexpr const char* kLevelPlayedKey = "SPLevelPlayed";

 private:
  void Show();
};
