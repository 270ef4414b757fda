#include "menus/dailychallenge/daily_challenge_main_screen.h"

#include <algorithm>

#include "engine/platform/stored_settings.h"

void DailyChallengeMainScreen::AddToCompletedChallenges(const CompletedChallenge& challenge) {
  CompletedChallenge best = challenge;
  auto same = [&best](const CompletedChallenge& c) { return c.date == best.date; };
  for (const CompletedChallenge& c : completedChallenges)
    if (same(c)) best.stars = std::max(best.stars, c.stars);
  best.stars = StoreBest(best);
  std::erase_if(completedChallenges, same);
  completedChallenges.push_back(best);
}

std::int32_t DailyChallengeMainScreen::StoreBest(const CompletedChallenge& challenge) {
  // The stored value counts too: the list holds only the month shown.
  const std::int32_t stars = std::max(std::clamp(challenge.stars, 0, 3), engine::PlayerPrefs::GetInt(challenge.date, -1));
  engine::PlayerPrefs::SetInt(challenge.date, stars);
  engine::PlayerPrefs::Save();
  return stars;
}

std::int32_t DailyChallengeMainScreen::TotalStarCount() const {
  std::int32_t total = 0;
  for (const CompletedChallenge& c : completedChallenges) total += c.stars;
  return total;
}
