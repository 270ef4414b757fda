#pragma once
// DailyChallengeMainScreen: the daily-challenge calendar screen. Placeholder until the calendar is
// built: so far its calendar reference and the store of results; the month grid comes with it.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "menus/dailychallenge/calender_manager.h"
#include "menus/dailychallenge/daily_challenge_data.h"
#include "shell/core/singleton.h"

class DailyChallengeMainScreen : public Singleton<DailyChallengeMainScreen> {
 public:
  engine::Ref<CalenderManager> calManager;
  std::vector<CompletedChallenge> completedChallenges;  // of the shown month

  // Stores a board's result under its date text (plain stored settings), keeping the best stars
  // the date ever had: a worse replay does not lower it.
  void AddToCompletedChallenges(const CompletedChallenge& challenge);
  std::int32_t TotalStarCount() const;
  // The same rule on the stored settings alone (for a board played while no calendar screen
  // exists); the stars now stored for the date.
  static std::int32_t StoreBest(const CompletedChallenge& challenge);
};
