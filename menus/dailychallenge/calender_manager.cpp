#include "menus/dailychallenge/calender_manager.h"

#include <algorithm>

#include "engine/services/analytics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"

namespace {

constexpr int kGameIdMin = 1000000;
constexpr int kGameIdEnd = 9999999;  // excluded

void ShowObject(const engine::Ref<engine::ui::Button>& button, bool on) {
  if (engine::ui::Button* b = button.get()) b->gameObject()->SetActive(on);
}

}  // namespace

void CalenderManager::Awake() {
  targetDateTime = dailychallenge::Today(world());
  Refresh(targetDateTime.year, targetDateTime.month);
  ShowObject(nextButton, false);
  UpdateAdBadge();
}

void CalenderManager::Refresh(int year, int month) {
  if (engine::GameObject* badge = WatchADImage.get()) badge->SetActive(false);
  targetDateTime = {year, month, 1};
  if (engine::ui::Text* title = monthYearText.get()) title->text = dailychallenge::MonthYearText(year, month);
  engine::Ref<CalenderManager> self = this;
  if (DailyChallengeMainScreen* screen = dailyChallenge.get())
    screen->Initialize(year, month, [self](const std::string& d, const std::string& m, const std::string& y) {
      if (CalenderManager* calendar = self.get()) calendar->OnButtonClicked(d, m, y);
    });
  const dailychallenge::CalendarDate today = dailychallenge::Today(world());
  SelMonth = std::to_string(month);
  SelYear = std::to_string(year);
  // Today's number, but never past the month's end: Play must not start a date that does not exist.
  SelDay = std::to_string(std::min(today.day, dailychallenge::DaysInMonth(year, month)));
  // The badge says what Play will do with that selection.
  UpdateAdBadge();
}

void CalenderManager::Refresh() { Refresh(targetDateTime.year, targetDateTime.month); }

void CalenderManager::OnButtonClicked(const std::string& day, const std::string& month, const std::string& year) {
  SelDay = day;
  SelMonth = month;
  SelYear = year;
  if (DailyChallengeMainScreen* screen = dailyChallenge.get()) screen->DisableOther(day);
  UpdateAdBadge();
}

void CalenderManager::UpdateAdBadge() {
  const dailychallenge::CalendarDate today = dailychallenge::Today(world());
  const bool isToday = SelDay == std::to_string(today.day) && SelMonth == std::to_string(today.month) &&
                       SelYear == std::to_string(today.year);
  if (engine::GameObject* badge = WatchADImage.get()) badge->SetActive(!isToday);
}

int CalenderManager::MonthsBackShown() const {
  const dailychallenge::CalendarDate today = dailychallenge::Today(world());
  return dailychallenge::MonthsBetween(targetDateTime.year, targetDateTime.month, today.year, today.month);
}

void CalenderManager::OnClickPrevMonth() {
  // Never past the earliest month, also when the wall clock moved while the screen was open.
  if (MonthsBackShown() >= kMonthsBack) return;
  OnClickPrevOrNextMonth("Prev");
  const int back = MonthsBackShown();
  ShowObject(nextButton, back > 0);
  ShowObject(prevButton, back < kMonthsBack);
}

void CalenderManager::OnClickNextMonth() {
  if (MonthsBackShown() <= 0) return;
  OnClickPrevOrNextMonth("Next");
  const int back = MonthsBackShown();
  ShowObject(prevButton, back < kMonthsBack);
  ShowObject(nextButton, back > 0);
}

void CalenderManager::OnClickPrevOrNextMonth(const std::string& which) {
  int year = targetDateTime.year;
  int month = targetDateTime.month;
  dailychallenge::AddMonths(year, month, which == "Prev" ? -1 : 1);
  Refresh(year, month);
}

std::string CalenderManager::getActiveMonth() const { return SelMonth + "-" + SelYear; }

void CalenderManager::StartNewGame(bool retry) {
  GameManager* gm = GameManager::Instance();
  gm->currentGameID = engine::RandomOf(gm->world()).Range(kGameIdMin, kGameIdEnd);
  engine::services::Get<engine::services::IAnalytics>().LogEvent(
      "game_start", {{"mode", "search"}, {"gameID", gm->currentGameID}, {"challenge_retry", retry ? "true" : "false"}});
}

void CalenderManager::OnPlayButtonClick() {
  // One start at a time: a second press while the ad runs or the old board goes would make a
  // second board.
  if (starting()) return;
  StartNewGame(false);
  const dailychallenge::CalendarDate today = dailychallenge::Today(world());
  if (SelDay == std::to_string(today.day) && SelMonth == std::to_string(today.month) &&
      SelYear == std::to_string(today.year)) {
    BeginBoard();
    return;
  }
  GameManager::Instance()->UpdateLoadingDialogue(true);
  adPending_ = true;
  engine::Ref<CalenderManager> self = this;
  // A past day is played whatever the ad's outcome.
  AdMediationHelper::Instance()->CheckRewarded(kAdLocation, [self](bool) {
    if (GameManager* gm = GameManager::Existing()) gm->UpdateLoadingDialogue(false);
    CalenderManager* calendar = self.get();
    if (!calendar) return;
    calendar->adPending_ = false;
    calendar->BeginBoard();
  });
}

void CalenderManager::BeginBoard() {
  // The start runs on this screen; a restart may find it put away.
  if (!isActiveAndEnabled())
    if (DailyChallengeMainScreen* screen = dailyChallenge.get()) screen->gameObject()->SetActive(true);
  if (!isActiveAndEnabled()) {
    DebugLog::LogError("The daily challenge cannot start: its calendar is not shown");
    return;
  }
  boardStarting_ = true;
  StartRoutine(StartBoard());
}

engine::Routine CalenderManager::StartBoard() {
  GameManager* gm = GameManager::Instance();
  gm->UpdateHomeScreen(false, false, true);
  // One board at a time: the board is a single instance, a second one would remove itself.
  if (DailyChallengeGameplay* old = gameplay.get()) engine::Destroy(old->gameObject());
  if (DailyChallengeGameplay* other = DailyChallengeGameplay::Existing()) engine::Destroy(other->gameObject());
  while (gameplay || DailyChallengeGameplay::Existing()) co_await engine::NextFrame{};

  engine::Transform* parent = dailyChallengeGameplayCanvas ? dailyChallengeGameplayCanvas.get() : gm->gameplayCanvas.get();
  boardStarting_ = false;
  engine::GameObject* go = engine::Instantiate(boardTemplate, parent);
  DailyChallengeGameplay* board = go ? go->GetComponent<DailyChallengeGameplay>() : nullptr;
  if (!board) {
    DebugLog::LogError("No daily-challenge board in \"" + boardTemplate + "\"");
    if (go) engine::Destroy(go);
    co_return;
  }
  const auto& levels = gm->levelData.leveldata;
  int index = -1;
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i].Level == SelDay) {
      index = static_cast<int>(i);
      break;
    }
  // A day without a level of its own: any level but the last; with fewer than two, the first.
  if (index < 0) index = levels.size() >= 2 ? engine::RandomOf(world()).Range(0, static_cast<int>(levels.size()) - 1) : 0;
  gameplay = board;
  board->currentIndex = index;
  const bool opened = board->Initialize(SelYear + "-" + SelMonth + "-" + SelDay);
  if (opened)
    if (DailyChallengeMainScreen* screen = dailyChallenge.get()) screen->gameObject()->SetActive(false);
}
