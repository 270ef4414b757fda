// Every screen of the game through the layout check (tests/support/layout_check.h) in the window
// (SDL's offscreen driver, its own fonts measuring the texts) at three window shapes: the 540 x 960
// phone the game is drawn for, a tall 1080 x 2400 phone and a 3:4 tablet. Each screen is reached as
// a player reaches it; every pop-up also closes on Escape. Set WORDRACE_TEST_PICTURES to a folder
// to keep a picture of each screen at each shape.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/back_button.h"
#include "engine/render/window/window.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/home/main_screen.h"
#include "menus/home/single_player_end_screen.h"
#include "menus/results/player_result_screen.h"
#include "menus/profile/player_profile.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "engine/ui/selectable.h"
#include "menus/matchmaking/match_making_screen.h"
#include "menus/shop/shop.h"
#include "menus/shop/shop_items.h"
#include "menus/shop/skip_cool_down_pop_up.h"
#include "menus/play/extra_timer_pop_up.h"
#include "menus/dailychallenge/daily_challenge_result_screen.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_manager.h"
#include "race/powerups/power_ups_ui.h"
#include "race/tutorial/tutorial_gameplay.h"
#include "sdk/leaderboard/controller/board_ids.h"
#include "sdk/leaderboard/controller/leaderboard_data_contain.h"
#include "sdk/leaderboard/ui/leaderboard_ui_master.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/manager/game_manager.h"
#include "tests/race/play_fixture.h"
#include "tests/support/layout_check.h"
#include "tests/support/picture_helpers.h"
#include "tests/support/signed_in.h"

using namespace engine;

namespace {

// Brings the running game to one screen after another and puts each through the layout check in an
// offscreen window, once per shape. SetUp fixes the clock and opens the window on the fixture's
// world; a test then boots the game, sets up the state a screen needs, lets time pass for its
// animations and calls Check. CheckEscape follows where a pop-up must close, and it also clears
// the way for the next screen, so the order of steps within a test matters.
struct Shape {
  int width;
  int height;
  const char* name;
};
// Found by GoogleTest through the argument's type, so a failure shows the shape as text and not as
// raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name << " " << s.width << "x" << s.height; }

class LayoutCheckTest : public playtest::PlayTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Skipping returns from SetUp here, and the test body does not run.
    if (!render::Window::Available()) GTEST_SKIP() << "built without the window presenter";
    // Every run starts from the same moment, so what a screen derives from the time does not
    // change from day to day. The league's ResetTime in the leaderboard test lies 28 hours after
    // it.
    world->Extension<WallClock>().Set(std::chrono::system_clock::time_point{std::chrono::seconds{1741946400}});
    render::WindowOptions o;
    o.width = GetParam().width;
    o.height = GetParam().height;
    o.offscreen = true;
    window = render::Window::Open(*world, o);
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    // The window was opened on the world, so it goes before the base fixture's teardown. After a
    // skipped SetUp it is null and this does nothing.
    window.reset();
    PlayTest::TearDown();
  }

  // The screen as it stands passes the check, and every sprite it names has its picture.
  void Check(const std::string& screen, GameObject* root = nullptr) {
    // Draws the current state first, so the sprites reported missing and the picture kept belong
    // to the screen being checked.
    window->Present(true);
    testsupport::LayoutCheckOptions options;
    // Texts are measured with the window's own fonts in place of the headless rule of half the
    // font size a character.
    options.measure = [this](const ui::Text& t) { return window->TextSize(t); };
    std::vector<std::string> findings = testsupport::CheckLayout(*world, root, options);
    // Added to the layout findings, so a single expectation reports both kinds.
    for (const std::string& m : window->MissingSprites()) findings.push_back("no picture for the sprite \"" + m + "\"");
    // An expectation and not an assertion: after a failure the picture is still kept and the test
    // goes on to its next screen.
    EXPECT_TRUE(findings.empty()) << screen << " at " << GetParam().name << ":" << testsupport::Lines(findings);
    // The home screen on the first shape is kept as "home-phone".
    testsupport::KeepPicture(*window, screen + "-" + GetParam().name);
  }
  // The top-most pop-up closes on Escape (each press given `seconds` to play out).
  void CheckEscape(const std::string& screen, float seconds = 1.5f) {
    // The check calls back to let time pass, because a pop-up needs its closing animation before
    // it is gone.
    const auto findings = testsupport::CheckEscapeCloses(*world, [this, seconds] { RunFor(seconds); });
    EXPECT_TRUE(findings.empty()) << screen << " at " << GetParam().name << ":" << testsupport::Lines(findings);
  }
  void Home() {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return gm->mainMenu && gm->mainMenu->IsShowingContent; }, 5));
    // Gives the home screen's opening animations time to end.
    RunFor(1);
  }

  std::unique_ptr<render::Window> window;
};

// The second word has nine letters: the longest answer row a level brings.
constexpr const char* kRace =
    R"({"level":3,"lives":3,"global_level_time":90,"word_list":[)"
    R"({"context":"The fastest one wins it","correct":"race","alphabets":"w,o,n"},)"
    R"({"context":"A trip into the unknown","correct":"adventure","alphabets":"q,x"},)"
    R"({"context":"Barks at the door","correct":"dog","alphabets":"q"}]})";

TEST_P(LayoutCheckTest, TheProfileEditorOfAFirstRun) {
  // Content and scene are loaded directly, without Boot, to meet the profile editor that a first
  // run brings up.
  app::RegisterContent(*world);
  world->LoadScene("MainScene");
  // The manager does not exist until the scene has produced it, so it is tested before it is asked
  // for its editor.
  ASSERT_TRUE(RunUntil([&] { return world->FindObjectOfType<GameManager>() && world->FindObjectOfType<GameManager>()->currentProfileEditor(); }, 5));
  RunFor(1);
  Check("profile_editor");
}

TEST_P(LayoutCheckTest, HomeSettingsAndDailyBonus) {
  Home();
  Check("home");
  gm->ShowSettings();
  RunFor(1);
  Check("settings");
  // Besides testing Escape, this takes the settings away before the daily bonus is shown.
  CheckEscape("settings");
  gm->ShowDailyLoginBonus();
  RunFor(1.5f);
  Check("daily_bonus");
  CheckEscape("daily_bonus");
  gm->ShowUpdateProfile(true);
  RunFor(1);
  Check("profile_editor_from_home");
}

TEST_P(LayoutCheckTest, MatchmakingWhileSearchingAndWhenFound) {
  Home();
  Tessil::Tourney::Connector::TournamnetData duel;
  duel.Tourneyid = "137656";
  duel.EntryFee = 200;
  duel.Category = 2;
  duel.OriginalMetaData = kRace;
  duel.metadata = {{"gameID", "77"}};
  // The duel has to be in the container before matchmaking opens. Its key is the same id that the
  // record carries.
  Tessil::Tourney::Connector::UserDataContainer::Instance()->MyDuels.Set(duel.Tourneyid, duel);
  gm->ActivateMatchMaking(true);
  ASSERT_NE(gm->currentMatchmakingScreen(), nullptr);
  // The search is still on after 1.5 s; 2 s more, 3.5 s in all, bring the opponent.
  RunFor(1.5f);
  Check("matchmaking_searching");
  RunFor(2);
  Check("matchmaking_found");
}

TEST_P(LayoutCheckTest, AFirstRacesIntroWithItsSkipButton) {
  Boot();
  // No race played yet: this makes it the first race, whose intro has the skip button.
  PlayerProfile::Instance()->racesPlayed = 0;
  gm->UpdateHomeScreen(false, false, true);
  gm->LoadGame(kRace, "match-1");
  RunFor(2);
  ASSERT_NE(Game(), nullptr);
  // Without this, an intro that lacks the button would pass the layout check unnoticed.
  ASSERT_TRUE(Game()->skipButton->activeInHierarchy());
  Check("race_intro");
}

TEST_P(LayoutCheckTest, ARaceItsHudPauseAndResult) {
  Boot();
  Tessil::Common::TessilController::Instance()->CurrentSession = std::make_shared<testsupport::SignedIn>();
  Configurations::Instance()->WrongAlphabet = 2;
  ASSERT_NE(StartRace(kRace), nullptr);
  WaitForBoard();
  Check("race_start");
  Answer("race");
  RunFor(2.6f);
  // Five of the nine letters, so the longest answer row is checked with both filled and empty
  // places.
  Type("adven");
  RunFor(0.3f);
  Check("race_long_word");

  ASSERT_TRUE(ScreenButton("Pause")->Click());
  RunFor(1);
  Check("pause");
  CheckEscape("pause");

  // Completes "adventure" with the letters typed before the pause, so the half-written answer must
  // have survived it.
  Type("ture");
  // The answer is emptied once the word has been accepted; typing on before that would run into
  // the old word.
  ASSERT_TRUE(RunUntil([&] { return Game()->answer.empty(); }, 2));
  Answer("dog");
  ASSERT_TRUE(RunUntil([&] { return gm->_resultScreen->gameObject()->activeInHierarchy(); }, 20));
  // The result builds up over several seconds and is checked once it has come to rest.
  RunFor(9);
  Check("result");
  // Each press gets 4 s here, since leaving the result takes longer than the default 1.5 s.
  CheckEscape("result", 4);
}

TEST_P(LayoutCheckTest, TheExtraLifeOffer) {
  Boot();
  Configurations::Instance()->WrongAlphabet = 1;
  // Set before the race starts, so there are coins in hand when the offer opens.
  CurrencyManager::Instance()->SetCoins(500);
  StartRace(R"({"level":7,"lives":1,"global_level_time":60,"word_list":[{"context":"A pet","correct":"cat","alphabets":"x,y"}]})");
  // The right letters in the wrong order: with a single life, this one mistake is enough to open
  // the offer.
  Answer("tac");
  ASSERT_TRUE(RunUntil([&] { return Game()->extraLifeOfferOpen(); }, 2));
  RunFor(0.6f);
  Check("extra_life");
  CheckEscape("extra_life");
}

TEST_P(LayoutCheckTest, TheTutorialRace) {
  Boot();
  gm->UpdateHomeScreen(false, false, true);
  gm->LoadGame(gm->tutorialData, "", true);
  // Game and tutorial appear only as loading goes on, so each is tested before the next is reached
  // through it.
  ASSERT_TRUE(RunUntil([&] { return Game() && Game()->tutorial && Game()->tutorial->tutorialTitle->activeSelf(); }, 20));
  Check("tutorial_title");
  ASSERT_TRUE(RunUntil([&] { return Game()->tutorial->tutorialContent->activeSelf(); }, 20));
  WaitForBoard();
  RunFor(0.5f);
  Check("tutorial");
  // The second word is guided tap by tap: at each step the hand, and what it points at, stand
  // clear of the edges.
  Answer("fast");
  int steps = 0;
  // Ends when the tutorial is gone or the hand stays away for 4 s; the limit of 8 keeps a tutorial
  // that does not advance from looping on.
  for (; steps < 8 && Game() && Game()->tutorial; ++steps) {
    // Fetched anew each round, since the tap of the round before may have ended the tutorial.
    TutorialGameplay* tutorial = Game()->tutorial.get();
    if (!RunUntil([&] { return tutorial->hand->activeInHierarchy(); }, 4)) break;
    RunFor(0.6f);
    Check("tutorial_step" + std::to_string(steps));
    const auto* hand = static_cast<ui::RectTransform*>(tutorial->hand->transform());
    // Tapping where the hand points carries out the step and brings up the next one.
    ui::Pointer::Tap({hand->position().x, hand->position().y});
    RunFor(0.3f);
  }
  // The loop can also break off early, which would leave steps unchecked without a failure; at
  // least four must have been seen.
  EXPECT_GE(steps, 4) << "the guided steps: the bull's-eye, the tiles";
}

TEST_P(LayoutCheckTest, TheEndlessGameItsHowToAndItsEndScreen) {
  Boot();
  WordData word;
  word.context = "A pet";
  word.correct = "cat";
  word.level = 1;
  // Two words, so a board is still there to check after the first is answered; the last argument
  // asks for the how-to.
  ASSERT_NE(StartEndless({word, word}, true), nullptr);
  RunFor(1);
  Check("endless_how_to");
  // The how-to has to close before the board can be waited for.
  CheckEscape("endless_how_to");
  WaitForBoard();
  Answer("cat");
  WaitForBoard();
  Check("endless");
  // Opened directly with a score and a word, which saves playing the endless game until it is
  // lost.
  SinglePlayerEndScreen& screen = *Controller()->singlePlayerEndScreen;
  screen.gameObject()->SetActive(true);
  screen.SetUI(12, "owl");
  RunFor(3.5f);
  Check("endless_end");
}

TEST_P(LayoutCheckTest, TheDailyChallengeCalendarBoardOfferAndResult) {
  Home();
  // Set before the level starts: with so little time the board runs out by itself and the offer of
  // extra time opens within the 10 s allowed below.
  Configurations::Instance()->DailyChallengeTime = 4;
  gm->ShowDailyChallenges();
  RunFor(1);
  Check("daily_challenge_calendar");
  gm->dailyChallengeScreen->StartLevel();
  ASSERT_TRUE(RunUntil([&] { return world->FindObjectOfType<DailyChallengeGameplay>() != nullptr; }, 10));
  RunFor(1);
  Check("daily_challenge_how_to");
  CheckEscape("daily_challenge_how_to");
  DailyChallengeGameplay* board = world->FindObjectOfType<DailyChallengeGameplay>();
  ASSERT_NE(board, nullptr);
  RunFor(1);
  Check("daily_challenge_board");
  ASSERT_TRUE(RunUntil([&] { return board->extraTimePopup->gameObject()->activeSelf(); }, 10));
  RunFor(0.6f);
  Check("daily_challenge_extra_time");
  // Closing the offer turns it down, which leads on to the end screen awaited next.
  CheckEscape("daily_challenge_extra_time");
  ASSERT_TRUE(RunUntil([&] { return board->endScreen->gameObject()->activeSelf(); }, 5));
  RunFor(4);
  Check("daily_challenge_result");
  CheckEscape("daily_challenge_result");
}

TEST_P(LayoutCheckTest, TheShopItsBuyPanelAndItsDialogues) {
  Home();
  Configurations::Instance()->PowerUpCooldown = false;
  gm->ShowShop(false, false, true);
  RunFor(1);
  Check("shop");
  Shop* shop = gm->shop.get();
  ShopPowerUpItem* power = shop->GetComponentInChildren<ShopPowerUpItem>();
  ASSERT_NE(power, nullptr);
  power->OnBuy();
  RunFor(1);
  Check("shop_buy_panel");
  CheckEscape("shop_buy_panel");
  // A message of two lines, the second with an error name, gives the dialogue more text to fit.
  shop->ShowPurchaseFailedDialogue("Something went wrong. Try again later\nError: PaymentDeclined");
  RunFor(1);
  Check("purchase_failed");
  CheckEscape("purchase_failed");
  PowerUpInfo* hint = PowerUpsManager::Instance()->GetPowerUpInfo("hintPower");
  ASSERT_NE(hint, nullptr);
  // Shown directly for three hints, with no purchase behind it.
  shop->ShowPowerUpPurchaseDialogue(*hint, 3);
  RunFor(1);
  Check("power_purchased");
  CheckEscape("power_purchased");
  // The pack is found by the name on its label and bought through its own button, as a player
  // would do it.
  for (ShopCoinItem* item : shop->GetComponentsInChildren<ShopCoinItem>())
    if (std::string(item->NameText->text) == "Bag of Coins") item->button->Click();
  RunFor(1.5f);
  Check("purchase_complete");
  CheckEscape("purchase_complete");
  RunFor(3);  // the bought coins fly to the wallet
  Check("shop_again");
  // The shop itself comes last, since Escape closes the top-most pop-up and the dialogues lay
  // above it.
  CheckEscape("shop");
}

TEST_P(LayoutCheckTest, TheGamesBuyPanelAndSkipCooldownPopUp) {
  Boot();
  Configurations::Instance()->PowerUpCooldown = false;
  // With none left in stock, a tap on the power opens the buy panel and does not use the power.
  PowerUpsManager::Instance()->UpdateCount("bullPower", -100);
  PowerUpsManager::Instance()->UpdateCount("hintPower", -100);
  WordData word;
  word.context = "A pet";
  word.correct = "cat";
  word.alphabets = "x,y,z";
  word.level = 1;
  GamePlay* game = StartEndless({word, word, word});
  ASSERT_NE(game, nullptr);
  WaitForBoard();
  // A tap made while the game is not taking input would be lost.
  WaitForInput();
  ui::Pointer::Tap(ScreenCentre(game->powerUps->bullsEyePower->gameObject()));
  RunFor(1);
  Check("buy_panel");
  CheckEscape("buy_panel");

  Configurations::Instance()->PowerUpCooldown = true;
  // Longer than the waits that follow, so the second tap still falls within the cooldown.
  Configurations::Instance()->HintCooldownTime = 20;
  PowerUpsManager::Instance()->UpdateCount("hintPower", 2);
  // The stock was changed behind the buttons' back, so they are told to show it.
  game->powerUps->UpdatePowerUps();
  WaitForInput();
  PowerUpButton* hintButton = game->powerUps->hintPower.get();
  // The first tap uses a hint and starts the cooldown; the second, below, opens the offer to skip
  // it.
  ui::Pointer::Tap(ScreenCentre(hintButton->gameObject()));
  RunFor(2);
  Check("hint_cooling_down");
  WaitForInput();
  ui::Pointer::Tap(ScreenCentre(hintButton->gameObject()));
  RunFor(1);
  ASSERT_TRUE(game->powerUps->skipCooldown->gameObject()->activeSelf());
  Check("skip_cooldown");
  CheckEscape("skip_cooldown");
}

TEST_P(LayoutCheckTest, TheServiceDialogue) {
  Home();
  // The error is reported by hand, so the dialogue comes up without a server.
  Tessil::Tourney::UI::UIPanelController::Instance()->ErrorFromServerRcvd(-1, "");
  RunFor(1);
  Check("service_dialogue");
  CheckEscape("service_dialogue");
}

// The leaderboard with more rows than fit, the own row pinned, and its board reward pop-up.
TEST_P(LayoutCheckTest, TheLeaderboardAndItsRewardPopUp) {
  Home();
  Tessil::Common::TessilController::Instance()->CurrentSession = std::make_shared<testsupport::SignedIn>();
  namespace lb = TSL::Leaderboard;
  lb::Data::ApiLeaderboardList catalogue;
  lb::Data::APILeaderboardElement league;
  league.LeaderboardID = lb::Controller::kLeagueLeaderBoardID;
  league.ResetTime = "2025-03-15T14:00:00Z";
  // 2147483647 is the largest 32-bit signed value, the widest amount such a reward can show.
  league._rewardList._rewardsDistribution = {{1, 3, {"key_gems", 50}, {}}, {4, 10, {"key_gems", 2147483647}, {}}};
  catalogue._LeaderBoardList.push_back(league);
  // The board list is handed over before the screen opens, in place of a service's reply.
  lb::Controller::LeaderboardDataContain::Instance()->UpdateLBMasterData(catalogue);
  ui::Button* button = nullptr;
  for (ui::Button* b : gm->mainMenu->GetComponentsInChildren<ui::Button>())
    if (b->gameObject()->name() == "Leaderboard") button = b;
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->Click());
  auto* screen = gm->leaderboardScreen.get();
  ASSERT_NE(screen, nullptr);
  // No service here: the board comes as its reply would.
  lb::Data::ApiLeaderRecordList rows;
  for (int k = 0; k < 30; ++k) {
    lb::Data::ApiLeaderRecord row;
    row.PlayerId = k == 6 ? "me" : "p-" + std::to_string(k);
    // Row 6 is the player's own. Its rank is 2 to the power of 32, one more than 32 bits can hold,
    // so it tests both width and type.
    row.Rank = k == 6 ? 4294967296LL : k + 1;
    // The top score is the largest 64-bit signed value; the others fall by 1000 a row, from 47250
    // in row 1 to 19250 in row 29.
    row.Score = k == 0 ? 9223372036854775807LL : 48250 - 1000 * k;
    // One long name among short ones shows whether the name column holds it.
    row.Username = k == 2 ? "Wolfgang Amadeus Mozart the Third" : "Player " + std::to_string(k + 1);
    rows._leaderboardRecords.push_back(row);
  }
  screen->OnLeaderboardDetailsRcvd(lb::Controller::kLeagueLeaderBoardID, "", rows);
  RunFor(1);
  Check("leaderboard");
  screen->pendingReward = ::RewardDataSaver(2, 2147483647, "Okay", true, lb::Controller::kLeagueLeaderBoardID);
  screen->ShowPendingReward();
  RunFor(1);
  Check("leaderboard_reward");
  CheckEscape("leaderboard_reward");
  // Then Escape is the screen's back button.
  EXPECT_TRUE(render::PressBack(*world));
  RunFor(0.5f);
  // With the reward gone, the press must have reached the leaderboard and closed it.
  EXPECT_FALSE(screen->gameObject()->activeSelf());
}

// The shape's name ends each test's name, as in "TheServiceDialogue/phone". GoogleTest takes only
// letters, digits and underscores there, so a new shape needs such a name, different from the
// others.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutCheckTest,
                         ::testing::Values(Shape{540, 960, "phone"}, Shape{1080, 2400, "tall_phone"},
                                           Shape{1536, 2048, "tablet"}),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
