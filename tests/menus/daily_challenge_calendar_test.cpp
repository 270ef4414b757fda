// The daily-challenge calendar, its result screen and the monthly rewards on the real main scene,
// driven through the UI pointer from the home screen with the wall clock set to a local date.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "engine/platform/stored_settings.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/back_button.h"
#include "engine/services/ads.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/dailychallenge/calendar_dates.h"
#include "menus/dailychallenge/calender_manager.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/dailychallenge/daily_challenge_option.h"
#include "menus/dailychallenge/daily_challenge_result_screen.h"
#include "menus/dailychallenge/daily_challenge_reward_container.h"
#include "menus/dailychallenge/day_details.h"
#include "menus/dailychallenge/find_words.h"
#include "race/session/timer.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/ui/pause_menu.h"
#include "tests/menus/menus_fixture.h"

using namespace engine;
namespace ui = engine::ui;
using dailychallenge::CalendarDate;

namespace {

// Noon of a local date: the date holds in any time zone the machine has.
WallClock::TimePoint LocalNoon(int year, int month, int day) {
  // std::tm counts years from 1900 and months from 0, so 10 March 2024 is stored as 124, 2, 10.
  // The value -1 for tm_isdst leaves it to mktime to decide whether summer time holds on that
  // date; a fixed 0 could move the result by an hour.
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// The weekday (Sunday 0) and length of a month, from the C library rather than the calendar code.
std::pair<int, int> WeekdayAndDays(int year, int month) {
  // mktime is called here for its side effect: it normalises the struct in place and fills in
  // tm_wday, which is why its return value is dropped and tm_wday may be read only after the call.
  std::tm first{};
  first.tm_year = year - 1900;
  first.tm_mon = month - 1;
  first.tm_mday = 1;
  first.tm_hour = 12;
  first.tm_isdst = -1;
  std::mktime(&first);
  std::tm last{};
  last.tm_year = year - 1900;
  // For December this is month 12, which mktime carries over to January of the next year before
  // day 0 steps back to 31 December, so the year end needs no case of its own. In a leap year
  // February gives 29 the same way.
  last.tm_mon = month;  // day 0 of the next month: the last of this one
  last.tm_mday = 0;
  last.tm_hour = 12;
  last.tm_isdst = -1;
  std::mktime(&last);
  return {first.tm_wday, last.tm_mday};
}

// Corners 0 and 2 lie on a diagonal, so the mean of their coordinates is the middle of the
// rectangle. The cast is unchecked: the component must not be null and must sit on an object with
// a RectTransform.
Vector2 Centre(const Component* c) {
  const auto corners = static_cast<ui::RectTransform*>(c->transform())->GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

using Parameters = std::vector<services::AnalyticsParameter>;

// Fixture for the tests on the main scene. A test stores its stars, boots on a date with BootOn,
// enters through OpenFromHome and then works by taps. The accessors look their object up on each
// call, so they follow a board that comes or goes and a world that is restarted; a pointer taken
// from them earlier does not.
class DailyChallengeCalendar : public menustest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    // A rewarded ad takes 0.2 s to be ready and 1 s to show, which leaves time to look at the
    // loading state and still fits well within the 10 s that tests wait for a board.
    Ads().settings().latency = 0.2;
    Ads().settings().showSeconds = 1;
  }
  void TearDown() override {
    // FindWords keeps its word list in static members, which outlive the world. Without this reset
    // the words of one test's board would still be there in the next test.
    FindWords::Reset();
    MainSceneTest::TearDown();
  }
  // The cast is unchecked and holds only while the registered ad service is the local one. The
  // settings it exposes (latency, showSeconds, fill) are how a test decides the outcome of an ad.
  services::LocalAdsMediation& Ads() {
    return static_cast<services::LocalAdsMediation&>(services::Get<services::IAdsMediation>());
  }

  // Works on the running world as well: a test can move the date forward between two openings of
  // the calendar without a restart.
  void SetToday(int year, int month, int day) { engine::ExtensionOf<WallClock>(*world).Set(LocalNoon(year, month, day)); }
  // The main scene on that date, its home screen in place, the board's how-to seen.
  void BootOn(int year, int month, int day) {
    // The date is set before Boot, so that code reading the clock during start-up already sees the
    // test's day and not the machine's.
    SetToday(year, month, day);
    Boot();
    PlayerProfile::Instance()->DailyChallengeTutorialCompleted();
    RunFor(1);
  }
  // A tap where the control is, as a finger or the mouse would make it.
  void Tap(const Component* c) {
    // A fatal assertion in a helper returns from the helper only, not from the test that called
    // it. It prevents the null dereference in Centre, but the test goes on with its next line.
    ASSERT_NE(c, nullptr);
    ui::Pointer::Tap(Centre(c));
    // The frame lets the effects of the tap take place before the caller checks them. Tests that
    // need the state before that frame call ui::Pointer::Tap directly.
    Step();
  }
  // Needs the home screen to be showing, so after leaving the calendar a test first runs a short
  // time until home is back.
  void OpenFromHome() {
    ASSERT_TRUE(Home()->activeInHierarchy());
    Tap(ButtonNamed(Home(), "Daily Challenge"));
    ASSERT_TRUE(Screen()->gameObject()->activeInHierarchy());
  }
  DailyChallengeMainScreen* Screen() const { return gm->dailyChallengeScreen.get(); }
  CalenderManager* Calendar() const { return Screen()->calManager.get(); }
  ui::Button* Control(const std::string& name) { return ButtonNamed(Screen()->gameObject(), name); }
  // False both when no button of that name is found and when it is there but hidden by itself or
  // by a parent, so a false result does not prove that the button exists.
  bool Shown(const std::string& name) {
    ui::Button* b = Control(name);
    return b && b->gameObject()->activeInHierarchy();
  }
  bool BadgeShown() const { return Calendar()->WatchADImage->activeInHierarchy(); }
  // Finds a cell by its printed number, not by its slot, because the slot of a day depends on the
  // weekday of the 1st. Slots outside the month have no DayDetails and are skipped; the result is
  // null if the shown month has no such day, as for 30 in February.
  DayDetails* Day(int d) const {
    for (const auto& cell : Screen()->cells)
      if (GameObject* go = cell.get())
        if (auto* details = go->GetComponent<DayDetails>(); details && details->dayText->text.get() == std::to_string(d))
          return details;
    return nullptr;
  }
  std::string MonthShown() const { return Calendar()->monthYearText->text; }
  // Searches the scene on each call and gives null while no board exists, which is how the tests
  // tell that a board has started or has been left.
  DailyChallengeGameplay* Board() const { return engine::FindObjectOfType<DailyChallengeGameplay>(); }
  DailyChallengeResultScreen* Result() const { return Board() ? Board()->endScreen.get() : nullptr; }
  ui::Button* ResultButton(const std::string& name) { return ButtonNamed(Result()->gameObject(), name); }
  bool ResultButtonShown(const std::string& name) {
    ui::Button* b = ResultButton(name);
    return b && b->gameObject()->activeInHierarchy();
  }
  int Coins() const { return CurrencyManager::Instance()->coins; }
  // Collects the "location" of the events with this name. A non-empty filter keeps only events
  // whose "rewarded" parameter equals it; an event without that parameter is then dropped. Both
  // parameters must hold strings, since std::get throws on another type.
  std::vector<std::string> Locations(const std::string& event, const std::string& filter = "") {
    std::vector<std::string> at;
    for (const auto& e : analytics().EventsNamed(event)) {
      bool keep = filter.empty();
      for (const auto& p : e.parameters)
        if (p.name == "rewarded" && std::get<std::string>(p.value) == filter) keep = true;
      if (!keep) continue;
      for (const auto& p : e.parameters)
        if (p.name == "location") at.push_back(std::get<std::string>(p.value));
    }
    return at;
  }
  // Gives one flag for each game_start that carries "challenge_retry", so the length of the list
  // also tells how often a start was logged.
  std::vector<std::string> Retries() {
    std::vector<std::string> flags;
    for (const auto& e : analytics().EventsNamed("game_start"))
      for (const auto& p : e.parameters)
        if (p.name == "challenge_retry") flags.push_back(std::get<std::string>(p.value));
    return flags;
  }
  // Plays the selected date from the calendar; true once its board runs.
  bool PlaySelected(float maxSeconds = 10) {
    // A board alone is not enough: the calendar must be hidden too, or the test could go on in the
    // middle of the change of screens. For a past date the wait includes the rewarded ad.
    Tap(Control("Play"));
    return RunUntil([&] { return Board() && !Screen()->gameObject()->activeInHierarchy(); }, maxSeconds);
  }
  // Writes the stars under the same date keys the game reads, such as "2024-3-8" with no leading
  // zeros. On a running calendar the new values show only after a redraw, through Refresh or a
  // change of month.
  void StoreStars(int year, int month, const std::map<int, int>& stars) {
    for (const auto& [day, count] : stars) PlayerPrefs::SetInt(dailychallenge::DateText(year, month, day), count);
  }
};

// ---------------------------------------------------------------- the month grid

TEST(CalendarDates, MonthStepsNamesAndLengths) {
  struct Step {
    int year, month, delta, toYear, toMonth;
  };
  // The steps cross a year's end in both directions, stay in place, and span more than a year:
  // March 2024 plus 25 months is two years and one month on, April 2026.
  for (const Step& s : {Step{2024, 1, -1, 2023, 12}, Step{2024, 1, -6, 2023, 7}, Step{2023, 12, 1, 2024, 1},
                        Step{2024, 3, 0, 2024, 3}, Step{2024, 3, 25, 2026, 4}}) {
    int y = s.year, m = s.month;
    dailychallenge::AddMonths(y, m, s.delta);
    EXPECT_EQ(std::make_pair(y, m), std::make_pair(s.toYear, s.toMonth)) << s.year << "-" << s.month << " + " << s.delta;
    // The arguments are the month reached and then the month started from, so the count comes out
    // with the opposite sign: from July 2023 to January 2024 it is 6 for a step of -6.
    EXPECT_EQ(dailychallenge::MonthsBetween(y, m, s.year, s.month), -s.delta);
  }
  EXPECT_EQ(dailychallenge::MonthYearText(2024, 3), "March 2024");
  EXPECT_EQ(dailychallenge::MonthYearText(2025, 9), "September 2025");
  EXPECT_EQ(dailychallenge::DaysInMonth(2024, 2), 29);
  // 2100 divides by 4 but also by 100 and not by 400, so it is no leap year. A check of the
  // division by 4 alone would give 29.
  EXPECT_EQ(dailychallenge::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(dailychallenge::WeekdayName(0), "Sun");
}

// Each stretch between two targets is worth 0.3 of fill however many stars it spans, and so is the
// rest up to the month's 3 stars a day. With 30 days, 40 stars are 10 of the 20 between 30 and 50:
// 0.3 + 0.5 * 0.3 = 0.45. 80 stars are 10 of the 20 between 70 and 90: 0.9 + 0.15 = 1.05. A full
// month ends at 1.2, not at 1.
TEST(CalendarDates, ProgressFillRunsThroughThreeSegmentsOfTheMonthlyTargets) {
  const DCCalendarRewards targets{{{30, 1000}, {50, 2000}, {70, 5000}}};
  struct Case {
    int stars, days;
    float fill;
  };
  for (const Case& c : {Case{0, 30, 0}, Case{15, 30, 0.15f}, Case{30, 30, 0.3f}, Case{31, 30, 0.315f},
                        Case{40, 30, 0.45f}, Case{50, 30, 0.6f}, Case{70, 30, 0.9f}, Case{80, 30, 1.05f},
                        Case{90, 30, 1.2f}, Case{84, 28, 1.2f}})
    EXPECT_NEAR(dailychallenge::StarsFill(c.stars, c.days, targets), c.fill, 1e-5) << c.stars << " of " << 3 * c.days;
  // A last target at the month's most stars leaves no last segment: past it the bar is full.
  EXPECT_NEAR(dailychallenge::StarsFill(85, 28, DCCalendarRewards{{{30, 1}, {50, 1}, {84, 1}}}), 1.2f, 1e-5);
  // With fewer than three targets the stretches cannot be formed, and the fill stays 0 rather than
  // reading past the end of the list.
  EXPECT_EQ(dailychallenge::StarsFill(10, 30, DCCalendarRewards{{{30, 1}}}), 0);
}

// Every month length and every first weekday: the slots, where each day sits, the row spacing, the
// star total and bar against the month's own length, and the weekday heading above the 1st.
TEST_F(DailyChallengeCalendar, MonthsOfEveryLengthAndFirstWeekdayFillTheirSlots) {
  BootOn(2024, 3, 7);
  OpenFromHome();
  std::map<std::pair<int, int>, std::pair<int, int>> months;  // (days, weekday) -> (year, month)
  // Forty years are needed for the leap Februaries: their weekday of the 1st repeats only after 28
  // years. emplace keeps the first month found for a shape and ignores later ones, so each pair of
  // length and weekday is tested once: 4 lengths by 7 weekdays give the 28 below.
  for (int year = 2020; year < 2060; ++year)
    for (int month = 1; month <= 12; ++month) {
      const auto [weekday, days] = WeekdayAndDays(year, month);
      months.emplace(std::make_pair(days, weekday), std::make_pair(year, month));
    }
  // 28 days fall in Februaries of any weekday; 29, 30 and 31 likewise.
  ASSERT_EQ(months.size(), 28u);
  static const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
  for (const auto& [shape, when] : months) {
    const auto [days, weekday] = shape;
    const auto [year, month] = when;
    SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
    // 72 stars: past the last target, so the bar's last segment runs to this month's 3 stars a day.
    std::map<int, int> stars;
    // 24 days exist in the shortest month too, so the same 72 stars can be stored for each shape.
    for (int d = 1; d <= 24; ++d) stars[d] = 3;
    StoreStars(year, month, stars);
    Calendar()->Refresh(year, month);
    Step();
    EXPECT_EQ(Screen()->totalStarsText->text, "72/" + std::to_string(3 * days));
    // 72 stars are 2 past the last target of 70, in a stretch that is 3 * days - 70 long. For 30
    // days that is 2 / 20 * 0.3 + 0.9 = 0.93; for 28 days the stretch is only 14 long and the bar
    // stands a little further.
    EXPECT_NEAR(Screen()->progressBar->fillAmount(), 2.f / static_cast<float>(3 * days - 70) * 0.3f + 0.9f, 1e-5);
    // Rounds up to whole weeks, counting the empty slots before the 1st. August 2026 starts on a
    // Saturday: (6 + 31 + 6) / 7 is 6 rows, while February 2026 starts on a Sunday and gives (0 +
    // 28 + 6) / 7 = 4.
    const int rows = (weekday + days + 6) / 7;
    ASSERT_EQ(Screen()->cells.size(), static_cast<std::size_t>(rows * 7));
    for (int slot = 0; slot < rows * 7; ++slot) {
      auto* details = Screen()->cells[static_cast<std::size_t>(slot)]->GetComponent<DayDetails>();
      // For a month starting on a Friday (5), slot 4 gives day 0 and stays blank, and slot 5 gives
      // day 1. Blank slots still have a cell, which keeps the grid aligned, but the cell has no
      // DayDetails.
      const int day = slot - weekday + 1;
      if (day < 1 || day > days) {
        EXPECT_EQ(details, nullptr) << "slot " << slot;
      } else {
        ASSERT_NE(details, nullptr) << "slot " << slot;
        EXPECT_EQ(details->dayText->text.get(), std::to_string(day));
      }
    }
    const float spacing = rows == 6 ? 15.f : rows == 5 ? 30.f : 45.f;
    EXPECT_EQ(Screen()->parentContainer->spacing->y, spacing);
    EXPECT_EQ(MonthShown(), std::string(kMonthNames[month - 1]) + " " + std::to_string(year));
    // The 1st stands under its weekday's heading, the last day in the last row.
    const Transform* heading = Screen()->transform()->Find("Panel/" + dailychallenge::WeekdayName(weekday));
    ASSERT_NE(heading, nullptr);
    EXPECT_NEAR(Centre(Day(1)).x, Centre(heading).x, 0.5f);
    EXPECT_NEAR(Centre(Day(days)).y, Centre(Screen()->cells.back()->transform()).y, 0.5f);
  }
  // The examples everyone checks: February 2026 in four rows, August 2026 in six.
  Calendar()->Refresh(2026, 2);
  EXPECT_EQ(Screen()->cells.size(), 28u);
  EXPECT_EQ(Screen()->parentContainer->spacing->y, 45);
  Calendar()->Refresh(2026, 8);
  EXPECT_EQ(Screen()->cells.size(), 42u);
  EXPECT_EQ(Screen()->parentContainer->spacing->y, 15);
}

TEST_F(DailyChallengeCalendar, FutureDaysAreClosedPlayedDaysShowTheirStarsAndTheMonthItsTotal) {
  // The stored 0 for the 10th matters: it marks a day that was played without earning a star,
  // which is not the same as a day with nothing stored.
  StoreStars(2024, 3, {{2, 3}, {5, 1}, {10, 0}});
  StoreStars(2024, 2, {{1, 2}, {29, 3}});
  PlayerPrefs::SetInt("2024-2-30", 3);  // stored by hand: counts as any stored date of the month
  PlayerPrefs::SetInt("2024-2-3", 7);   // out of range: counts as 3
  BootOn(2024, 3, 10);
  OpenFromHome();
  EXPECT_EQ(MonthShown(), "March 2024");
  // 3 + 1 + 0 stars, out of 3 for each of the 31 days.
  EXPECT_EQ(Screen()->totalStarsText->text, "4/93");
  const DayDetails* today = Day(10);
  EXPECT_TRUE(today->marked());
  EXPECT_EQ(today->TodayText->text, "10");
  for (int d = 1; d <= 31; ++d) {
    SCOPED_TRACE(d);
    DayDetails* cell = Day(d);
    ASSERT_NE(cell, nullptr);
    // Today itself is open; the first closed day is the 11th.
    EXPECT_EQ(cell->dayButton->interactable, d <= 10);
    // The order of the cases counts: a future day takes the disabled colour first, and only then
    // does a stored value, zero included, decide between attempted and untouched.
    const Color expected = d > 10 ? cell->disabledColor : (d == 2 || d == 5 || d == 10) ? cell->attemptedColor : cell->orgColor;
    EXPECT_EQ(cell->dayText->color, expected);
    const int stars = d == 2 ? 3 : d == 5 ? 1 : 0;
    for (int s = 0; s < 3; ++s) EXPECT_EQ(cell->starList[static_cast<std::size_t>(s)]->activeSelf(), s < stars);
    if (d != 10) {
      EXPECT_FALSE(cell->marked());
    }
  }
  // A future day takes no tap.
  Tap(Day(20)->dayButton.get());
  EXPECT_EQ(Calendar()->SelDay, "10");

  Tap(Control("Prev"));
  EXPECT_EQ(MonthShown(), "February 2024");
  // 2 and 3 stars from the 1st and 29th, 3 from the stored 30th and 3 for the 7 cut down to the
  // limit make 11. The most possible goes by the real length of the month, 29 * 3 = 87, and so
  // leaves the 30th out.
  EXPECT_EQ(Screen()->totalStarsText->text, "11/87");
  for (int d = 1; d <= 29; ++d) EXPECT_TRUE(Day(d)->dayButton->interactable) << d;
  EXPECT_EQ(Day(3)->starList[2]->activeSelf(), true);
  // No cell shows today's marker outside the current month.
  for (int d = 1; d <= 29; ++d) EXPECT_FALSE(Day(d)->marked()) << d;
}

TEST_F(DailyChallengeCalendar, TheBarFillsByTheMonthlyTargets) {
  // 40 stars in April (30 days), against the targets 30, 50, 70.
  std::map<int, int> stars;
  // 13 days with 3 stars and one with 1 make the 40, which is halfway between the first two
  // targets, so the fill is 0.3 + 10 / 20 * 0.3.
  for (int d = 1; d <= 13; ++d) stars[d] = 3;
  stars[14] = 1;
  StoreStars(2024, 4, stars);
  BootOn(2024, 4, 20);
  OpenFromHome();
  EXPECT_EQ(Screen()->totalStarsText->text, "40/90");
  EXPECT_NEAR(Screen()->progressBar->fillAmount(), 0.45f, 1e-5);
  Tap(Control("Prev"));
  EXPECT_EQ(Screen()->totalStarsText->text, "0/93");
  EXPECT_EQ(Screen()->progressBar->fillAmount(), 0);
}

// ---------------------------------------------------------------- selection and arrows

TEST_F(DailyChallengeCalendar, TheArrowsBrowseSixMonthsBackAndReturn) {
  BootOn(2024, 1, 15);
  OpenFromHome();
  // The current month is the latest one offered, so the calendar opens with only the way back.
  EXPECT_FALSE(Shown("Next"));
  EXPECT_TRUE(Shown("Prev"));
  const char* back[] = {"December 2023", "November 2023", "October 2023", "September 2023", "August 2023", "July 2023"};
  for (const char* month : back) {
    ASSERT_TRUE(Shown("Prev"));
    Tap(Control("Prev"));
    EXPECT_EQ(MonthShown(), month);
    EXPECT_TRUE(Shown("Next"));
  }
  // July 2023 is six months before the clock's month, the last one within reach, so the button
  // itself disappears there instead of being pressed without effect.
  EXPECT_FALSE(Shown("Prev"));
  EXPECT_EQ(Calendar()->getActiveMonth(), "7-2023");
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(Shown("Next"));
    Tap(Control("Next"));
    EXPECT_TRUE(Shown("Prev"));
  }
  EXPECT_EQ(MonthShown(), "January 2024");
  EXPECT_FALSE(Shown("Next"));
  // Called without its button, the step stays within the range too.
  Calendar()->OnClickNextMonth();
  EXPECT_EQ(MonthShown(), "January 2024");
}

TEST_F(DailyChallengeCalendar, ATappedDayTakesTheMarkerAndTheAdBadgeSaysWhetherAnAdComesFirst) {
  BootOn(2024, 3, 10);
  OpenFromHome();
  // Today is selected when the calendar opens, and today's board needs no ad.
  EXPECT_FALSE(BadgeShown());
  Tap(Day(4)->dayButton.get());
  EXPECT_EQ(std::vector<std::string>({Calendar()->SelDay, Calendar()->SelMonth, Calendar()->SelYear}),
            (std::vector<std::string>{"4", "3", "2024"}));
  EXPECT_TRUE(Day(4)->marked());
  EXPECT_FALSE(Day(10)->marked());
  EXPECT_TRUE(BadgeShown());
  Tap(Day(10)->dayButton.get());
  EXPECT_TRUE(Day(10)->marked());
  EXPECT_FALSE(Day(4)->marked());
  EXPECT_FALSE(BadgeShown());
  // Another month without a tap: today's number there, which is a past date, so an ad first.
  Tap(Control("Prev"));
  EXPECT_EQ(Calendar()->getActiveMonth(), "2-2024");
  EXPECT_EQ(Calendar()->SelDay, "10");
  EXPECT_TRUE(BadgeShown());
  Tap(Control("Next"));
  EXPECT_FALSE(BadgeShown());
  // Opened again on the next day: the 10th kept as the selection is a past date now, so an ad first.
  Tap(Control("Back"));
  RunFor(0.5f);
  // The world keeps running, so the selection survives. Whether the badge shows must therefore be
  // worked out again from the clock when the screen opens, not remembered from the last time.
  SetToday(2024, 3, 11);
  OpenFromHome();
  EXPECT_EQ(Calendar()->SelDay, "10");
  EXPECT_TRUE(BadgeShown());
}

// On the 31st a 30-day month has no such day: Play without a tap plays its last day.
TEST_F(DailyChallengeCalendar, AMonthChangeWithoutATapNeverPlaysADayThatDoesNotExist) {
  BootOn(2024, 5, 31);
  OpenFromHome();
  Tap(Control("Prev"));
  ASSERT_EQ(MonthShown(), "April 2024");
  // The selected 31 is cut to the length of the month just opened, and the badge follows because
  // 30 April is a past date on 31 May.
  EXPECT_EQ(Calendar()->SelDay, "30");
  EXPECT_TRUE(BadgeShown());
  ASSERT_TRUE(PlaySelected());
  EXPECT_EQ(Board()->gameplayDate, "2024-4-30");
  // A date's level is found by the day number in its Level text, so the index on the board must
  // lead to the entry labelled "30".
  EXPECT_EQ(gm->levelData.leveldata[static_cast<std::size_t>(Board()->currentIndex)].Level, "30");
  EXPECT_EQ(Locations("rw_opened", "start"), std::vector<std::string>{"DailyChallenge"});
}

// ---------------------------------------------------------------- playing

TEST_F(DailyChallengeCalendar, TodayStartsAtOnceAndAPastDayAfterARewardedAdWhateverItsOutcome) {
  // A fill of 1 means an ad is there, 0 that none is. In the last case the request fails and the
  // board must start all the same, which leaves only the rw_not_avaliable event as its trace.
  struct Case {
    const char* name;
    int day;
    double fill;  // of the ads
  };
  for (const Case& c : {Case{"today", 10, 1}, Case{"yesterday", 9, 1}, Case{"yesterday, no ad", 9, 0}}) {
    SCOPED_TRACE(c.name);
    // Each case begins in a new world, since the checks below expect exactly one game_start and
    // would count those of the case before. The ad settings are applied again after the restart.
    RestartWorld();
    Ads().settings().latency = 0.2;
    Ads().settings().showSeconds = 1;
    Ads().settings().fill = c.fill;
    BootOn(2024, 3, 10);
    OpenFromHome();
    if (c.day != 10) Tap(Day(c.day)->dayButton.get());
    ui::Pointer::Tap(Centre(Control("Play")));  // no frame yet: a ready ad would answer in the next
    const auto started = analytics().EventsNamed("game_start");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].parameters,
              (Parameters{{"mode", "search"}, {"gameID", gm->currentGameID}, {"challenge_retry", "false"}}));
    EXPECT_GE(gm->currentGameID, 1000000);
    EXPECT_LT(gm->currentGameID, 9999999);
    if (c.day == 10) {
      // Today's board exists as soon as the tap returns, without a frame in between and without
      // the loading screen.
      EXPECT_FALSE(LoadingShown());
      ASSERT_NE(Board(), nullptr);
    } else {
      EXPECT_TRUE(LoadingShown());
      EXPECT_EQ(Board(), nullptr);
      // A second press meanwhile makes no second start.
      Calendar()->OnPlayButtonClick();
      EXPECT_EQ(analytics().EventsNamed("game_start").size(), 1u);
      ASSERT_TRUE(RunUntil([&] { return Board() != nullptr; }, 10));
      EXPECT_FALSE(LoadingShown());
    }
    Step();
    EXPECT_EQ(Board()->gameplayDate, "2024-3-" + std::to_string(c.day));
    EXPECT_EQ(gm->levelData.leveldata[static_cast<std::size_t>(Board()->currentIndex)].Level, std::to_string(c.day));
    EXPECT_TRUE(Board()->timer->timerRunning);
    EXPECT_FALSE(Screen()->gameObject()->activeSelf());
    EXPECT_FALSE(Home()->activeSelf());
    EXPECT_EQ(Board()->transform()->parent(), gm->gameplayCanvas.get());
    const auto asked = Locations("rw_opened", "start");
    const auto missed = Locations("rw_not_avaliable");
    // A past day leaves exactly one of the two events, whichever way the ad went, and today leaves
    // neither.
    EXPECT_EQ(asked.size() + missed.size(), c.day == 10 ? 0u : 1u);
    if (c.day != 10) {
      EXPECT_EQ((c.fill > 0 ? asked : missed), std::vector<std::string>{"DailyChallenge"});
    }
  }
}

// When no level carries the day's number, one is drawn from those before the last. With three
// levels the highest draw gives index 1, not 2. With one level that range is empty, and index 0 is
// used without a draw from it.
TEST_F(DailyChallengeCalendar, ADayWithoutALevelOfItsOwnNeverDrawsTheLastLevelNorFromAnEmptyRange) {
  BootOn(2024, 3, 10);
  OpenFromHome();
  const leveldata real = gm->levelData.leveldata[9];
  struct Case {
    const char* name;
    std::size_t levels;
    std::uint32_t draw;  // what the random source gives
    int index;
  };
  for (const Case& c : {Case{"three levels, the top draw", 3, 0xffffffffu, 1}, Case{"three levels", 3, 0, 0},
                        Case{"one level", 1, 0xffffffffu, 0}}) {
    SCOPED_TRACE(c.name);
    // The lambda keeps a reference to the loop's case, so it is valid only inside the loop. This
    // is why the source is set back to null right after it, before anything else can draw.
    engine::RandomOf(*world).SetSource([&c] { return c.draw; });
    // The board of the previous case must be gone before the next one starts, since PlaySelected
    // would otherwise find it and return on the old board. The steps give it time to go; then the
    // calendar is shown and redrawn by hand.
    if (DailyChallengeGameplay* old = Board()) old->BackButton(false);
    Step(2);
    Screen()->gameObject()->SetActive(true);
    Calendar()->Refresh();
    // Copies of a real level keep the board playable. Only the labels change, to 40 and up, which
    // are beyond the days of a month and so cannot match the selected date.
    std::vector<leveldata> list(c.levels, real);
    for (std::size_t i = 0; i < list.size(); ++i) list[i].Level = std::to_string(40 + i);  // no day has one
    gm->levelData.leveldata = list;
    ASSERT_TRUE(PlaySelected());
    EXPECT_EQ(Board()->currentIndex, c.index);
  }
  engine::RandomOf(*world).SetSource(nullptr);
}

TEST_F(DailyChallengeCalendar, PausedThenHomeFromABoardLandsOnTheCalendarWhoseBackButtonGoesHome) {
  StoreStars(2024, 3, {{4, 2}});
  BootOn(2024, 3, 10);
  OpenFromHome();
  ASSERT_TRUE(PlaySelected());
  Tap(ButtonNamed(Board()->gameObject(), "Pause"));
  auto* pause = engine::FindObjectOfType<PauseMenu>();
  ASSERT_NE(pause, nullptr);
  RunFor(0.5f);
  Tap(ButtonNamed(pause->gameObject(), "Home"));
  RunFor(0.5f);
  EXPECT_EQ(Board(), nullptr);
  ASSERT_TRUE(Screen()->gameObject()->activeInHierarchy());
  EXPECT_EQ(MonthShown(), "March 2024");
  EXPECT_EQ(Screen()->cells.size(), 42u);  // March 2024 starts on a Friday
  // The two stars stored for the 4th are still the whole total: a board left through the pause
  // menu adds none.
  EXPECT_EQ(Screen()->totalStarsText->text, "2/93");
  EXPECT_FALSE(Home()->activeSelf());

  Tap(Control("Back"));
  RunFor(0.5f);
  EXPECT_FALSE(Screen()->gameObject()->activeSelf());
  EXPECT_TRUE(Home()->activeSelf());
  EXPECT_TRUE(gm->mainMenu->IsShowingContent);
  // Escape is the calendar's back button too.
  OpenFromHome();
  ASSERT_TRUE(render::PressBack(*world));
  RunFor(0.5f);
  EXPECT_FALSE(Screen()->gameObject()->activeSelf());
  EXPECT_TRUE(Home()->activeSelf());
}

// ---------------------------------------------------------------- the result screen

enum class Claim { Plain, Doubled, AdFails, Nothing };
// One path through the result screen. The number of stars is the index into the coin list, so 0
// stars pay the first entry, 10. paid is the whole change of the coins once the screen is done,
// and name becomes the suffix of the test's name.
struct ClaimCase {
  const char* name;
  bool complete;
  int stars;
  Claim claim;
  int paid;
};

// The fixture is already a gtest test class, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ResultClaims : public DailyChallengeCalendar, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ResultClaims, PayTheCoinsOfTheStarsOnceAndLeaveByTheOutcome) {
  const ClaimCase& c = GetParam();
  if (c.claim == Claim::AdFails) Ads().settings().fill = 0;  // no ad is ever ready
  BootOn(2024, 3, 10);
  // Entry 2 is the one worth 0, and both cases with this claim have two stars, so there is nothing
  // to collect.
  if (c.claim == Claim::Nothing) gm->dcGameRewardCoins = {{10, 40, 0, 200}};
  OpenFromHome();
  ASSERT_TRUE(PlaySelected());
  DailyChallengeGameplay* board = Board();
  // The outcome is written straight into the board and the end screen called by hand, which makes
  // star counts and both endings reachable without tracing words. The fields must be set first,
  // because the screen reads them as it opens.
  board->starCount = c.stars;
  board->score = 7;
  board->longestWord = "Stone";
  board->ShowEndScreen(c.complete);
  DailyChallengeResultScreen* screen = Result();
  ASSERT_TRUE(screen->gameObject()->activeInHierarchy());
  EXPECT_EQ(screen->titleText->text, c.complete ? "Level Complete !" : "Time's Up !");
  EXPECT_EQ(screen->longestWordText->text, "STONE");
  EXPECT_EQ(screen->wordCompletedText->text, "7/25");
  EXPECT_EQ(screen->shownStars(), c.stars);
  const auto ended = analytics().EventsNamed("game_end");
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].parameters, (Parameters{{"gameID", gm->currentGameID}, {"mode", "search"}, {"words_completed", 7}}));
  // Taken once the screen is open, so the difference measured later is the claim's alone.
  const int before = Coins();
  const int reward = c.claim == Claim::Nothing ? 0 : std::vector<int>{10, 40, 100, 200}[static_cast<std::size_t>(c.stars)];
  EXPECT_EQ(screen->rewardCoinText->text, std::to_string(reward));

  if (c.claim != Claim::Nothing) {
    EXPECT_EQ(screen->claimX2ButtonText->text, std::to_string(2 * reward));
    EXPECT_EQ(screen->claimButtonText->text, std::to_string(reward) + " is Fine");
    // Counted from the opening of the screen: the doubled claim is still hidden at 0.45 s and
    // shown at 0.55 s, and the plain one is hidden then and shown by 3.95 s. Restart and Back stay
    // hidden while the reward is open.
    RunFor(0.45f);
    EXPECT_FALSE(ResultButtonShown("Claim2x"));
    RunFor(0.1f);
    EXPECT_TRUE(ResultButtonShown("Claim2x"));
    EXPECT_FALSE(ResultButtonShown("Close"));
    RunFor(3.4f);
    EXPECT_TRUE(ResultButtonShown("Close"));
    EXPECT_FALSE(ResultButtonShown("Restart"));
    EXPECT_FALSE(ResultButtonShown("Back"));
  }
  switch (c.claim) {
    case Claim::Plain:
      // Escape takes the plain claim.
      ASSERT_TRUE(render::PressBack(*world));
      break;
    case Claim::Doubled:
      // Without a frame after the tap, the loading screen and the locked plain claim can be seen
      // before the ad has had time to answer.
      ui::Pointer::Tap(Centre(ResultButton("Claim2x")));
      EXPECT_TRUE(LoadingShown());
      EXPECT_FALSE(ResultButton("Close")->IsInteractable()) << "nothing else pays while the ad runs";
      ASSERT_TRUE(RunUntil([&] { return Coins() != before; }, 10));
      EXPECT_FALSE(LoadingShown());
      break;
    case Claim::AdFails:
      Tap(ResultButton("Claim2x"));
      ASSERT_TRUE(RunUntil([&] { return !LoadingShown(); }, 10));
      Step();
      // A failed ad pays nothing and uses nothing up: both buttons work again and the reward
      // counts as unclaimed.
      EXPECT_EQ(Coins(), before);
      EXPECT_TRUE(ResultButton("Claim2x")->CanBeClicked());
      EXPECT_TRUE(ResultButton("Close")->CanBeClicked());
      EXPECT_FALSE(screen->claimed());
      // Still claimable, once.
      Tap(ResultButton("Close"));
      // The second tap must have no effect; the coin check after the switch would show 80 instead
      // of 40.
      Tap(ResultButton("Close"));
      break;
    case Claim::Nothing:
      RunFor(0.1f);
      EXPECT_FALSE(ResultButtonShown("Claim2x"));
      EXPECT_FALSE(ResultButtonShown("Close"));
      break;
  }
  Step();
  EXPECT_EQ(Coins(), before + c.paid);
  if (c.claim != Claim::Nothing) {
    EXPECT_FALSE(ResultButton("Claim2x")->IsInteractable());
    EXPECT_FALSE(ResultButton("Close")->IsInteractable());
  }
  // The interstitial of a plain claim; none after the doubled one or without a claim.
  const float closing = c.claim == Claim::Nothing ? 0.75f : 1.f;
  RunFor(closing + 0.35f);
  EXPECT_FALSE(ResultButtonShown("Claim2x"));
  EXPECT_FALSE(ResultButtonShown("Close"));
  // A claim after a failed ad went through the plain button in the end, so it brings the same
  // interstitial.
  const bool plainClaim = c.claim == Claim::Plain || c.claim == Claim::AdFails;
  EXPECT_EQ(Locations("fs_opportunity"), plainClaim ? std::vector<std::string>{"DCresult_claim"} : std::vector<std::string>{});
  // Only a timed-out board offers another try; a completed one never shows the button and leaves
  // by itself.
  EXPECT_EQ(ResultButtonShown("Restart"), !c.complete);
  RunFor(2.1f);
  if (c.complete) {
    // Back to the calendar by itself, without home or restart.
    EXPECT_EQ(Board(), nullptr);
    EXPECT_TRUE(Screen()->gameObject()->activeInHierarchy());
  } else {
    ASSERT_NE(Board(), nullptr);
    EXPECT_TRUE(ResultButtonShown("Restart"));
    EXPECT_TRUE(ResultButtonShown("Back"));
  }
  // Checked a second time because leaving the screen must not pay again.
  EXPECT_EQ(Coins(), before + c.paid);
}

// paid follows from the default list 10, 40, 100, 200: three stars doubled are 2 * 200 = 400, and
// one star after a failed ad is the plain 40. The last argument names each test after its case, so
// the names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResultClaims,
    ::testing::Values(ClaimCase{"NoStarsClaimed", true, 0, Claim::Plain, 10},
                      ClaimCase{"NoStarsDoubled", false, 0, Claim::Doubled, 20},
                      ClaimCase{"ThreeStarsClaimed", false, 3, Claim::Plain, 200},
                      ClaimCase{"ThreeStarsDoubled", true, 3, Claim::Doubled, 400},
                      ClaimCase{"AdFailsThenClaimed", true, 1, Claim::AdFails, 40},
                      ClaimCase{"NoCoinsForTwoStars", true, 2, Claim::Nothing, 0},
                      ClaimCase{"NoCoinsTimedOut", false, 2, Claim::Nothing, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DailyChallengeCalendar, AStarCountOutsideTheCoinsListPaysNothing) {
  BootOn(2024, 3, 10);
  // Two entries allow for 0 and 1 stars only. The 3 set below lies past the end and must count as
  // a reward of 0 instead of being read.
  gm->dcGameRewardCoins = {{10, 40}};
  OpenFromHome();
  ASSERT_TRUE(PlaySelected());
  Board()->starCount = 3;
  Board()->ShowEndScreen(true);
  EXPECT_EQ(Result()->_reward, 0);
  RunFor(0.6f);
  EXPECT_FALSE(ResultButtonShown("Claim2x"));
  EXPECT_TRUE(RunUntil([&] { return Board() == nullptr; }, 3));
  EXPECT_TRUE(Screen()->gameObject()->activeInHierarchy());
}

TEST_F(DailyChallengeCalendar, ATimedOutBoardOffersRestartOfTheSameDateAndHome) {
  BootOn(2024, 3, 10);
  OpenFromHome();
  Tap(Day(8)->dayButton.get());
  ASSERT_TRUE(PlaySelected());
  Board()->ShowEndScreen(false);
  // 4.1 s is just past the moment at which the plain claim has appeared. The 3.6 s after the tap
  // then cover the closing of the claim and the arrival of Restart and Back.
  RunFor(0.6f + 3.5f);
  Tap(Result()->claimButton.get());
  RunFor(1 + 0.5f + 2.1f);
  ASSERT_TRUE(ResultButtonShown("Back"));
  const int firstGame = gm->currentGameID;

  // Restart logs a game_start of its own with the retry flag, and then Play logs another without
  // it. Together with the first start this makes the three flags below.
  Tap(ResultButton("Restart"));
  // A past date: through Play again, with its rewarded ad.
  EXPECT_EQ(Retries(), (std::vector<std::string>{"false", "true", "false"}));
  EXPECT_NE(gm->currentGameID, firstGame);
  // The old board may still be found while the ad runs, so waiting for a board is not enough: it
  // has to be one that has not ended.
  ASSERT_TRUE(RunUntil([&] { return Board() && !Board()->ended(); }, 10));
  EXPECT_EQ(Board()->gameplayDate, "2024-3-8");
  EXPECT_EQ(engine::FindObjectsOfType<DailyChallengeGameplay>().size(), 1u);
  EXPECT_EQ(Locations("rw_opened", "start"), (std::vector<std::string>{"DailyChallenge", "DailyChallenge"}));
  EXPECT_FALSE(Screen()->gameObject()->activeInHierarchy());

  Board()->ShowEndScreen(false);
  RunFor(0.6f + 3.5f);
  Tap(Result()->claimButton.get());
  RunFor(1 + 0.5f + 2.1f);
  // The plain claims have already logged events of this name, so the one from Back is measured as
  // a difference.
  const std::size_t interstitials = Locations("fs_opportunity").size();
  Tap(ResultButton("Back"));
  EXPECT_EQ(Locations("fs_opportunity").size(), interstitials + 1);
  RunFor(0.5f);
  EXPECT_EQ(Board(), nullptr);
  EXPECT_TRUE(Screen()->gameObject()->activeInHierarchy());
  EXPECT_EQ(Calendar()->SelDay, "10");  // the redraw selects today again
}

// ---------------------------------------------------------------- monthly rewards

TEST_F(DailyChallengeCalendar, MonthlyRewardsArePaidOncePerMonthAndTargetAcrossRestartsAndClockChanges) {
  std::map<int, int> march;
  for (int d = 1; d <= 10; ++d) march[d] = 3;  // 30 stars: the first target exactly
  StoreStars(2024, 3, march);
  BootOn(2024, 3, 20);
  const int start = Coins();
  OpenFromHome();
  auto* panel = Screen()->GetComponentInChildren<DailyChallengeRewardContainer>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->_target1->text, "30 stars");
  EXPECT_EQ(panel->_reward3->text, "5000");
  // The reward is paid about half a second after the calendar opens, not at once: nothing at 0.45
  // s, 1000 coins at 0.55 s.
  RunFor(0.45f);
  EXPECT_EQ(Coins(), start);
  RunFor(0.1f);
  EXPECT_EQ(Coins(), start + 1000);
  // The key is made of month, year and the target's index from 0. This stored flag is what keeps
  // the reward from being paid twice; the second target has no key, as 30 stars do not reach 50.
  EXPECT_EQ(PlayerPrefs::GetString("3-2024-reward-0"), "true");
  EXPECT_FALSE(PlayerPrefs::HasKey("3-2024-reward-1"));
  RunFor(2);
  // Shown again, redrawn, browsed away and back: nothing more.
  Tap(Control("Back"));
  RunFor(0.5f);
  OpenFromHome();
  Calendar()->Refresh();
  Tap(Control("Prev"));
  Tap(Control("Next"));
  RunFor(2);
  EXPECT_EQ(Coins(), start + 1000);

  // After a restart, and with the clock put back a month and forward again.
  for (const CalendarDate& today : {CalendarDate{2024, 3, 21}, CalendarDate{2024, 2, 20}, CalendarDate{2024, 4, 2}}) {
    SCOPED_TRACE(today.month);
    RestartWorld();
    BootOn(today.year, today.month, today.day);
    // The coins are stored too, so the total after the restart already includes the reward, and a
    // second payment would show as 2000.
    EXPECT_EQ(Coins(), start + 1000);
    OpenFromHome();
    if (today.month == 4) Tap(Control("Prev"));
    // Unlike OnClickNextMonth, which stays within the range, this call does step past the clock's
    // month.
    if (today.month == 2) Calendar()->OnClickPrevOrNextMonth("Next");  // later than the clock's month
    ASSERT_EQ(MonthShown(), "March 2024");
    RunFor(2);
    EXPECT_EQ(Coins(), start + 1000);
  }

  // 70 stars in April reach all three targets; the second was paid before: one by one, 0.75 s apart.
  std::map<int, int> april;
  // 23 * 3 + 1 = 70 stars. The clock stands at 2 April, so most of these days are still to come;
  // the total goes by what is stored and counts them.
  for (int d = 1; d <= 23; ++d) april[d] = 3;
  april[24] = 1;
  StoreStars(2024, 4, april);
  // Surrounding spaces and capitals do not matter: this value also reads as paid, so the 2000 of
  // the second target must not arrive.
  PlayerPrefs::SetString("4-2024-reward-1", " True ");
  Tap(Control("Next"));
  ASSERT_EQ(MonthShown(), "April 2024");
  // The first target pays at about 0.5 s and the third 0.75 s later, at about 1.25 s: still 2000
  // at 1.2 s, 7000 at 1.3 s. The second target, already paid, takes no turn of its own, or the
  // third would come another 0.75 s later.
  RunFor(0.55f);
  EXPECT_EQ(Coins(), start + 2000);
  RunFor(0.65f);
  EXPECT_EQ(Coins(), start + 2000);
  RunFor(0.1f);
  EXPECT_EQ(Coins(), start + 7000);
  EXPECT_EQ(PlayerPrefs::GetString("4-2024-reward-0"), "true");
  EXPECT_EQ(PlayerPrefs::GetString("4-2024-reward-2"), "true");
  RestartWorld();
  BootOn(2024, 4, 2);
  EXPECT_EQ(Coins(), start + 7000);
  OpenFromHome();
  RunFor(2);
  EXPECT_EQ(Coins(), start + 7000);
}

// ---------------------------------------------------------------- the whole path

TEST_F(DailyChallengeCalendar, FromHomeADayIsPlayedToItsResultAndItsStarsAreKeptAcrossRestarts) {
  BootOn(2024, 3, 10);
  // One, two and three words are enough for the stars, so the third word found ends the board with
  // three stars.
  gm->dcGameRewards = {{{1, "false"}, {2, "false"}, {3, "false"}}};
  OpenFromHome();
  ASSERT_TRUE(PlaySelected());
  DailyChallengeGameplay* board = Board();
  // Three words of the day's level, traced with the pointer.
  std::vector<std::string> words = FindWords::correctWordList;
  ASSERT_GE(words.size(), 3u);
  for (std::size_t w = 0; w < 3; ++w) {
    const std::vector<std::string> cells = FindWords::GetWordPositions(words[w]);
    ASSERT_FALSE(cells.empty()) << words[w];
    // A position is text with one digit at index 1 and one at index 4; subtracting '0' turns '3'
    // into 3. The digit at index 4 is passed first. This reads single digits only.
    const auto at = [&](const std::string& p) { return Centre(board->GetOptionFromPos(p[4] - '0', p[1] - '0')); };
    ui::Pointer::Press(at(cells.front()));
    // The press has already taken the first cell, so the drag starts at the second and passes over
    // each cell in turn, as a finger would.
    for (std::size_t i = 1; i < cells.size(); ++i) ui::Pointer::Drag(at(cells[i]));
    ui::Pointer::Release(at(cells.back()));
    Step();
  }
  ASSERT_TRUE(Result()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Result()->levelComplete);
  EXPECT_EQ(Result()->shownStars(), 3);
  const int before = Coins();
  // Four seconds bring up the plain claim. Tapping it pays the 200 for three stars at once,
  // without an ad.
  RunFor(4);
  Tap(Result()->claimButton.get());
  EXPECT_EQ(Coins(), before + 200);
  ASSERT_TRUE(RunUntil([&] { return Screen()->gameObject()->activeInHierarchy(); }, 5));
  EXPECT_EQ(Screen()->totalStarsText->text, "3/93");
  EXPECT_TRUE(Day(10)->starList[2]->activeSelf());

  RestartWorld();
  // The next day makes the 10th a past date, so its stars and colour can only come from what was
  // stored.
  BootOn(2024, 3, 11);
  EXPECT_EQ(Coins(), before + 200);
  OpenFromHome();
  EXPECT_EQ(Screen()->totalStarsText->text, "3/93");
  EXPECT_TRUE(Day(10)->starList[2]->activeSelf());
  EXPECT_EQ(Day(10)->dayText->color, Day(10)->attemptedColor);
}

}  // namespace
