// The daily challenge in the window (SDL's offscreen driver), played with the mouse: the calendar
// opens from the home screen's button, shows its month, a click picks a day, Play starts its
// board, words traced with the mouse end it on the result screen, whose claim leads back to the
// calendar with the day's stars. Set WORDRACE_TEST_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/world.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/look.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/dailychallenge/calender_manager.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/dailychallenge/daily_challenge_option.h"
#include "menus/dailychallenge/daily_challenge_result_screen.h"
#include "menus/dailychallenge/day_details.h"
#include "menus/dailychallenge/find_words.h"
#include "menus/home/main_screen.h"
#include "menus/profile/player_profile.h"
#include "shell/core/currency_manager.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "tests/support/picture_helpers.h"

using namespace engine;
using testsupport::Bright;
using testsupport::Count;

namespace {

// World y grows upward while window y grows downward, so this height is needed to turn one into
// the other.
constexpr int kH = testsupport::kWindowHeight;

// Corners 0 and 2 are opposite, lower left and upper right, so their difference is the size. The
// cast is unchecked: pass only transforms that really are RectTransforms.
Rect ScreenRect(const Transform* t) {
  auto corners = static_cast<const ui::RectTransform*>(t)->GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// Brings the program up to its home screen on a fixed date and offers the mouse helpers. The order
// in SetUp matters: clock and user name come before the scene loads, so that its objects already
// find them when they start.
class DailyChallengeWindow : public testsupport::WindowWorldTest {
 protected:
  void SetUp() override {
    WindowWorldTest::SetUp();
    // Without a window the rest is left out and gm stays null.
    if (!window) return;
    std::tm t{};
    // std::tm counts years from 1900 and months from zero, so month 2 is March: the date is 10
    // March 2024, and the 4th picked later is a past day.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 10;
    t.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving time applies.
    t.tm_isdst = -1;
    engine::ExtensionOf<WallClock>(*world).Set(std::chrono::system_clock::from_time_t(std::mktime(&t)));
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    app::RegisterContent(*world);
    world->LoadScene("MainScene");
    Step();
    gm = engine::FindObjectOfType<GameManager>();
    // A fatal failure in SetUp keeps the test body from running, so the body may use gm without
    // checking it.
    ASSERT_TRUE(gm);
    PlayerProfile::Instance()->DailyChallengeTutorialCompleted();
    ASSERT_TRUE(RunUntil([&] { return gm->mainMenu && gm->mainMenu->IsShowingContent; }, 5));
    RunFor(1);
    // Three words are the day's three stars, with no interstitial between them.
    gm->dcGameRewards = {{{1, "false"}, {2, "false"}, {3, "false"}}};
  }
  // The solver's word list is static and outlives the world, so it is cleared here, before the
  // base class tears down.
  void TearDown() override {
    FindWords::Reset();
    WindowWorldTest::TearDown();
  }
  // The centre of the rectangle with y flipped: a rectangle from y 100 to 150 is hit at kH - 125.
  static Vector2 WindowPoint(const Transform* t) {
    const Rect r = ScreenRect(t);
    return {r.center().x, static_cast<float>(kH) - r.center().y};
  }
  // Press and release are both queued before the events are pumped, so one Step handles the
  // complete click.
  void Click(const Transform* t) {
    const Vector2 at = WindowPoint(t);
    window->PostMouse(render::MouseAction::Press, at);
    window->PostMouse(render::MouseAction::Release, at);
    window->PumpEvents();
    Step();
  }
  // Finds a cell by the number it displays, and returns null when the shown month has no such day.
  // The test calls it afresh each time instead of keeping the pointer across screen changes.
  DayDetails* Day(int d) const {
    for (const auto& cell : gm->dailyChallengeScreen->cells)
      if (auto* details = cell->GetComponent<DayDetails>(); details && details->dayText->text.get() == std::to_string(d))
        return details;
    return nullptr;
  }

  // Found in the scene, not owned here.
  GameManager* gm = nullptr;
};

TEST_F(DailyChallengeWindow, TheCalendarOpensAndADayIsPlayedWithTheMouse) {
  Click(gm->mainMenu->transform()->Find("Panel/ModeButtons/Daily Challenge"));
  DailyChallengeMainScreen* screen = gm->dailyChallengeScreen.get();
  ASSERT_TRUE(screen->gameObject()->activeInHierarchy());
  RunFor(0.5f);
  testsupport::KeepPicture(*window, "daily_challenge_calendar");
  render::Picture p = window->Capture();
  // Counting bright pixels against a low threshold proves that text was drawn without tying the
  // test to an exact picture.
  EXPECT_GT(Count(p, ScreenRect(screen->calManager->monthYearText->transform()), Bright), 40);  // "March 2024"
  EXPECT_GT(Count(p, ScreenRect(Day(4)->transform()), Bright), 10);                              // its number

  Click(Day(4)->transform());
  EXPECT_EQ(screen->calManager->SelDay, "4");
  EXPECT_TRUE(Day(4)->marked());
  Click(screen->transform()->Find("Panel/Play"));
  // The board does not exist right after the click, so the world is stepped until it appears or
  // the limit runs out.
  ASSERT_TRUE(RunUntil([&] { return world->FindObjectOfType<DailyChallengeGameplay>() != nullptr; }, 10));
  DailyChallengeGameplay* board = world->FindObjectOfType<DailyChallengeGameplay>();
  EXPECT_EQ(board->gameplayDate, "2024-3-4");
  EXPECT_FALSE(screen->gameObject()->activeInHierarchy());

  // Three words, each pressed on its first letter, dragged across the others and let go.
  const std::vector<std::string> words = FindWords::correctWordList;
  ASSERT_GE(words.size(), 3u);
  for (std::size_t w = 0; w < 3; ++w) {
    const std::vector<std::string> cells = FindWords::GetWordPositions(words[w]);
    ASSERT_FALSE(cells.empty()) << words[w];
    // A cell reads "[r, c]", with the row digit at index 1 and the column digit at index 4. The
    // board takes the column first, so "[1, 2]" becomes GetOptionFromPos(2, 1). This holds for
    // single digits only.
    const auto at = [&](const std::string& cell) {
      return WindowPoint(board->GetOptionFromPos(cell[4] - '0', cell[1] - '0')->transform());
    };
    window->PostMouse(render::MouseAction::Press, at(cells.front()));
    // Starts at 1 because the press already landed on the first cell; a word of three letters
    // makes one press, two moves and one release.
    for (std::size_t i = 1; i < cells.size(); ++i) window->PostMouse(render::MouseAction::Move, at(cells[i]));
    window->PostMouse(render::MouseAction::Release, at(cells.back()));
    window->PumpEvents();
    Step();
  }
  DailyChallengeResultScreen* result = board->endScreen.get();
  ASSERT_TRUE(result->gameObject()->activeInHierarchy());
  EXPECT_EQ(result->titleText->text, "Level Complete !");
  RunFor(4);  // the claim buttons are in
  testsupport::KeepPicture(*window, "daily_challenge_result");
  p = window->Capture();
  EXPECT_GT(Count(p, ScreenRect(result->titleText->transform()), Bright), 40);
  // Read before the claim, so that the check below measures the gain and not a total that depends
  // on the starting balance.
  const int coins = CurrencyManager::Instance()->coins;
  Click(result->claimButton->transform());
  // Three stars select the last entry of the default coin rewards 10, 40, 100, 200.
  EXPECT_EQ(CurrencyManager::Instance()->coins, coins + 200);
  ASSERT_TRUE(RunUntil([&] { return screen->gameObject()->activeInHierarchy(); }, 5));
  // March has 31 days of three stars each, 93 in all, and only the 4th has been played.
  EXPECT_EQ(screen->totalStarsText->text, "3/93");
  // Index 2 is the third star, the one that needs the full result.
  EXPECT_TRUE(Day(4)->starList[2]->activeSelf());
}

}  // namespace
