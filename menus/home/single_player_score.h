#pragma once
// SinglePlayerScore: the endless mode's score label and its stored values: the score of the run in
// progress ("SPScore", plain, so an interrupted run goes on with it) and the wrong-letter counter
// ("SPLevelPlayed", plain). The progression steps (remote "t_progression") are read once, when the
// label is created: a remote change applies from the next game on.
#include "engine/core/engine.h"
#include "race/data/wrong_char_info.h"

namespace engine::ui {
class Text;
}

class SinglePlayerScore : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Text> bestScoreText;  // may be absent
  int score = 0;
  WrongCharInfo progression;  // the steps of this game

  // Score 0, the best score of the profile, and the progression read.
  void Awake() override;

  void AddScore(int value);
  // The stored score of the run becomes 0; the label and `score` stay.
  void ResetPreviousScore();
  // Shows the stored score of an unfinished run again.
  void SetScoreForSinglePlayer();
  // One more solved word for the wrong-letter progression.
  void IncreaseGamePlayed();

  // The remote steps; the built-in ones when the remote text does not read (logged).
  static WrongCharInfo ReadProgression();

  static constexpr const char* kScoreKey = "SPScore";
  static constexpr const char* kLevelPlayedKey = "SPLevelPlayed";
  static constexpr const char* kProgressionKey = "t_progression";

 private:
  void Show();
};
