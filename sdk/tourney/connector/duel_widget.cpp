/*
 * Writes a duel's names and scores to labels that may be absent. SetNextScore starts a routine
 * that moves opponentScore a step each frame, sharing interval and targetInterval with it, so one
 * count may run at a time.
 */
#include "sdk/tourney/connector/duel_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "sdk/tourney/connector/replay_data.h"

using Tessil::Tourney::Connector::ReplayNumbers::IntText;

void DuelWidget::SetReplayData(const Tessil::Match& match, float y) {
  // The sign is turned because up is positive: y = 120 places the box at -120, with x kept.
  if (engine::ui::RectTransform* box = container.get()) box->SetAnchoredPosition({box->anchoredPosition().x, -y});
  if (engine::ui::Text* label = playerName.get()) label->text = match.UserName;
  if (engine::ui::Image* picture = playerProfile.get()) picture->SetSprite(match.UserAvatarSprite);
  SetPlayerScore(0);
  ShowOpponentScore();
}

void DuelWidget::SetPlayerScore(int score) {
  if (engine::ui::Text* label = playerScoreText.get()) label->text = IntText(score);
}

// During a running count the next frame overwrites this value, since the count works from its own
// start.
void DuelWidget::SetOpponentScore(int score) {
  opponentScore = score;
  ShowOpponentScore();
}

void DuelWidget::SetNextScore(float seconds, int target) {
  interval = 0;
  targetInterval = seconds;
  // Two counts at once would both advance interval and write opponentScore.
  StopRoutine(counting_);
  counting_ = StartRoutine(CountUp(target));
}

void DuelWidget::GameOver() {
  if (engine::GameObject* mark = gameOverText.get()) mark->SetActive(true);
}

engine::Routine DuelWidget::CountUp(int target) {
  const int start = opponentScore;
  _lerpValue = 0;
  // The loop is then skipped as well, which avoids dividing by zero.
  if (targetInterval <= 0) SetOpponentScore(target);  // no time to count over
  while (interval < targetInterval) {
    interval += engine::Time::deltaTime();
    // A sum of frame steps can fall a hair short of a whole interval; it counts as reached.
    if (targetInterval - interval < 1e-4f) interval = targetInterval;
    _lerpValue = std::clamp(interval / targetInterval, 0.f, 1.f);
    // Doubles keep large scores exact and target - start from overflowing. From 10 to 21 at 0.5
    // gives 15.5, cut to 15; at 1 it is exactly the target.
    opponentScore = static_cast<int>(static_cast<double>(start) + (static_cast<double>(target) - start) * _lerpValue);
    ShowOpponentScore();
    co_await engine::NextFrame{};
  }
}

void DuelWidget::ShowOpponentScore() {
  if (engine::ui::Text* label = opponentScoreText.get()) label->text = IntText(opponentScore);
}
