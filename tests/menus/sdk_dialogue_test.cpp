/*
 * Starts a race on the booted main scene, raises the loading overlay, then feeds a server error to
 * the SDK's panel controller and follows the dialogue's button back to the home screen.
 */
#include <gtest/gtest.h>

#include "race/session/game_play_controller.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/ui/sdk_dialogue.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "tests/menus/menus_fixture.h"

using Tessil::Tourney::UI::UIPanelController;

namespace {

constexpr const char* kLevel =
    R"({"level":4,"global_level_time":60,"word_list":[{"context":"c","correct":"run","alphabets":"a,b"}]})";

class SdkDialogueTest : public menustest::MainSceneTest {};

TEST_F(SdkDialogueTest, AServerErrorInARaceLiftsTheLoadingOverlayAndHomeLeavesTheRace) {
  Boot();
  int lobbies = 0;
  // Counting the calls, not just noting one, lets the closing check for 1 catch an event raised
  // twice as well as one never raised.
  Tessil::Tourney::Connector::KorulSDKEvent::Instance()->OnBackToLobby.Add(gm, [&] { ++lobbies; });
  gm->UpdateHomeScreen(false, false);
  gm->LoadGame(kLevel, "m-1");
  ASSERT_TRUE(RunUntil([&] { return gm->currentGameplay() != nullptr; }, 2));
  // The overlay has to be up before the error arrives, or the check that it is gone would prove
  // nothing.
  gm->UpdateLoadingDialogue(true);

  UIPanelController::Instance()->ErrorFromServerRcvd(-1, "");
  EXPECT_FALSE(LoadingShown());
  auto* dialogue = UIPanelController::Instance()->dialogue();
  ASSERT_NE(dialogue, nullptr);
  EXPECT_EQ(dialogue->body->text, "Our servers are not responding. Please try after sometime.");
  Step();
  ASSERT_TRUE(dialogue->button1->Click());
  RunFor(1);
  EXPECT_EQ(UIPanelController::Instance()->dialogue(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<GamePlayController>(true), nullptr);
  EXPECT_TRUE(Home()->activeSelf());
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(lobbies, 1);
}

}  // namespace
