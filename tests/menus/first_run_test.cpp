/*
 * Plays a new player's first session as one run through the main scene: a name typed into the
 * profile editor reaches the home screen, the race button starts the tutorial race, and the
 * Torvelin button then starts a single-player game. Each stage builds on the state the one before
 * it left, so the steps can't be reordered.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text_input.h"
#include "menus/home/main_screen.h"
#include "menus/profile/update_profile.h"
#include "race/session/game_play_controller.h"
#include "tests/menus/menus_fixture.h"

using namespace engine;

namespace {

class FirstRunTest : public menustest::MainSceneTest {};

// A new player names themselves in the editor, lands on the home screen and races.
TEST_F(FirstRunTest, FromATypedNameToTheTutorialRaceAndToAnEndlessGame) {
  Boot("");
  UpdateProfile* editor = gm->currentProfileEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(Home()->activeSelf());
  Step();
  ASSERT_TRUE(editor->nameInput->Click());
  while (!editor->nameInput->text().empty()) ui::TextInput::Backspace();
  ui::TextInput::Type("Noor");
  ui::TextInput::Submit();
  ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<UpdateProfile>(true) == nullptr; }, 2));
  ASSERT_TRUE(Home()->activeSelf());
  MainScreen* home = gm->mainMenu.get();
  EXPECT_EQ(home->nameText->text, "Noor");
  RunFor(0.5f);

  ASSERT_TRUE(ButtonNamed(Home(), "Race")->Click());
  ASSERT_TRUE(RunUntil([&] { return gm->currentGameplay() != nullptr; }, 2));
  EXPECT_TRUE(gm->currentGameplay()->IsTutorial);
  EXPECT_EQ(gm->currentGameplay()->gameMode, GameMode::multiplayer);
  Step(2);
  EXPECT_FALSE(Home()->activeSelf());

  // Back home, the endless button starts an endless game.
  gm->DeactivateGameplay();
  // The race took the home screen away, so it has to be shown again before its buttons can be
  // pressed.
  gm->UpdateHomeScreen(true);
  RunFor(0.5f);
  ASSERT_TRUE(ButtonNamed(Home(), "Torvelin")->Click());
  ASSERT_TRUE(RunUntil([&] { return gm->currentGameplay() && gm->currentGameplay()->gameMode == GameMode::singleplayer; }, 2));
  EXPECT_FALSE(Home()->activeSelf());
  // Read again after the restart, the name has to have outlived the world it was typed in.
  RestartWorld();
  EXPECT_EQ(PlayerProfile::Instance()->username, "Noor");
}

}  // namespace
