#pragma once
// DuelWidget: the small score panel of a one-to-one duel: the player's name, picture and score
// against the opponent's score, which counts up gradually, and a game-over mark. Nothing in the
// game attaches one yet; its references are scene data and may be absent.
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/match.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class DuelWidget : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> container;
  engine::Ref<engine::GameObject> playerUI;
  engine::Ref<engine::GameObject> opponentUI;
  engine::Ref<engine::ui::Text> playerName;
  engine::Ref<engine::ui::Text> opponentName;
  engine::Ref<engine::ui::Text> playerScoreText;
  engine::Ref<engine::ui::Text> opponentScoreText;
  engine::Ref<engine::ui::Image> playerProfile;
  engine::Ref<engine::ui::Image> opponentProfile;
  engine::Ref<engine::GameObject> gameOverText;

  int opponentScore = 0;
  float interval = 0;
  float targetInterval = 0;
  float _lerpValue = 0;

  // Places the panel `y` below the top and shows the player of the match with score 0.
  void SetReplayData(const Tessil::Match& match, float y);
  void SetPlayerScore(int score);
  void SetOpponentScore(int score);
  // Counts the opponent's score from where it is to `target` over `seconds` (a running count stops).
  void SetNextScore(float seconds, int target);
  void GameOver();

 private:
  engine::Routine CountUp(int target);
  void ShowOpponentScore();
  engine::RoutineHandle counting_;
};
