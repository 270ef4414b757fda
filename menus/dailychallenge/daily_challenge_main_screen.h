#pragma once
// DailyChallengeMainScreen: the daily-challenge calendar screen. It draws one month as a grid of
// day cells (blank slots before the 1st and after the last day), each with the stars its date
// earned, the month's star total against its maximum and the progress bar towards the monthly
// rewards, and it keeps the results of the shown month, which the board stores through it. Its
// CalenderManager chooses the month and the day and starts the board; its back button goes home.
//
// Stored stars are the plain stored settings under the date text (2024-3-7), 0 to 3; a stored
// value outside that range counts as the nearest of them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "menus/dailychallenge/daily_challenge_data.h"
#include "menus/dailychallenge/day_details.h"
#include "shell/core/singleton.h"

namespace engine::ui {
class GridLayoutGroup;
class Image;
class Text;
}  // namespace engine::ui
class CalenderManager;

class DailyChallengeMainScreen : public Singleton<DailyChallengeMainScreen> {
 public:
  std::string dayTemplate;    // a day cell, with a DayDetails
  std::string blankTemplate;  // an empty slot
  std::vector<engine::Ref<engine::GameObject>> cells;  // in slot order
  engine::Ref<engine::ui::GridLayoutGroup> parentContainer;
  engine::Ref<CalenderManager> calManager;
  std::vector<CompletedChallenge> completedChallenges;  // of the shown month
  engine::Ref<engine::ui::Text> totalStarsText;
  engine::Ref<engine::ui::Image> progressBar;
  engine::Event<> MonthChanged;  // after each redraw

  // Draws the month: reloads its results (days 1 to 31, so a 31st played in a shorter month
  // counts), the star total and bar, one cell per slot, and raises MonthChanged.
  void Initialize(int year, int month, const DayClickHandler& onClick);
  // Stores a board's result under its date text (plain stored settings), keeping the best stars
  // the date ever had: a worse replay does not lower it.
  void AddToCompletedChallenges(const CompletedChallenge& challenge);
  std::int32_t TotalStarCount() const;
  // The back button: the home screen (its screen event and music), this screen hidden.
  void OnBackButton();
  // The Play button: the calendar starts the selected day.
  void StartLevel();
  // Moves the selection marker to the cells showing `day`.
  void DisableOther(const std::string& day);

  // The same rule on the stored settings alone (for a board played while no calendar screen
  // exists); the stars now stored for the date.
  static std::int32_t StoreBest(const CompletedChallenge& challenge);
  // The stars stored for a date text, -1 when none.
  static std::int32_t StoredStars(const std::string& date);
};
