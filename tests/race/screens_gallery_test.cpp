// Every screen of the game in the window (SDL's offscreen driver, 540 x 960, the same seed and date
// on every run), as a player reaches it: each draws a picture of our own for every sprite it names.
// With WORDRACE_GALLERY naming a folder, each screen's picture is written there as <screen>.png
// (scripts/screens.sh writes docs/screens/ so).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/window/window.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/home/main_screen.h"
#include "menus/matchmaking/match_making_screen.h"
#include "menus/home/single_player_end_screen.h"
#include "menus/results/player_result_screen.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_ui.h"
#include "race/tutorial/tutorial_gameplay.h"
#include "sdk/leaderboard/controller/board_ids.h"
#include "sdk/leaderboard/controller/leaderboard_data_contain.h"
#include "sdk/leaderboard/ui/leaderboard_ui_master.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/manager/game_manager.h"
#include "shell/ui/pause_menu.h"
#include "tests/race/play_fixture.h"
#include "tests/support/picture_helpers.h"
#include "tests/support/signed_in.h"

using namespace engine;

namespace {

// The race test answers these words in this order, so a change here has to be followed there. None
// of the letters under "alphabets" occurs in its own word. The matchmaking test passes the same
// text as its duel's metadata.
constexpr const char* kRace =
    R"({"level":3,"lives":3,"global_level_time":90,"word_list":[)"
    R"({"context":"The fastest one wins it","correct":"race","alphabets":"w,o,n"},)"
    R"({"context":"A sandy shore","correct":"beach","alphabets":"t,u"},)"
    R"({"context":"Barks at the door","correct":"dog","alphabets":"q"}]})";

// A test brings a screen up, lets its animations run for a fixed time and calls Snap. Those waits
// decide which moment is pictured, so changing one changes the picture.
class ScreensGalleryTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Skipping here leaves the window null. The test body does not run then, but TearDown still
    // does, and resetting an empty pointer does nothing.
    if (!render::Window::Available()) GTEST_SKIP() << "built without the window presenter";
    // A Friday in spring, late morning: the date the home screen and the daily bonus show.
    engine::ExtensionOf<WallClock>(*world).Set(std::chrono::system_clock::time_point{std::chrono::seconds{1741946400}});
    render::WindowOptions o;
    o.width = testsupport::kWindowWidth;
    o.height = testsupport::kWindowHeight;
    o.offscreen = true;
    window = render::Window::Open(*world, o);
    ASSERT_TRUE(window);
  }
  // The window was opened on the world, so it is closed before the base fixture tears down.
  void TearDown() override {
    window.reset();
    PlayTest::TearDown();
  }
  // Draws the screen as it stands: every sprite it names has its picture; kept when asked.
  void Snap(const std::string& name) {
    // The frame has to be drawn first, because both the list of missing sprites and the saved
    // picture are about what was drawn.
    window->Present(true);
    std::string missing;
    // The names are gathered into one message, so a single failure lists them all. It is an
    // EXPECT, so the picture is still written when some are missing.
    for (const std::string& m : window->MissingSprites()) missing += " " + m;
    EXPECT_TRUE(missing.empty()) << name << " names sprites without a picture:" << missing;
    // An unset variable gives a null pointer and nothing is written to the folder. The name
    // becomes the file name as it stands, so it has to be unique among the snaps.
    if (const char* dir = std::getenv("WORDRACE_GALLERY")) {
      EXPECT_TRUE(window->SaveScreenshot(std::string(dir) + "/" + name + ".png")) << name;
    }
    testsupport::KeepPicture(*window, name);
  }
  // Waits until the menu reports its content, then one second more for it to settle. A timeout
  // fails the test, but the ASSERT leaves only this helper, not the test that called it.
  void Home() {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return gm->mainMenu && gm->mainMenu->IsShowingContent; }, 5));
    RunFor(1);
  }

  std::unique_ptr<render::Window> window;
};

TEST_F(ScreensGalleryTest, ProfileEditor) {
  app::RegisterContent(*world);
  world->LoadScene("MainScene");
  // The manager may not exist yet in the first frames after the load, so it is looked up again on
  // each try and checked before its editor is asked for.
  ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<GameManager>() && engine::FindObjectOfType<GameManager>()->currentProfileEditor(); }, 5));
  RunFor(1);
  Snap("profile_editor");
}

TEST_F(ScreensGalleryTest, HomeSettingsAndDailyBonus) {
  Home();
  Snap("home");
  gm->ShowSettings();
  RunFor(1);
  Snap("settings");
  gm->ShowDailyLoginBonus();
  RunFor(1.5f);
  Snap("daily_bonus");
}

TEST_F(ScreensGalleryTest, MatchmakingWhileSearchingAndWhenFound) {
  Home();
  Tessil::Tourney::Connector::TournamnetData duel;
  duel.Tourneyid = "137656";
  duel.EntryFee = 200;
  duel.Category = 2;
  duel.OriginalMetaData = kRace;
  duel.metadata = {{"gameID", "77"}};
  // The duel is stored under its own id before matchmaking is switched on, so the screen has a
  // match to work with when it opens.
  Tessil::Tourney::Connector::UserDataContainer::Instance()->MyDuels.Set(duel.Tourneyid, duel);
  gm->ActivateMatchMaking(true);
  ASSERT_NE(gm->currentMatchmakingScreen(), nullptr);
  RunFor(1.5f);
  Snap("matchmaking_searching");
  // The search is pictured at 1.5 s, and these two seconds bring the screen to 3.5 s, by which
  // time the opponent is shown as found.
  RunFor(2);
  Snap("matchmaking_found");
}

TEST_F(ScreensGalleryTest, ARaceMidWordItsPauseAndItsResult) {
  Boot();
  Tessil::Common::TessilController::Instance()->CurrentSession = std::make_shared<testsupport::SignedIn>();
  Configurations::Instance()->WrongAlphabet = 2;
  GamePlay* game = StartRace(kRace);
  ASSERT_NE(game, nullptr);
  Answer("race");
  RunFor(2.6f);  // the runner runs over its lettered blocks
  // Only the first two letters of "beach" go in, so the picture catches a half-filled answer. The
  // rest is typed after the pause, which also requires the letters to outlast it.
  Type("be");
  RunFor(0.25f);
  Snap("race_mid_word");

  ASSERT_TRUE(ScreenButton("Pause")->Click());
  RunFor(1);
  Snap("pause");
  auto* pause = engine::FindObjectOfType<PauseMenu>();
  ASSERT_NE(pause, nullptr);
  // The button is looked up under the pause menu itself, so a button of the same name elsewhere
  // cannot be pressed by mistake.
  ASSERT_TRUE(ButtonNamed(pause->gameObject(), "Close")->Click());
  RunFor(1);

  Type("ach");
  // The answer empties once "beach" has been taken. Typing "dog" before that would mix its letters
  // with the old word's.
  ASSERT_TRUE(RunUntil([&] { return Game()->answer.empty(); }, 2));
  Answer("dog");
  ASSERT_TRUE(RunUntil([&] { return gm->_resultScreen->gameObject()->activeInHierarchy(); }, 20));
  RunFor(9);  // every runner in, the confetti flying
  Snap("result");
}

TEST_F(ScreensGalleryTest, TheExtraLifeOffer) {
  Boot();
  Configurations::Instance()->WrongAlphabet = 1;
  CurrencyManager::Instance()->SetCoins(500);
  StartRace(R"({"level":7,"lives":1,"global_level_time":60,"word_list":[{"context":"A pet","correct":"cat","alphabets":"x,y"}]})");
  // The right letters in the wrong order make a wrong answer, and with a single life in the level
  // that is enough to bring up the offer. The 500 coins were set before the race began.
  Answer("tac");
  ASSERT_TRUE(RunUntil([&] { return Game()->extraLifeOfferOpen(); }, 2));
  RunFor(0.6f);
  Snap("extra_life");
}

TEST_F(ScreensGalleryTest, TheTutorialRace) {
  Boot();
  gm->UpdateHomeScreen(false, false, true);
  gm->LoadGame(gm->tutorialData, "", true);
  // The race and its tutorial appear some frames after the load, so each link is checked for null
  // before the next is followed.
  ASSERT_TRUE(RunUntil([&] { return Game() && Game()->tutorial && Game()->tutorial->tutorialContent->activeSelf(); }, 20));
  WaitForBoard();
  RunFor(0.5f);
  Snap("tutorial");
}

TEST_F(ScreensGalleryTest, TheLeaderboardAndItsRewardPopUp) {
  Home();
  Tessil::Common::TessilController::Instance()->CurrentSession = std::make_shared<testsupport::SignedIn>();
  namespace lb = TSL::Leaderboard;
  // The league board's catalogue entry: its reset a day and 4 hours away, coins for the top ten.
  lb::Data::ApiLeaderboardList catalogue;
  lb::Data::APILeaderboardElement league;
  league.LeaderboardID = lb::Controller::kLeagueLeaderBoardID;
  // This lies 28 hours after the time SetUp gives the clock. If either is moved, the countdown in
  // the picture changes with it.
  league.ResetTime = "2025-03-15T14:00:00Z";
  // Each entry covers a span of ranks, both ends included: 1 to 3 earn 50 and 4 to 10 earn 10. The
  // row "me" below, at rank 4, falls just inside the second span.
  league._rewardList._rewardsDistribution = {{1, 3, {"key_gems", 50}, {}}, {4, 10, {"key_gems", 10}, {}}};
  catalogue._LeaderBoardList.push_back(league);
  lb::Controller::LeaderboardDataContain::Instance()->UpdateLBMasterData(catalogue);

  gm->ShowLeaderboard();
  auto* screen = gm->leaderboardScreen.get();
  ASSERT_NE(screen, nullptr);
  // No service here: the board comes as its reply would, and the read's failure later finds
  // nothing waiting for it.
  lb::Data::ApiLeaderRecordList rows;
  const char* names[] = {"Marigold Otter", "Brisk Falcon", "Quiet Lynx", "Ann", "Velvet Heron", "Amber Koala"};
  const char* ids[] = {"p-1", "p-2", "p-3", "me", "p-5", "p-6"};
  for (int k = 0; k < 6; ++k) {
    lb::Data::ApiLeaderRecord row;
    row.PlayerId = ids[k];
    row.Rank = k + 1;
    // The scores fall evenly from 48250 at rank 1 to 29700 at rank 6, so the order of the rows
    // agrees with their ranks.
    row.Score = 48250 - 3710 * k;
    row.Username = names[k];
    rows._leaderboardRecords.push_back(row);
  }
  // The rows are passed under the same board id as the catalogue entry, so that they belong to the
  // board whose rewards and reset time were set above.
  screen->OnLeaderboardDetailsRcvd(lb::Controller::kLeagueLeaderBoardID, "", rows);
  RunFor(1);
  Snap("leaderboard");
  // The values 2 and 50 fit the first span of rewards above. The reward is set on the screen
  // first, because the call that follows shows whatever is pending.
  screen->pendingReward = ::RewardDataSaver(2, 50, "Okay", true, lb::Controller::kLeagueLeaderBoardID);
  screen->ShowPendingReward();
  RunFor(1);
  Snap("leaderboard_reward");
}

TEST_F(ScreensGalleryTest, TheShop) {
  Home();
  Configurations::Instance()->PowerUpCooldown = false;
  gm->ShowShop(false, false, true);
  RunFor(1);
  Snap("shop");
}

TEST_F(ScreensGalleryTest, TheDailyChallengeCalendarAndBoard) {
  Home();
  gm->ShowDailyChallenges();
  RunFor(1);
  Snap("daily_challenge_calendar");
  // Marked as completed before the level starts, so that the picture shows the ordinary board and
  // not the tutorial.
  PlayerProfile::Instance()->DailyChallengeTutorialCompleted();
  gm->dailyChallengeScreen->StartLevel();
  ASSERT_TRUE(RunUntil([&] { return world->FindObjectOfType<DailyChallengeGameplay>() != nullptr; }, 10));
  RunFor(1.5f);
  Snap("daily_challenge_board");
}

TEST_F(ScreensGalleryTest, TheEndlessEndScreen) {
  Boot();
  WordData word;
  word.context = "A pet";
  word.correct = "cat";
  word.level = 1;
  // The endless game is started only to have a controller with its end screen. The screen is then
  // switched on by hand and filled with 12 and "owl", values that do not come from the word given
  // here.
  StartEndless({word});
  SinglePlayerEndScreen& screen = *Controller()->singlePlayerEndScreen;
  screen.gameObject()->SetActive(true);
  screen.SetUI(12, "owl");
  // Long enough for the end screen to finish its entrance before it is pictured.
  RunFor(3.5f);
  Snap("endless_end");
}

}  // namespace
