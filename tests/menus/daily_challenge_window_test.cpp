// The daily challenge in the window (SDL's offscreen driver), played with the mouse: the calendar
// opens from the home screen's button, shows its month, a click picks a day and Play starts its
// board. Set WORDRACE_TEST_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "app/app.h"
#include "engine/core/world.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/look.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "menus/dailychallenge/calender_manager.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/dailychallenge/day_details.h"
#include "menus/home/main_screen.h"
#include "menus/profile/player_profile.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "tests/support/picture_helpers.h"

using namespace engine;
using testsupport::Bright;
using testsupport::Count;

namespace {

constexpr int kH = testsupport::kWindowHeight;

Rect ScreenRect(const Transform* t) {
  auto corners = static_cast<const ui::RectTransform*>(t)->GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

class DailyChallengeWindow : public testsupport::WindowWorldTest {
 protected:
  void SetUp() override {
    WindowWorldTest::SetUp();
    if (!window) return;
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 10;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    engine::ExtensionOf<WallClock>(*world).Set(std::chrono::system_clock::from_time_t(std::mktime(&t)));
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    app::RegisterContent(*world);
    world->LoadScene("MainScene");
    Step();
    gm = engine::FindObjectOfType<GameManager>();
    ASSERT_TRUE(gm);
    PlayerProfile::Instance()->DailyChallengeTutorialCompleted();
    ASSERT_TRUE(RunUntil([&] { return gm->mainMenu && gm->mainMenu->IsShowingContent; }, 5));
    RunFor(1);
  }
  void Click(const Transform* t) {
    const Rect r = ScreenRect(t);
    const Vector2 at{r.center().x, static_cast<float>(kH) - r.center().y};
    window->PostMouse(render::MouseAction::Press, at);
    window->PostMouse(render::MouseAction::Release, at);
    window->PumpEvents();
    Step();
  }
  DayDetails* Day(int d) const {
    for (const auto& cell : gm->dailyChallengeScreen->cells)
      if (auto* details = cell->GetComponent<DayDetails>(); details && details->dayText->text.get() == std::to_string(d))
        return details;
    return nullptr;
  }

  GameManager* gm = nullptr;
};

TEST_F(DailyChallengeWindow, TheCalendarOpensAndADayIsPlayedWithTheMouse) {
  Click(gm->mainMenu->transform()->Find("Panel/ModeButtons/Daily Challenge"));
  DailyChallengeMainScreen* screen = gm->dailyChallengeScreen.get();
  ASSERT_TRUE(screen->gameObject()->activeInHierarchy());
  RunFor(0.5f);
  testsupport::KeepPicture(*window, "daily_challenge_calendar");
  render::Picture p = window->Capture();
  EXPECT_GT(Count(p, ScreenRect(screen->calManager->monthYearText->transform()), Bright), 40);  // "March 2024"
  EXPECT_GT(Count(p, ScreenRect(Day(4)->transform()), Bright), 10);                              // its number

  Click(Day(4)->transform());
  EXPECT_EQ(screen->calManager->SelDay, "4");
  EXPECT_TRUE(Day(4)->marked());
  Click(screen->transform()->Find("Panel/Play"));
  ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<DailyChallengeGameplay>() != nullptr; }, 10));
  EXPECT_EQ(engine::FindObjectOfType<DailyChallengeGameplay>()->gameplayDate, "2024-3-4");
  EXPECT_FALSE(screen->gameObject()->activeInHierarchy());
}

}  // namespace
