/*
 * Draws one month of daily-challenge results and keeps each date's best star count in PlayerPrefs.
 * Initialize reloads completedChallenges before anything else, because the total, the bar and the
 * day cells are worked out from that list, then rebuilds the grid and raises MonthChanged.
 * AddToCompletedChallenges updates both the settings and the list but redraws nothing, so the
 * screen shows a new result at the next Initialize.
 */
#include "menus/dailychallenge/daily_challenge_main_screen.h"

#include <algorithm>

#include "engine/platform/stored_settings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "menus/dailychallenge/calendar_dates.h"
#include "menus/dailychallenge/calender_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"

namespace ui = engine::ui;

void DailyChallengeMainScreen::Initialize(int year, int month, const DayClickHandler& onClick) {
  const int days = dailychallenge::DaysInMonth(year, month);
  const int first = dailychallenge::FirstWeekday(year, month);

  completedChallenges.clear();
  // A played day with 0 stars still enters the list and hands its cell a result; a date never
  // stored reads as -1 and is left out, so its cell gets null.
  for (int d = 1; d <= 31; ++d) {
    std::string date = dailychallenge::DateText(year, month, d);
    const std::int32_t stars = StoredStars(date);
    if (stars >= 0) completedChallenges.emplace_back(std::move(date), stars);
  }
  const std::int32_t total = TotalStarCount();
  if (ui::Text* label = totalStarsText.get()) label->text = std::to_string(total) + "/" + std::to_string(3 * days);
  if (ui::Image* bar = progressBar.get()) {
    const GameManager* gm = GameManager::Existing();
    bar->SetFillAmount(gm ? dailychallenge::StarsFill(total, days, gm->dcCalendarRewards) : 0.f);
  }

  for (auto& cell : cells)
    if (engine::GameObject* go = cell.get()) {
      // Out of the grid now; gone at the end of the frame.
      go->SetActive(false);
      engine::Destroy(go);
    }
  cells.clear();
  const dailychallenge::CalendarDate today = dailychallenge::Today(world());
  const bool thisMonth = today.year == year && today.month == month;
  engine::Transform* parent = parentContainer ? parentContainer->transform() : transform();
  const int slots = dailychallenge::SlotCount(days, first);
  for (int slot = 0; slot < slots; ++slot) {
    // The offset of the 1st turns slots into dates: with first = 3, slots 0 to 2 give -2 to 0 and
    // stay blank, and slot 3 gives day 1.
    const int d = slot - first + 1;
    const bool isDay = d >= 1 && d <= days;
    engine::GameObject* go = engine::Instantiate(isDay ? dayTemplate : blankTemplate, parent);
    if (!go) {
      DebugLog::LogError("No calendar cell in \"" + (isDay ? dayTemplate : blankTemplate) + "\"");
      continue;
    }
    cells.emplace_back(go);
    if (!isDay) continue;
    DayDetails* cell = go->GetComponent<DayDetails>();
    if (!cell) continue;
    const std::string date = dailychallenge::DateText(year, month, d);
    const auto played = std::find_if(completedChallenges.begin(), completedChallenges.end(),
                                     [&date](const CompletedChallenge& c) { return c.date == date; });
    // With today the 10th of the shown month, day 10 gets the flags true and false, day 12 false
    // and true; in another month both are false. The last argument points into
    // completedChallenges, so it is valid only until that list next changes.
    cell->Initialize(std::to_string(d), std::to_string(month), std::to_string(year), onClick,
                     thisMonth && d == today.day, thisMonth && d > today.day,
                     played == completedChallenges.end() ? nullptr : &*played);
  }
  if (ui::GridLayoutGroup* grid = parentContainer.get()) {
    const engine::Vector2 spacing = grid->spacing;
    grid->spacing = engine::Vector2{spacing.x, dailychallenge::RowSpacing(slots)};
  }
  // Raised last, since a listener may read TotalStarCount, which sums the list reloaded above.
  MonthChanged.Invoke();
}

void DailyChallengeMainScreen::AddToCompletedChallenges(const CompletedChallenge& challenge) {
  CompletedChallenge best = challenge;
  auto same = [&best](const CompletedChallenge& c) { return c.date == best.date; };
  for (const CompletedChallenge& c : completedChallenges)
    if (same(c)) best.stars = std::max(best.stars, c.stars);
  // The list takes StoreBest's answer, so it agrees with the settings: a replay worth 1 on a date
  // stored with 3 leaves 3 in both. Erasing the old entry before the push keeps the date from
  // counting twice in the total.
  best.stars = StoreBest(best);
  std::erase_if(completedChallenges, same);
  completedChallenges.push_back(best);
}

std::int32_t DailyChallengeMainScreen::StoredStars(const std::string& date) {
  const int stored = engine::PlayerPrefs::GetInt(date, -1);
  return stored < 0 ? -1 : std::min(stored, 3);
}

std::int32_t DailyChallengeMainScreen::StoreBest(const CompletedChallenge& challenge) {
  // The stored value counts too: the list holds only the month shown.
  const std::int32_t stars = std::max(std::clamp(challenge.stars, 0, 3), StoredStars(challenge.date));
  engine::PlayerPrefs::SetInt(challenge.date, stars);
  engine::PlayerPrefs::Save();
  return stars;
}

std::int32_t DailyChallengeMainScreen::TotalStarCount() const {
  std::int32_t total = 0;
  for (const CompletedChallenge& c : completedChallenges) total += c.stars;
  return total;
}

void DailyChallengeMainScreen::OnBackButton() {
  GameManager::Instance()->UpdateHomeScreen(true, true, true);
  gameObject()->SetActive(false);
}

void DailyChallengeMainScreen::StartLevel() {
  if (CalenderManager* calendar = calManager.get()) calendar->OnPlayButtonClick();
}

void DailyChallengeMainScreen::DisableOther(const std::string& day) {
  // The match is on the label's text, so "7" and "07" differ; blank slots without a DayDetails are
  // passed over.
  for (auto& cell : cells)
    if (engine::GameObject* go = cell.get())
      if (DayDetails* details = go->GetComponent<DayDetails>()) {
        const ui::Text* label = details->dayText.get();
        details->UpdateTodayHighLight(label && label->text.get() == day, day);
      }
}
