#pragma once
// The calendar's arithmetic: today's local date from the wall clock, the shape of a month's grid,
// month steps, English month and weekday names whatever the locale, and the fill of the monthly
// progress bar. Months run 1 to 12, weekdays Sunday 0 to Saturday 6.
#include <string>

#include "menus/dailychallenge/daily_challenge_data.h"

namespace engine {
class World;
}

namespace dailychallenge {

struct CalendarDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The local date of the world's wall clock (the clock a test sets), never the system clock directly.
CalendarDate Today(engine::World& world);

int DaysInMonth(int year, int month);
int FirstWeekday(int year, int month);
// Whole weeks that hold the month: 28, 35 or 42 slots; day d sits in slot firstWeekday + d - 1.
int SlotCount(int days, int firstWeekday);
// The grid's row spacing for a slot count: fewer rows stand further apart.
float RowSpacing(int slots);

// `delta` months on from year/month (back for a negative delta).
void AddMonths(int& year, int& month, int delta);
// Months from (fromYear, fromMonth) to (toYear, toMonth): positive when `to` is later.
int MonthsBetween(int fromYear, int fromMonth, int toYear, int toMonth);

// "January" ... "December"; "" outside 1..12.
std::string MonthName(int month);
// "March 2024".
std::string MonthYearText(int year, int month);
// "Sun" ... "Sat".
std::string WeekdayName(int weekday);

// The progress bar's fill for `stars` collected in a month of `days` days, by the first three
// monthly targets: each target ends a segment of 0.3, the last segment runs to the month's 3 stars
// a day. Not clamped (the bar clamps it): a month that counts a 31st beyond its own days can pass
// 1. A reward list of fewer than three targets gives 0.
float StarsFill(int stars, int days, const DCCalendarRewards& rewards);

}  // namespace dailychallenge
