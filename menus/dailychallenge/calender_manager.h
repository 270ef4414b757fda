#pragma once
// CalenderManager: the month navigation, the day selection and the start of a board on the
// daily-challenge calendar. It shows the current month when created, browses back up to six
// months, and Play starts the selected date's board: today's at once, any other after a rewarded
// ad whatever the ad's outcome. A month change without a tap selects today's day number in the
// shown month, or its last day when the month is shorter; the ad badge on Play says whether an ad
// comes first. The selection and the shown month persist while boards are played.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "menus/dailychallenge/calendar_dates.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class DailyChallengeGameplay;
class DailyChallengeMainScreen;

class CalenderManager : public engine::Component {
 public:
  engine::Ref<DailyChallengeMainScreen> dailyChallenge;
  engine::Ref<engine::ui::Text> monthYearText;
  dailychallenge::CalendarDate targetDateTime;  // the shown month (its day is not used)
  std::string culture = "en-US";                // month names are English whatever the locale
  engine::Ref<engine::ui::Button> nextButton;
  engine::Ref<engine::ui::Button> prevButton;
  std::string boardTemplate;
  engine::Ref<engine::Transform> dailyChallengeGameplayCanvas;
  engine::Ref<engine::GameObject> WatchADImage;
  engine::Ref<DailyChallengeGameplay> gameplay;
  std::string SelDay;
  std::string SelMonth;
  std::string SelYear;

  static constexpr int kMonthsBack = 6;
  static constexpr const char* kAdLocation = "DailyChallenge";

  // Shows the current month, the next arrow hidden.
  void Awake() override;

  // Redraws for the month and selects today's day number in it.
  void Refresh(int year, int month);
  // Redraws the shown month (on returning from a board). Virtual so tests can see it arrive.
  virtual void Refresh();
  // Starts the selected date. Virtual so tests can see it arrive.
  virtual void OnPlayButtonClick();
  void OnClickPrevMonth();
  void OnClickNextMonth();
  // One month back for "Prev", else one on, without bounds or arrow changes.
  void OnClickPrevOrNextMonth(const std::string& which);
  // SelMonth-SelYear ("3-2024"): the monthly rewards' key.
  std::string getActiveMonth() const;
  // A day cell tapped.
  void OnButtonClicked(const std::string& day, const std::string& month, const std::string& year);
  // The ad badge shows unless the selection is today.
  void UpdateAdBadge();

  // A new game id for the game manager, and the "game_start" event of a board.
  static void StartNewGame(bool retry);

  // The badge again when the screen is shown: the date may have changed since the last redraw.
  void OnEnable() override { UpdateAdBadge(); }
  // The start's routine ends with the screen.
  void OnDisable() override { boardStarting_ = false; }

  bool starting() const { return adPending_ || boardStarting_; }

 private:
  engine::Routine StartBoard();
  void BeginBoard();
  int MonthsBackShown() const;

  bool adPending_ = false;
  bool boardStarting_ = false;
};
