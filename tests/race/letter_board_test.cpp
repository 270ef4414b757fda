// The letter board in a game on the real main scene: tiles tapped on screen fill the answer row,
// and the board's shuffle, bull's-eye, hint and clearing after an answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/particle_system.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "race/board/blank_space_container.h"
#include "race/board/options_grid_layout.h"
#include "race/powerups/power_ups_ui.h"
#include "race/world/ps_manager.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"
#include "shell/core/configurations.h"
#include "tests/race/play_fixture.h"

using namespace engine;

namespace {

// The alphabets go into the JSON text as they are, so they may hold no quote or backslash. They
// belong to the first word alone: "dog" keeps its one wrong letter q whatever a test passes in.
std::string Race(const std::string& alphabets) {
  return R"({"level":3,"lives":3,"global_level_time":120,"word_list":[)"
         R"({"context":"A pet","correct":"cat","alphabets":")" +
         alphabets + R"("},{"context":"Barks","correct":"dog","alphabets":"q"}]})";
}

// The helpers go through Game() on each call, so they follow the current session. The tile
// pointers they return are plain ones: a test that runs past a tile's end holds it in a Ref, which
// reads as false once the tile is gone.
class LetterBoardTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Boot();
    // Caps the wrong letters of a question at two: "x,y,z" adds only x and y to "cat", which makes
    // "catxy" and five tiles.
    Configurations::Instance()->WrongAlphabet = 2;
  }
  OptionsContainer* Board() { return Game()->options.get(); }
  BlankSpaceContainer* Row() { return Game()->blankSpace.get(); }
  BlankSpace* Blank(int k) { return Row()->blanks[static_cast<std::size_t>(k)].get(); }
  // A snapshot in the board's present order. Tiles that leave later stay in the returned list, and
  // a later reordering does not show in it.
  std::vector<Option*> Tiles() {
    std::vector<Option*> out;
    for (auto& t : Board()->options) out.push_back(t.get());
    return out;
  }
  std::string Letters() {
    std::string s;
    for (Option* t : Tiles()) s += t->letter;
    return s;
  }
  static Vector3 Pos(const Option* t) { return t->transform()->position(); }
  // Aims at where the tile is on screen at this moment, so a placed tile is tapped in the row and
  // a free one on the board.
  void Tap(Option* tile) { ui::Pointer::Tap(ScreenCentre(tile->gameObject())); }
};

TEST_F(LetterBoardTest, ARaceIsAnsweredByTappingTilesAndTheRowFillsAndClears) {
  GamePlay* game = StartRace(Race("x,y,z"));
  ASSERT_NE(game, nullptr);
  // The word comes first, then the wrong letters that the cap lets in.
  EXPECT_EQ(game->wordData.letterAvailable, "catxy");
  WaitForBoard();
  ASSERT_EQ(Row()->NumberOfBlankSpace(), 3);
  // Five tiles in a 2 x 3 grid, each in its own cell on the board, at home.
  std::vector<Option*> tiles = Tiles();
  ASSERT_EQ(tiles.size(), 5u);
  // The tiles need not stand in the order of letterAvailable, so the letters are compared sorted.
  std::string sorted = Letters();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, "ACTXY");
  EXPECT_EQ(Board()->optionsGrid->rows, 2);
  EXPECT_EQ(Board()->optionsGrid->columns, 3);
  for (Option* t : tiles) {
    EXPECT_NEAR(Vector3::Distance(Pos(t), t->originalPosition), 0, 0.01f);
    for (Option* u : tiles)
      if (u != t) {
        EXPECT_GT(Vector3::Distance(Pos(t), Pos(u)), 100);
      }
  }

  Type("ca");
  RunFor(0.3f);
  EXPECT_EQ(game->answer, "CA");
  // selectedOptions runs in the order of the taps, so index k is the tile over blank k.
  Option* c = Board()->selectedOptions[0].get();
  Option* a = Board()->selectedOptions[1].get();
  EXPECT_NEAR(Vector3::Distance(Pos(c), Blank(0)->fillPosition->position()), 0, 0.01f);
  EXPECT_NEAR(Vector3::Distance(Pos(a), Blank(1)->fillPosition->position()), 0, 0.01f);
  // A tile shrinks to three quarters in the row and has its full size again at home.
  EXPECT_NEAR(c->transform()->localScale().x, 0.75f, 1e-3);
  EXPECT_EQ(Row()->spaceBuffer, 2);
  // A tap on the first placed tile takes both back home.
  Tap(c);
  // The answer and the buffer empty at the tap itself, while the tiles still need a moment to
  // travel. The letter after the tapped one goes too, since the row can keep no gap.
  EXPECT_EQ(game->answer, "");
  EXPECT_EQ(Row()->spaceBuffer, 0);
  RunFor(0.3f);
  EXPECT_NEAR(Vector3::Distance(Pos(c), c->originalPosition), 0, 0.01f);
  EXPECT_NEAR(Vector3::Distance(Pos(a), a->originalPosition), 0, 0.01f);
  EXPECT_EQ(c->transform()->localScale().x, 1.f);

  // The answer: the tiles jump, then fly one after another onto the player's next blocks.
  Type("cat");
  // Taken before the answer is accepted: by then the tiles are on their way out, and the Ref later
  // tells whether this one is gone.
  const Ref<Option> last = Board()->selectedOptions[2];
  ASSERT_TRUE(RunUntil([&] { return game->correctAnswers == 1; }, 0.5f));
  // The three answer tiles leave the board's list at once, though they are still on screen: 5 - 3
  // = 2 wrong letters remain.
  EXPECT_EQ(Board()->numberOfOptions(), 2);
  EXPECT_EQ(Board()->currentIndex, 3);
  EXPECT_TRUE(last->IsAnimating);
  EXPECT_EQ(last->BGImage->sprite.get(), "tile_green");
  const BlocksGenerator* blocks = TracksManager::Instance()->GetPlayerTrack()->blocksGenerator.get();
  // The third letter's block lies three block lengths past the start position.
  const Vector3 target = blocks->BlocksStartPosition() + Vector3{3 * blocks->SingleBlockLength(), 0, 0};
  // The third tile flies after 0.075 x 3 + 0.25 + 0.4 s, for 1 s, to where the race camera shows
  // the block when it leaves (the camera follows the runner).
  RunFor(0.875f);
  ASSERT_TRUE(Controller() && Controller()->gameCam);
  const Vector3 screen = Controller()->gameCam->WorldToScreenPoint(target);
  // Stops 0.03 s before the flight ends, while the tile still exists to be measured. The tolerance
  // of 25 covers the way that is left.
  RunFor(0.97f);
  ASSERT_TRUE(last);
  EXPECT_NEAR(Pos(last.get()).x, screen.x, 25);
  EXPECT_NEAR(Pos(last.get()).y, screen.y, 25);
  // Now 1.07 s after take-off, past the 1 s flight, so the tile has been destroyed.
  RunFor(0.1f);
  EXPECT_FALSE(last);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(Blank(k)->IsImprinted);
  // The next word's row and board.
  ASSERT_TRUE(RunUntil([&] { return game->wordData.correct == "dog" && Row()->NumberOfBlankSpace() == 3; }, 2));
  Answer("dog");
  EXPECT_EQ(game->correctAnswers, 2);
}

TEST_F(LetterBoardTest, AWrongAnswerSendsTheTilesHomeAndLeavesItsRightLettersImprinted) {
  GamePlay* game = StartRace(Race("x"));
  Type("cxa");  // c is right at 0
  // The answer emptying by itself is the sign that the full row was judged wrong; a right one
  // would raise correctAnswers.
  ASSERT_TRUE(RunUntil([&] { return game->answer.empty(); }, 0.5f));
  EXPECT_EQ(Blank(0)->imprint(), "C");
  EXPECT_FALSE(Blank(1)->IsImprinted);
  // The letter a is in "cat" but belongs at 1, so placing it at 2 earns no imprint: only letter
  // and place together count.
  EXPECT_FALSE(Blank(2)->IsImprinted);
  EXPECT_TRUE(Board()->selectedOptions.empty());
  RunFor(0.3f);
  for (Option* t : Tiles()) {
    EXPECT_NEAR(Vector3::Distance(Pos(t), t->originalPosition), 0, 0.01f);
    EXPECT_EQ(t->BGImage->sprite.get(), "tile");
  }
  // The next try lands over the imprint.
  Type("c");
  RunFor(0.3f);
  EXPECT_NEAR(Vector3::Distance(Pos(Board()->selectedOptions[0].get()), Blank(0)->fillPosition->position()), 0, 0.01f);
}

// The refresh leaves the tiles themselves alive, so the same pointer serves for both taps: the
// first falls within the rebuild and is dropped, the second comes 0.2 s later and counts.
TEST_F(LetterBoardTest, ATileTappedWhileTheRowIsRebuiltIsIgnored) {
  GamePlay* game = StartRace(Race("x"));
  WaitForBoard();
  game->OnRefreshButtonClick();
  Option* c = Board()->GetOption("c");
  Tap(c);
  EXPECT_EQ(game->answer, "");
  EXPECT_TRUE(Board()->selectedOptions.empty());
  RunFor(0.2f);
  Tap(c);
  EXPECT_EQ(game->answer, "C");
  RunFor(0.3f);
  EXPECT_NEAR(Vector3::Distance(Pos(c), Blank(0)->fillPosition->position()), 0, 0.01f);
}

TEST_F(LetterBoardTest, ShuffleMovesLettersAmongTheFreeTilesOnly) {
  GamePlay* game = StartRace(Race("x,y"));
  Type("c");
  RunFor(0.3f);
  Option* placed = Board()->selectedOptions[0].get();
  const Vector3 placedAt = Pos(placed);
  std::vector<Option*> free;
  std::vector<Vector3> at;
  std::string before;
  for (Option* t : Tiles())
    if (t != placed) {
      free.push_back(t);
      at.push_back(Pos(t));
      before += t->letter;
    }
  std::string shuffled;
  // A shuffle may happen to give the old order, so up to 19 seeds are tried until the letters
  // differ. The empty check makes the first round run.
  for (std::uint32_t seed = 1; seed < 20 && (shuffled.empty() || shuffled == before); ++seed) {
    engine::RandomOf(*world).Seed(seed);
    game->ShuffleBoard();
    shuffled.clear();
    for (Option* t : free) shuffled += t->letter;
  }
  EXPECT_NE(shuffled, before);
  // This form of is_permutation reads as many letters from the second string as the first has.
  // Both have one per free tile, here four.
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), before.begin()));
  EXPECT_EQ(placed->letter, "C");
  EXPECT_EQ(Pos(placed), placedAt);
  EXPECT_EQ(Tiles().front(), placed);  // the free tiles go to the back in their order
  for (std::size_t i = 0; i < free.size(); ++i) {
    // Exact equality, with no tween running: the letters change places while the tiles stand
    // still.
    EXPECT_EQ(Pos(free[i]), at[i]);
    EXPECT_FALSE(tween::IsTweening(free[i]->transform()));
  }
  EXPECT_EQ(game->answer, "C");

  // A tile on its way out keeps its letter.
  Board()->HighlightAllRightChar(game->wordData);
  // The shuffle has moved the letters about, so the two leaving tiles are found by their animation
  // and not by a remembered pointer. No time runs from here to the end, so the pointers in free
  // stay valid.
  std::vector<Option*> leaving;
  for (Option* t : free)
    if (t->IsAnimating) leaving.push_back(t);
  ASSERT_EQ(leaving.size(), 2u);
  const std::string leavingLetters = leaving[0]->letter + leaving[1]->letter;
  game->ShuffleBoard();
  EXPECT_EQ(leaving[0]->letter + leaving[1]->letter, leavingLetters);
}

// "cat" with x and a makes five tiles. Only x is wrong, so four stay and the grid goes from 2 x 3
// to 2 x 2.
TEST_F(LetterBoardTest, TheBullsEyeLinesTheWrongLettersUpAndRelaysTheRest) {
  GamePlay* game = StartRace(Race("x,a"));  // "a" is in the word: it stays
  WaitForBoard();
  // Fetched before the bull's-eye, because GetOption no longer finds a tile that is leaving.
  Option* x = Board()->GetOption("x");
  Board()->HighlightAllRightChar(game->wordData);
  EXPECT_TRUE(x->IsAnimating);
  EXPECT_EQ(Board()->numberOfOptions(), 4);
  EXPECT_EQ(Board()->GetOption("x"), nullptr);
  const Vector3 P = Board()->bullsEyeEndTransform->position();
  RunFor(0.3f);
  EXPECT_NEAR(Vector3::Distance(Pos(x), P), 0, 0.01f);  // one tile: on the point itself
  EXPECT_EQ(x->BGImage->sprite.get(), "tile_red");
  EXPECT_EQ(Board()->optionsGrid->rows, 2);
  EXPECT_EQ(Board()->optionsGrid->columns, 2);
  for (Option* t : Tiles()) EXPECT_NEAR(Vector3::Distance(Pos(t), t->originalPosition), 0, 0.01f);
  // The burst appears at the centre of the tile's first child, which must be read while the tile
  // still exists.
  const Vector3 centre = x->transform()->GetChild(0)->position();
  const Ref<Option> gone = x;
  RunFor(0.5f);
  EXPECT_FALSE(gone);
  const auto& burst = PSManager::Existing()->particlesDictionary.at(Option::kBullsEyeEffect).psList;
  // The list may hold empty entries and effects that are not running, so the one that plays is
  // searched for.
  auto playing = std::find_if(burst.begin(), burst.end(), [](const auto& ps) { return ps && ps->isPlaying(); });
  ASSERT_NE(playing, burst.end());
  EXPECT_EQ((*playing)->transform()->position(), Vector3(centre.x, centre.y, 1));
}

TEST_F(LetterBoardTest, TwoRemovedTilesLineUpAroundThePoint) {
  GamePlay* game = StartRace(Race("x,y"));
  WaitForBoard();
  Option* x = Board()->GetOption("x");
  Option* y = Board()->GetOption("y");
  // The line follows the board's order, which differs from the order of the alphabets. It is read
  // before the bull's-eye takes both tiles off the list.
  const bool xFirst = std::find(Board()->options.begin(), Board()->options.end(), Ref<Option>(x)) <
                      std::find(Board()->options.begin(), Board()->options.end(), Ref<Option>(y));
  Board()->HighlightAllRightChar(game->wordData);
  RunFor(0.3f);
  const Vector3 P = Board()->bullsEyeEndTransform->position();
  const float s = Board()->bullsEyeSpacing;
  // Two tiles share the spacing around the point: with a spacing of 100 they would stand at -50
  // and +50.
  EXPECT_NEAR(Pos(xFirst ? x : y).x, P.x - s / 2, 0.01f);
  EXPECT_NEAR(Pos(xFirst ? y : x).x, P.x + s / 2, 0.01f);
}

TEST_F(LetterBoardTest, TheHintImprintsTheRightStartAndTheNextLetter) {
  Configurations::Instance()->GoButton = true;  // a full row waits
  GamePlay* game = StartRace(Race("x"));
  // The first two letters are right and the third is wrong, so the hint keeps "CA", sends x home
  // and shows T at 2.
  Type("cax");
  RunFor(0.3f);
  Option* x = Board()->selectedOptions[2].get();
  Board()->HintImplement(game->wordData);
  EXPECT_EQ(Blank(0)->imprint(), "C");
  EXPECT_EQ(Blank(1)->imprint(), "A");
  EXPECT_EQ(game->answer, "CA");  // the session was told (2, 1)
  EXPECT_EQ(Row()->spaceBuffer, 2);
  EXPECT_EQ(Board()->selectedOptions.size(), 2u);
  EXPECT_EQ(Blank(2)->imprint(), "T");  // flying in from the free t
  // Checked before any time runs: the imprint starts at the tile that lends its letter, not at its
  // blank.
  EXPECT_EQ(Blank(2)->imprintBG->transform()->position(), Board()->GetOption("t")->transform()->GetChild(0)->position());
  // All three blanks now have an imprint, so there is nothing left to hint at.
  EXPECT_FALSE(game->powerUps->hintEnabled);
  RunFor(0.3f);
  EXPECT_NEAR(Vector3::Distance(Pos(x), x->originalPosition), 0, 0.01f);
  Board()->HintImplement(game->wordData);  // every blank has its imprint: nothing more
  EXPECT_EQ(game->answer, "CA");
}

// The right start is empty here, so the next letter is the first one. Two blanks stay open, which
// keeps the hint enabled.
TEST_F(LetterBoardTest, AHintOnAnEmptyRowImprintsTheFirstBlank) {
  GamePlay* game = StartRace(Race("x"));
  WaitForBoard();
  Board()->HintImplement(game->wordData);
  EXPECT_EQ(Blank(0)->imprint(), "C");
  EXPECT_FALSE(Blank(1)->IsImprinted);
  EXPECT_TRUE(game->powerUps->hintEnabled);
  EXPECT_EQ(Board()->numberOfOptions(), 4);  // the source tile stays on the board
}

TEST_F(LetterBoardTest, EndlessTilesJumpAndVanishWithoutFlying) {
  WordData w;
  w.correct = "ant";
  w.level = 1;
  GamePlay* game = StartEndless({w, w});
  Type("ant");
  // Copied as Refs before the answer is accepted, so the tiles can be followed until they vanish.
  std::vector<Ref<Option>> placed(Board()->selectedOptions.begin(), Board()->selectedOptions.end());
  ASSERT_TRUE(RunUntil([&] { return game->correctAnswers == 1; }, 0.5f));
  auto* rt = static_cast<ui::RectTransform*>(placed[1]->transform());
  const float y0 = rt->anchoredPosition().y;
  const float x0 = rt->anchoredPosition().x;
  // The middle tile starts one step of 0.075 s after the answer and is at the top of its jump, 100
  // up, 0.175 s later.
  RunFor(0.075f + 0.175f);
  EXPECT_NEAR(rt->anchoredPosition().y, y0 + 100, 3);
  RunFor(0.2f);
  EXPECT_NEAR(rt->anchoredPosition().y, y0, 3);
  EXPECT_NEAR(rt->anchoredPosition().x, x0, 0.5f);  // no flight
  // Gone 2 x 0.075 + 0.75 s after the answer.
  RunFor(0.9f - 0.45f - 0.05f);
  // 0.85 s after the answer, just before the end at 0.9 s; the next check comes at 0.95 s.
  EXPECT_TRUE(placed[2]);
  RunFor(0.1f);
  for (auto& t : placed) EXPECT_FALSE(t);
}

// Elsewhere the order of the tiles is left open; here it must match letterAvailable letter by
// letter.
TEST_F(LetterBoardTest, TheTutorialsFirstQuestionKeepsItsOrder) {
  gm->LoadGame(gm->tutorialData, "", true);
  gm->UpdateHomeScreen(false, false, true);
  ASSERT_TRUE(RunUntil([&] { return Game() && !Game()->wordData.correct.empty(); }, 12));
  EXPECT_EQ(Letters(), letters::ToUpper(Game()->wordData.letterAvailable));
  // There is at least one letter more than the answer needs.
  EXPECT_GT(Game()->wordData.letterAvailable.size(), Game()->wordData.correct.size());
}

TEST_F(LetterBoardTest, ATilesTrailGoesOffOnceAndComesBackOn) {
  StartRace(Race("x"));
  WaitForBoard();
  Option* t = Board()->GetOption("t");
  t->ToggleTrailEffect(true);
  t->ToggleTrailEffect(false);
  RunFor(0.3f);
  // The handle is kept to show that a second request joins the waiting switch-off and does not
  // start another.
  const RoutineHandle pending = t->trailDisableRoutine;
  t->ToggleTrailEffect(false);  // one switch-off
  EXPECT_EQ(t->trailDisableRoutine, pending);
  // 0.55 s after the first request the trail is off, although the second one is only 0.25 s old.
  RunFor(0.25f);
  EXPECT_FALSE(t->trailPS->activeSelf());
  t->ToggleTrailEffect(true);
  t->ToggleTrailEffect(false);
  RunFor(0.3f);
  t->ToggleTrailEffect(true);  // cancels the switch-off
  // 0.8 s after the request, well past the time at which the trail went off above, so a switch-off
  // that was still alive would show.
  RunFor(0.5f);
  EXPECT_TRUE(t->trailPS->activeSelf());
  EXPECT_FALSE(t->trailDisableRoutine);
}

}  // namespace
