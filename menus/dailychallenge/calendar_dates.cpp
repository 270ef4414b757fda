/*
 * Does the calendar's date arithmetic with the C++ calendar types and plain integers, so only
 * Today depends on a clock and the local time zone. DaysInMonth and FirstWeekday feed SlotCount,
 * whose result in turn selects the RowSpacing. The functions keep no state, and month numbers must
 * already be 1 to 12 where a date is built from them.
 */
#include "menus/dailychallenge/calendar_dates.h"

#include <chrono>
#include <ctime>

#include "engine/core/world.h"
#include "engine/platform/wall_clock.h"

namespace dailychallenge {

namespace {

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::chrono::year_month YearMonth(int year, int month) {
  return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)};
}

}  // namespace

CalendarDate Today(engine::World& world) {
  const std::time_t now = std::chrono::system_clock::to_time_t(world.Extension<engine::WallClock>().Now());
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, while CalendarDate uses the full year and
  // months from 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int DaysInMonth(int year, int month) {
  const auto last = std::chrono::year_month_day_last{YearMonth(year, month) / std::chrono::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

int FirstWeekday(int year, int month) {
  const std::chrono::weekday first{std::chrono::sys_days{YearMonth(year, month) / 1}};
  return static_cast<int>(first.c_encoding());
}

// Adding 6 before the division rounds up to whole weeks: 31 days starting on Saturday give (31 + 6
// + 6) / 7 = 6 rows, so 42 slots.
int SlotCount(int days, int firstWeekday) { return 7 * ((days + firstWeekday + 6) / 7); }

float RowSpacing(int slots) {
  if (slots >= 42) return 15;
  if (slots >= 35) return 30;
  return 45;
}

void AddMonths(int& year, int& month, int delta) {
  // Counting months in one number makes year changes fall out of the division: January 2024 less
  // one is 24287, which gives year 2023 and month 12. Plain division rounds toward zero, hence the
  // separate negative case.
  const int index = year * 12 + (month - 1) + delta;
  // Floor division, so a step back from January of year 0 stays a valid month.
  year = index >= 0 ? index / 12 : -((-index + 11) / 12);
  month = index - year * 12 + 1;
}

int MonthsBetween(int fromYear, int fromMonth, int toYear, int toMonth) {
  return (toYear - fromYear) * 12 + (toMonth - fromMonth);
}

std::string MonthName(int month) { return month >= 1 && month <= 12 ? kMonths[month - 1] : ""; }

std::string MonthYearText(int year, int month) { return MonthName(month) + " " + std::to_string(year); }

std::string WeekdayName(int weekday) { return weekday >= 0 && weekday < 7 ? kWeekdays[weekday] : ""; }

float StarsFill(int stars, int days, const DCCalendarRewards& rewards) {
  if (rewards.rewards.size() < 3) return 0;
  const auto S = static_cast<float>(stars);
  const auto T1 = static_cast<float>(rewards.rewards[0].target);
  const auto T2 = static_cast<float>(rewards.rewards[1].target);
  const auto T3 = static_cast<float>(rewards.rewards[2].target);
  const auto most = static_cast<float>(3 * days);
  // A segment of no width (a last target at or past the month's stars) counts as full.
  const auto segment = [](float from, float to, float s) { return to > from ? (s - from) / (to - from) : 1.f; };
  // With targets 10, 30 and 60 in a 30-day month, 45 stars are halfway through the third segment:
  // 0.5 * 0.3 + 0.6 = 0.75. Exactly 60 stars still fall in that segment and give 0.9, where the
  // last one begins, so the bar does not jump.
  if (S > T3) return segment(T3, most, S) * 0.3f + 0.9f;
  if (S > T2) return segment(T2, T3, S) * 0.3f + 0.6f;
  if (S > T1) return segment(T1, T2, S) * 0.3f + 0.3f;
  return T1 > 0 ? S / T1 * 0.3f : 0.f;
}

}  // namespace dailychallenge
