// The tutorial race from the game manager's start with its built-in level, tapped through the UI
// pointer as a player does: the overlay lets through only the control each step waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_manager.h"
#include "race/powerups/power_ups_ui.h"
#include "race/tutorial/tutorial_gameplay.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"
#include "menus/results/player_result_screen.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "tests/race/play_fixture.h"

namespace {

using playtest::PlayTest;

class TutorialRaceTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Boot();
  }
  // Starts the tutorial race and runs until its first word is on the board and the overlay leads.
  void StartTutorial() {
    gm->UpdateHomeScreen(false, false, true);
    gm->LoadGame(gm->tutorialData, "", true);
    ASSERT_TRUE(RunUntil([&] { return Game() && Overlay() && Overlay()->tutorialContent->activeSelf(); }, 20));
    WaitForBoard();
  }
  TutorialGameplay* Overlay() { return Game() ? Game()->tutorial.get() : nullptr; }
  std::string Text() { return Overlay()->tutorialText->text; }
  PowerUpsUI* Bar() { return Game()->powerUps.get(); }
  // What a tap at the middle of `go` reaches: `go` itself, or something covering it.
  engine::GameObject* HitAt(engine::GameObject* go) { return engine::ui::Pointer::Raycast(ScreenCentre(go)); }
  bool Reaches(engine::GameObject* go) {
    for (engine::GameObject* g = HitAt(go); g; g = g->parentObject())
      if (g == go) return true;
    return false;
  }
  void TapOn(engine::GameObject* go) {
    ASSERT_TRUE(Reaches(go)) << go->name() << " is covered by " << (HitAt(go) ? HitAt(go)->name() : "nothing");
    engine::ui::Pointer::Tap(ScreenCentre(go));
  }
  bool HandOn(engine::GameObject* go) {
    engine::GameObject* hand = Overlay()->hand.get();
    return hand->activeSelf() && hand->transform()->position() == go->transform()->position();
  }
  // The guided second word: the bull's-eye, the hint when `hintStep`, then the four tiles.
  void GuidedSecondWord(bool hintStep) {
    engine::GameObject* bull = Bar()->bullsEyePower->gameObject();
    engine::GameObject* hint = Bar()->hintPower->gameObject();
    ASSERT_TRUE(RunUntil([&] { return Text() == TutorialGameplay::kBullsEyeText; }, 4));
    EXPECT_TRUE(HandOn(bull));
    WaitForInput();
    EXPECT_FALSE(Reaches(Game()->options->GetOption("t")->gameObject()));  // the board is under the overlay
    TapOn(bull);
    EXPECT_EQ(Game()->bullCount, 1);
    Step();  // the step sees its tap the next frame
    if (hintStep) {
      EXPECT_EQ(Text(), TutorialGameplay::kHintText);
      EXPECT_TRUE(HandOn(hint));
      TapOn(hint);
      EXPECT_EQ(Game()->hintCount, 1);
      Step();
    }
    // The bull's-eye takes the wrong tiles off; the instruction changes.
    ASSERT_TRUE(RunUntil([&] { return Text() == TutorialGameplay::kFinishText; }, 1.5f));
    EXPECT_EQ(Game()->options->GetOption("t"), nullptr);
    for (const char* letter : {"l", "a", "c", "e"}) {
      Option* tile = nullptr;
      ASSERT_TRUE(RunUntil(
          [&] {
            tile = Game()->options->GetOption(letter);
            return tile && Reaches(tile->gameObject()) && Overlay()->waitingForInput;
          },
          2))
          << letter;
      EXPECT_TRUE(Overlay()->hand->activeSelf());
      TapOn(tile->gameObject());
      Step();
    }
  }
};

TEST_F(TutorialRaceTest, TwoWordsFromTheStartToTheRaceEnd) {
  // None owned: the race grants one of each, not stored.
  PowerUpsManager::Instance()->UpdateCount("hintPower", -100);
  PowerUpsManager::Instance()->UpdateCount("bullPower", -100);
  StartTutorial();
  EXPECT_EQ(PowerUpsManager::Instance()->GetPowerUpInfo("hintPower")->currentCount, 1);
  EXPECT_EQ(PowerUpsManager::Instance()->GetPowerUpInfo("bullPower")->currentCount, 1);
  EXPECT_EQ(EncryptedPrefs::GetInt("bullPower", -1), 0);
  GamePlay* game = Game();
  ASSERT_EQ(game->wordData.correct, "fast");
  // The first word is solved freely under the pulsing glows.
  EXPECT_TRUE(Overlay()->goFastGlow->gameObject()->activeSelf());
  EXPECT_TRUE(Overlay()->optionsGlow->gameObject()->activeSelf());
  Answer("fast");
  EXPECT_EQ(Text(), TutorialGameplay::kNiceText);
  EXPECT_EQ(Events("tutorial_1_complete"), std::vector<std::string>{"tutorial_1=race"});
  RunFor(0.6f);
  EXPECT_FALSE(Overlay()->goFastGlow->gameObject()->activeSelf());

  ASSERT_TRUE(RunUntil([&] { return game->wordData.correct == "lace"; }, 5));
  GuidedSecondWord(true);
  ASSERT_TRUE(RunUntil([&] { return Overlay()->answered == 2; }, 1));
  EXPECT_EQ(Events("tutorial_2_complete"), std::vector<std::string>{"tutorial_2=lace"});
  const auto tokens = Tokens();
  EXPECT_NE(std::find(tokens.begin(), tokens.end(), "p5wdnq"), tokens.end());
  EXPECT_NE(std::find(tokens.begin(), tokens.end(), "j8vbxo"), tokens.end());
  // Each guided power-up was spent; the word reported them.
  EXPECT_EQ(PowerUpsManager::Instance()->GetPowerUpInfo("hintPower")->currentCount, 0);
  EXPECT_EQ(PowerUpsManager::Instance()->GetPowerUpInfo("bullPower")->currentCount, 0);
  EXPECT_EQ(Events("powerup_used").size(), 2u);

  // The race is won: the player first, the others 3.5 s, 5 s and 6.5 s behind under made-up names.
  EXPECT_TRUE(game->gameEnded());
  RunFor(4.2f);
  EXPECT_EQ(Text(), TutorialGameplay::kDoneText);
  ASSERT_TRUE(RunUntil([&] { return gm->_resultScreen->gameObject()->activeInHierarchy(); }, 12));
  // Nothing the tutorial raised over its overlay stays above the result screen.
  EXPECT_TRUE(Reaches(gm->_resultScreen->gameObject())) << "covered by " << HitAt(gm->_resultScreen->gameObject())->name();
  EXPECT_TRUE(PlayerProfile::Instance()->IsTutorialDone);
  const std::vector<LeaderResult>& rows = gm->_resultScreen->tempResultData;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]._playerId, Tessil::Common::TessilController::Instance()->getMyuserId().value_or(""));
  EXPECT_EQ(rows[0]._name, "Ann");
  EXPECT_GT(rows[0]._score, 0);
  const std::int64_t behind[] = {0, 3500, 5000, 6500};
  const std::int64_t rewards[] = {50, 30, 15, 0};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]._rank, static_cast<int>(i) + 1);
    EXPECT_NEAR(static_cast<double>(rows[i]._score - rows[0]._score), static_cast<double>(behind[i]), 1.0) << i;
    EXPECT_EQ(rows[i]._reward, rewards[i]);
    if (i > 0) {
      EXPECT_EQ(rows[i]._playerId, "");
      EXPECT_FALSE(rows[i]._name.empty());
    }
  }
  EXPECT_EQ(gm->_resultScreen->tempData->result().resultDisplay, "won");
}

TEST_F(TutorialRaceTest, AWrongFirstAnswerGuidesToTheHintOnceAndTheSecondWordSkipsIt) {
  StartTutorial();
  Answer("rust");
  ASSERT_TRUE(RunUntil([&] { return Text() == TutorialGameplay::kHintText; }, 2));
  engine::GameObject* hint = Bar()->hintPower->gameObject();
  EXPECT_TRUE(HandOn(hint));
  WaitForInput();
  EXPECT_FALSE(Reaches(Game()->options->GetOption("f")->gameObject()));
  TapOn(hint);
  Step();
  EXPECT_FALSE(Overlay()->hand->activeSelf());
  // A second wrong answer changes nothing.
  Answer("bust");
  RunFor(0.5f);
  EXPECT_FALSE(Overlay()->waitingForInput);
  EXPECT_EQ(Overlay()->wrongAttempts, 2);
  Answer("fast");
  ASSERT_TRUE(RunUntil([&] { return Game()->wordData.correct == "lace"; }, 5));
  GuidedSecondWord(false);
  ASSERT_TRUE(RunUntil([&] { return Overlay()->answered == 2; }, 1));
}


TEST_F(TutorialRaceTest, ATimeUpShowsTheTitleAndStartsTheTutorialAfreshFourSecondsLater) {
  StartTutorial();
  Answer("fast");
  const engine::Ref<GamePlay> first = Game();
  const engine::Ref<TutorialGameplay> overlay = Overlay();
  ASSERT_TRUE(RunUntil([&] { return overlay->tutorialTitle->activeSelf(); }, 125));
  EXPECT_EQ(overlay->tutorialTitleText->text, TutorialGameplay::kTimeUpText);
  EXPECT_FALSE(overlay->tutorialContent->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !first && Overlay() && Overlay()->tutorialContent->activeSelf(); }, 20));
  EXPECT_EQ(Overlay()->answered, 0);
  EXPECT_EQ(Game()->wordData.correct, "fast");
  for (const auto& track : TracksManager::Instance()->tracks) EXPECT_EQ(track->blocksCovered, 0);
  EXPECT_FALSE(gm->_resultScreen->gameObject()->activeInHierarchy());
}

}  // namespace
