// The letter board's parts on their own: the tile grid, the wrong letters due, the answer row,
// the word-progress bar and the particle-effect pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "engine/platform/stored_settings.h"
#include "engine/ui/graphic.h"
#include "race/board/blank_space_container.h"
#include "race/board/option.h"
#include "race/board/options_container.h"
#include "race/board/options_grid_layout.h"
#include "race/board/progress_bar_ui.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/world/ps_manager.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakeRect;
using Fit = OptionsGridLayout::FitType;

namespace {

// ---------------------------------------------------------------- tile grid

class GridTest : public testsupport::WorldTest {
 protected:
  // The base SetUp runs first so that there is a world to make the canvas and board in. The
  // board's size of 1000 by 500 is the base of the cell sizes and positions the grid tests expect,
  // so changing it means working those numbers out again.
  void SetUp() override {
    WorldTest::SetUp();
    board = MakeRect(*world, "Board", MakeCanvas(*world), {}, {1000, 500});
    grid = board->gameObject()->AddComponent<OptionsGridLayout>();
  }
  // Makes n tiles as children of the board, named and returned in the order they are made. With
  // anchors and pivot at {0, 0}, a tile's anchored position is the distance from the board's
  // lower-left corner to its own lower-left corner, and this is what Cell() reads back.
  std::vector<Option*> Tiles(int n) {
    std::vector<Option*> out;
    for (int i = 0; i < n; ++i) {
      auto* rt = MakeRect(*world, "Tile" + std::to_string(i), board, {}, {150, 150});
      rt->SetAnchors({0, 0}, {0, 0});
      rt->SetPivot({0, 0});
      out.push_back(rt->gameObject()->AddComponent<Option>());
    }
    return out;
  }
  static Vector2 Cell(const Option* t) { return static_cast<ui::RectTransform*>(t->transform())->anchoredPosition(); }

  ui::RectTransform* board = nullptr;
  OptionsGridLayout* grid = nullptr;
};

// All 16 tiles exist throughout and just the first n are active, so the expected counts also show
// that inactive tiles take no place in the grid.
TEST_F(GridTest, RowsAndColumnsFollowTheTileCountByFitType) {
  struct Expect {
    int rows, columns;
  };
  // Tiles 1 to 16: Uniform, Width, Height.
  auto expected = [](int n, Fit fit) -> Expect {
    // The table equals one rule: the longer side is the square root of n rounded up, the other is
    // n divided by that side, rounded up. For 5 tiles that is 3 and 2, for 10 it is 4 and 3, for 7
    // it is 3 and 3. Uniform and Width give the longer side to the columns, Height to the rows.
    if (n == 1) return {1, 1};
    if (n == 2) return fit == Fit::Height ? Expect{2, 1} : Expect{1, 2};
    if (n <= 4) return {2, 2};
    if (n <= 6) return fit == Fit::Height ? Expect{3, 2} : Expect{2, 3};
    if (n <= 9) return {3, 3};
    if (n <= 12) return fit == Fit::Height ? Expect{4, 3} : Expect{3, 4};
    return {4, 4};
  };
  std::vector<Option*> tiles = Tiles(16);
  for (Fit fit : {Fit::Uniform, Fit::Width, Fit::Height})
    for (int n = 1; n <= 16; ++n) {
      for (int i = 0; i < 16; ++i) tiles[static_cast<std::size_t>(i)]->gameObject()->SetActive(i < n);
      grid->fitType = fit;
      grid->UpdateGridLayout(true, false);
      const Expect e = expected(n, fit);
      EXPECT_EQ(grid->rows, e.rows) << n << " tiles, fit " << static_cast<int>(fit);
      EXPECT_EQ(grid->columns, e.columns) << n << " tiles, fit " << static_cast<int>(fit);
      // An automatic fit leaves both flags set, while the fixed counts tested further down leave
      // both clear and keep the given cell size.
      EXPECT_TRUE(grid->fitX && grid->fitY);
    }
}

TEST_F(GridTest, CellsFollowTheRectSpacingPaddingAndAlignment) {
  struct Case {
    ui::TextAnchor anchor;
    OptionsGridLayout::Alignment alignment;
    Vector2 cell, first, fifth;  // cell size, tiles 0 and 4
  };
  const float w = 1000.f / 3 - 40.f / 3 - 10.f / 3 - 10;  // (1000 - 2 x 20 - 10 - 30) / 3
  // The height follows the same way as the width: (500 - 10 - 5 - 15) / 2 = 235. With six tiles in
  // two lines of three, tile 4 is the middle one of the second line. From the upper left it lies
  // one cell and one gap right of tile 0, at 10 + w + 20, and 235 + 10 lower, at 245 - 245 = 0.
  // With LowerRight the tiles run from the right edge leftwards and from the bottom up, so tile 4
  // is left of tile 0 and above it.
  const Case cases[] = {
      {ui::TextAnchor::UpperLeft, OptionsGridLayout::Alignment::Horizontal, {w, 235}, {10, 245}, {30 + w, 0}},
      {ui::TextAnchor::MiddleCenter, OptionsGridLayout::Alignment::Horizontal, {w, 235}, {25, 255}, {45 + w, 10}},
      {ui::TextAnchor::LowerRight, OptionsGridLayout::Alignment::Horizontal, {w, 235}, {990 - w, 20}, {970 - 2 * w, 265}},
      // Vertical lines fill columns first and take the two candidate sizes crosswise.
      {ui::TextAnchor::UpperLeft, OptionsGridLayout::Alignment::Vertical, {235, w}, {10, 2 * w + 30}, {10, 0}},
  };
  std::vector<Option*> tiles = Tiles(6);
  for (const Case& c : cases) {
    grid->padding = {10, 30, 5, 15};
    grid->spacing = {20, 10};
    grid->childAlignment = c.anchor;
    grid->alignment = c.alignment;
    grid->UpdateGridLayout(true, false);
    SCOPED_TRACE(static_cast<int>(c.anchor));
    EXPECT_NEAR(grid->cellSize.x, c.cell.x, 1e-3);
    EXPECT_NEAR(grid->cellSize.y, c.cell.y, 1e-3);
    if (c.alignment == OptionsGridLayout::Alignment::Vertical) continue;  // the rows stay those of the rect
    EXPECT_NEAR(Cell(tiles[0]).x, c.first.x, 1e-3);
    EXPECT_NEAR(Cell(tiles[0]).y, c.first.y, 1e-3);
    EXPECT_NEAR(Cell(tiles[4]).x, c.fifth.x, 1e-3);
    EXPECT_NEAR(Cell(tiles[4]).y, c.fifth.y, 1e-3);
    // The home position is the cell's world position.
    EXPECT_EQ(tiles[4]->originalPosition, tiles[4]->transform()->position());
  }
}

TEST_F(GridTest, APartialLastLineIsNudgedAndAnimatingTilesAreLeftOut) {
  grid->NudgeLastItemsOver = true;
  // Padding on the left alone leaves (1000 - 10) / 3 = 330 for each of the three columns, so a
  // tile in the first column is at x = 10.
  grid->padding = {10, 0, 0, 0};
  std::vector<Option*> tiles = Tiles(9);
  grid->UpdateGridLayout(true, false);
  EXPECT_EQ(Cell(tiles[6]).x, 10.f);  // 9 tiles: three full lines
  const Vector2 kept = Cell(tiles[2]);
  // Tiles 2 and 5 drop out of the count, so the later tiles close up: the lines become 0, 1, 3
  // then 4, 6, 7 then 8. Seven tiles still need three rows.
  tiles[2]->IsAnimating = true;
  tiles[5]->IsAnimating = true;
  grid->UpdateGridLayout(true, false);
  EXPECT_EQ(grid->rows, 3);
  EXPECT_EQ(Cell(tiles[2]), kept);  // left where its animation has it
  // 7 laid out: 3, 3 and 1; the single tile of the last line moves by half a cell.
  EXPECT_NEAR(Cell(tiles[8]).x, (grid->cellSize.x + 10) / 2 + 10, 1e-3);
  // Tile 7 now ends the second line, at 10 + 2 x 330 = 670. That line is full, so it isn't nudged,
  // while tile 8 alone on the third goes from 10 to 10 + (330 + 10) / 2 = 180.
  EXPECT_NEAR(Cell(tiles[7]).x, 10 + 20 * 0 + 2 * grid->cellSize.x, 1e-3);

  // A tile that had the bull's-eye records its cell once without moving.
  tiles[0]->bullsEyeUsed = true;
  // A position that no cell of this grid has, so the checks below can tell a tile that was left
  // alone from one that was put back in its cell.
  static_cast<ui::RectTransform*>(tiles[0]->transform())->SetAnchoredPosition({-5, -5});
  grid->UpdateGridLayout(true, true);
  EXPECT_EQ(Cell(tiles[0]), Vector2(-5, -5));
  EXPECT_FALSE(tiles[0]->bullsEyeUsed);
  // The home position is now that of the cell while the tile itself is still at {-5, -5}, so the
  // two must differ. The flag is cleared by the same call, so the exception holds for one layout
  // only.
  EXPECT_FALSE(tiles[0]->originalPosition == tiles[0]->transform()->position());
}

TEST_F(GridTest, FixedCountsKeepTheCellAndACountOfZeroIsOne) {
  std::vector<Option*> tiles = Tiles(10);
  grid->cellSize = {90, 80};
  grid->fitType = Fit::FixedColumns;
  // Ten tiles in four columns need 10 / 4 rounded up, which is 3 rows.
  grid->columns = 4;
  grid->UpdateGridLayout(true, false);
  EXPECT_EQ(grid->rows, 3);
  EXPECT_EQ(grid->cellSize, Vector2(90, 80));
  EXPECT_FALSE(grid->fitX || grid->fitY);

  grid->fitType = Fit::FixedRows;
  // A row count of 0 is raised to 1 before the columns are derived from it, as dividing the tiles
  // by 0 rows would have no result. One row then has to take all 10 tiles.
  grid->rows = 0;
  grid->UpdateGridLayout(true, false);
  EXPECT_EQ(grid->rows, 1);
  EXPECT_EQ(grid->columns, 10);
  grid->fitType = Fit::FixedBoth;
  grid->rows = grid->columns = 0;
  grid->UpdateGridLayout(true, false);
  EXPECT_EQ(grid->rows, 1);
  EXPECT_EQ(grid->columns, 1);

  // Padding wider than the rectangle: the width stays what it was.
  grid->fitType = Fit::Uniform;
  // 600 + 600 is more than the board's 1000, so no width is left to share out and the 90 set above
  // stays. The height has no padding and is still fitted, which takes it past its old 80. Each
  // axis is decided without the other.
  grid->padding = {600, 600, 0, 0};
  grid->UpdateGridLayout(true, false);
  EXPECT_EQ(grid->cellSize.x, 90.f);
  EXPECT_GT(grid->cellSize.y, 80.f);
}

// ---------------------------------------------------------------- wrong letters due

class WrongLettersTest : public testsupport::WorldTest {};

// In multiplayer the count is the configured WrongAlphabet, in single player it is the wc of the
// last step whose lc the played count has reached, and in any other mode it is 0. Either count is
// cut to the number of candidates: 5 wanted with 3 candidates gives 3, and step 5 wanting 3 with 2
// candidates gives 2.
TEST_F(WrongLettersTest, PerModeAndProgressionStep) {
  struct Case {
    GameMode mode;
    int wrongAlphabet;
    std::string progression;
    int played, candidates, expected;
  };
  const std::string steps = R"({"wrongcount":[{"lc":0,"wc":1},{"lc":5,"wc":3}]})";
  const Case cases[] = {
      {GameMode::multiplayer, 2, steps, 0, 3, 2},
      {GameMode::multiplayer, 5, steps, 0, 3, 3},
      {GameMode::singleplayer, 1, steps, 0, 5, 1},
      {GameMode::singleplayer, 1, steps, 4, 5, 1},
      {GameMode::singleplayer, 1, steps, 5, 5, 3},
      {GameMode::singleplayer, 1, steps, 5, 2, 2},
      // Unreadable: the built-in progression (1 from 5 words, 2 from 15, ...).
      {GameMode::singleplayer, 1, "{oops", 4, 5, 0},
      {GameMode::singleplayer, 1, "{oops", 15, 5, 2},
      {GameMode::None, 3, steps, 9, 5, 0},
  };
  auto* board = world->CreateObject("Board")->AddComponent<OptionsContainer>();
  auto* session = world->CreateObject("Game")->AddComponent<GamePlay>();
  // GetWrongWordCount takes the game mode from this session, so the link has to be there before
  // the first case runs.
  board->gameplayUI = session;
  DebugLog::LogLevel = LogLevel::Debug;
  for (const Case& c : cases) {
    session->gameMode = c.mode;
    Configurations::Instance()->WrongAlphabet = c.wrongAlphabet;
    Configurations::Instance()->SPWrongCount = c.progression;
    PlayerPrefs::SetInt("SPLevelPlayed", c.played);
    // Made anew for each case and before the call, so a parse message is counted for the case that
    // caused it and not for a later one.
    ConsoleCapture log;
    EXPECT_EQ(board->GetWrongWordCount(c.candidates), c.expected) << c.progression << " at " << c.played;
    // The message is expected exactly where the unreadable text is used, which is in single
    // player. The call still returns a count then, taken from the built-in progression.
    EXPECT_EQ(log.Contains("Exception in Parsing : "), c.progression != steps && c.mode == GameMode::singleplayer);
  }
}

// ---------------------------------------------------------------- answer row

class AnswerRowTest : public testsupport::WorldTest {
 protected:
  // GamePlay sits on the controller's own object and is linked to a PowerUpsUI, because the row's
  // imprint checks switch the hint there and HintEnabled() reads it through the same links. The
  // test word has three letters, so two imprints leave one blank open.
  void SetUp() override {
    WorldTest::SetUp();
    app::RegisterBoardTemplates(*world);
    auto* rowRect = MakeRect(*world, "Row", MakeCanvas(*world), {}, {1000, 140});
    row = rowRect->gameObject()->AddComponent<BlankSpaceContainer>();
    controller = world->CreateObject("Game")->AddComponent<GamePlayController>();
    auto* game = controller->gameObject()->AddComponent<GamePlay>();
    controller->gameplay = game;
    game->powerUps = world->CreateObject("PowerUps")->AddComponent<PowerUpsUI>();
    word.correct = "pen";
  }
  // k counts from 0 and must be below the length of the word shown. The blanks are there only
  // after the rebuild wait, so a test lets that time pass before it calls this.
  BlankSpace* Blank(int k) { return row->blanks[static_cast<std::size_t>(k)].get(); }
  bool HintEnabled() { return controller->gameplay->powerUps->hintEnabled; }

  BlankSpaceContainer* row = nullptr;
  GamePlayController* controller = nullptr;
  WordData word;
};

TEST_F(AnswerRowTest, BlanksComeTogetherAfterTheWaitAndImprintsStay) {
  WordData six;
  six.correct = "garden";
  row->UpdateUI(six);
  EXPECT_EQ(row->NumberOfBlankSpace(), 0);
  EXPECT_EQ(row->GetNextBlankSpace(), nullptr);  // nothing to hand out while it is being rebuilt
  // The count goes from 0 to 6 in one go: the wait ends at the first blank seen, and the next line
  // already finds all six.
  EXPECT_NEAR(SecondsUntil([&] { return row->NumberOfBlankSpace() > 0; }), 0.15f, 0.02f);
  EXPECT_EQ(row->NumberOfBlankSpace(), 6);
  row->UpdateUI(word);
  row->UpdateUI(word);  // a rebuild on a rebuild makes one row
  RunFor(0.3f);
  ASSERT_EQ(row->NumberOfBlankSpace(), 3);
  // Counting in the whole world, not just in the row's list, also finds blanks of "garden" or of
  // the first of the two rebuilds that were dropped from the list but left in the scene.
  EXPECT_EQ(world->FindObjectsOfType<BlankSpace>().size(), 3u);

  // A wrong PET imprints P and E; the cursor goes back and a new tile lands over the imprint.
  EXPECT_EQ(row->GetNextBlankSpace(), Blank(0));
  EXPECT_EQ(row->GetNextBlankSpace(), Blank(1));
  row->CreateImprints({0, 1}, word);
  // With false the cursor returns to 0 and the imprints stay, so the next tile is again given
  // blank 0 although that one carries a letter. With true, further down, the imprints go as well
  // and the dashed outlines return.
  row->ClearAll(false);
  EXPECT_EQ(row->spaceBuffer, 0);
  EXPECT_EQ(Blank(0)->imprint(), "P");
  EXPECT_EQ(Blank(1)->imprint(), "E");
  EXPECT_TRUE(Blank(1)->imprintBG->activeSelf());
  EXPECT_FALSE(Blank(1)->dashedBG->activeSelf());
  EXPECT_FALSE(Blank(2)->IsImprinted);
  EXPECT_EQ(row->GetNextBlankSpace(), Blank(0));
  WordData other;
  other.correct = "xyz";
  row->CreateImprints(1, other);  // imprinted already: its letter stays
  EXPECT_EQ(Blank(1)->imprint(), "E");
  // The letter comes back as the word spells it, in lower case, while the imprint on the blank is
  // shown in upper case. The first blank without an imprint is the third, hence "n".
  EXPECT_EQ(row->GetNextImprintLetter(word), "n");
  EXPECT_TRUE(HintEnabled());

  row->ClearAll(true);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(Blank(k)->IsImprinted);
    EXPECT_TRUE(Blank(k)->dashedBG->activeSelf());
    EXPECT_FALSE(Blank(k)->imprintBG->activeSelf());
  }
}

TEST_F(AnswerRowTest, AFlyingImprintComesFromTheTileAndTheLastOneGreysTheHint) {
  row->UpdateUI(word);
  RunFor(0.2f);
  row->CreateImprints({0, 1}, word);
  // The tile's first child marks the point the imprint flies from. It has to exist before
  // SetNextImprint is called, as the test compares the imprint's start with child 0 of this
  // rectangle.
  auto* tile = MakeRect(*world, "Tile", row->transform()->parent(), {-300, -400}, {150, 150});
  MakeRect(*world, "Centre", tile, {}, {10, 10});
  Step();
  // Read before SetNextImprint, because that call moves the imprint's background onto the tile.
  // Afterwards its resting place could no longer be read from it.
  const Vector3 end = Blank(2)->imprintBG->transform()->position();
  const Vector3 from = tile->GetChild(0)->position();
  row->SetNextImprint(word, tile);
  EXPECT_EQ(Blank(2)->imprint(), "N");
  EXPECT_FALSE(HintEnabled());  // at the moment the last blank is imprinted
  EXPECT_EQ(Blank(2)->imprintBG->transform()->position(), from);
  EXPECT_TRUE(Blank(2)->trailPS->activeSelf());
  EXPECT_TRUE(Blank(2)->dashedBG->activeSelf());  // until the imprint has landed
  // Long enough for the flight to end, and short enough that the trail's 0.5 s after landing are
  // not over. The 0.55 s that follow pass that limit even if the landing came at the very end of
  // the 0.3 s.
  RunFor(0.3f);
  EXPECT_NEAR(Vector3::Distance(Blank(2)->imprintBG->transform()->position(), end), 0, 0.01f);
  EXPECT_NEAR(Blank(2)->imprintCanvasGroup->alpha(), 0.5f, 0.01f);
  EXPECT_FALSE(Blank(2)->dashedBG->activeSelf());
  EXPECT_TRUE(Blank(2)->trailPS->activeSelf());  // off 0.5 s after landing
  RunFor(0.55f);
  EXPECT_FALSE(Blank(2)->trailPS->activeSelf());
  // With each blank imprinted there is no next letter, which is told by an empty string.
  EXPECT_EQ(row->GetNextImprintLetter(word), "");
  row->SetNextImprint(word, tile);  // nothing left: only the check again
  EXPECT_EQ(Blank(2)->imprint(), "N");
}

// ---------------------------------------------------------------- progress bar

class ProgressBarTest : public testsupport::WorldTest {
 protected:
  // The bar is 800 wide, so star positions are fractions of 800. The fill image is on the bar's
  // own object and the stars are made below the same object, which is why the image count in the
  // tests is one more than the number of stars.
  void SetUp() override {
    WorldTest::SetUp();
    app::RegisterBoardTemplates(*world);
    auto* rect = MakeRect(*world, "Bar", MakeCanvas(*world), {}, {800, 60});
    bar = rect->gameObject()->AddComponent<ProgressBarUI>();
    bar->fillImage = rect->gameObject()->AddComponent<ui::Image>();
    bar->starsContainer = rect;
    bar->normalStar = "n";
    bar->answeredStar = "a";
    bar->lastScale = 1.5f;
  }
  std::string Sprite(int i) { return bar->starImages[static_cast<std::size_t>(i)]->sprite; }
  float X(int i) {
    return static_cast<ui::RectTransform*>(bar->starImages[static_cast<std::size_t>(i)]->transform())->anchoredPosition().x;
  }
  ProgressBarUI* bar = nullptr;
};

TEST_F(ProgressBarTest, EachAnswerFillsToItsStar) {
  struct Case {
    int questions;
    bool offset;
    std::vector<float> stars, fills;  // star positions, the fill after each answer
  };
  // Without an offset the first star is at the very start and 5 questions leave 4 gaps of 800 / 4
  // = 200. With the offset there are 5 gaps of 800 / 5 = 160 and the first star stands one gap in.
  // Either way the last star is at 800.
  const Case cases[] = {
      {5, false, {0, 200, 400, 600, 800}, {0, 0.25f, 0.5f, 0.75f, 1}},
      {5, true, {160, 320, 480, 640, 800}, {0, 0.2f, 0.4f, 0.6f, 0.8f}},
      {1, false, {0}, {1}},  // no step to divide by: a star at the start, the fill to the end
      {0, false, {}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.questions) + (c.offset ? " with offset" : ""));
    bar->SetUI(c.questions, c.offset);
    Step();  // stars of an earlier build are gone
    EXPECT_EQ(bar->gameObject()->GetComponentsInChildren<ui::Image>().size(), 1 + c.stars.size());
    EXPECT_EQ(bar->fill(), 0.f);
    for (std::size_t i = 0; i < c.stars.size(); ++i) EXPECT_NEAR(X(static_cast<int>(i)), c.stars[i], 1e-3);
    for (std::size_t k = 0; k < c.fills.size(); ++k) {
      bar->NextQuestion(false, 0.5f, false);
      EXPECT_NEAR(bar->fill(), c.fills[k], 1e-5);
      if (k < c.stars.size()) {
        EXPECT_EQ(Sprite(static_cast<int>(k)), "a");
      }
    }
  }
  // Without last-star sprites the last star shows the normal ones, at its own scale.
  bar->SetUI(2, false);
  // The empty last-star names fall back to normalStar and, after an answer, to answeredStar. The
  // scale doesn't depend on them: lastScale applies to the last star in both cases.
  EXPECT_EQ(Sprite(1), "n");
  EXPECT_EQ(bar->starImages[1]->transform()->localScale().x, 1.5f);
  bar->lastNormalStar = "ln";
  bar->lastAnsweredStar = "la";
  bar->SetUI(2, false);
  EXPECT_EQ(Sprite(1), "ln");
  bar->NextQuestion(false, 0, false);
  bar->NextQuestion(false, 0, false);
  EXPECT_EQ(Sprite(1), "la");
  bar->NextQuestion(false, 0, false);  // past the last star: nothing to mark
  EXPECT_EQ(bar->fill(), 1.f);
}

TEST_F(ProgressBarTest, GradualFillsAndTheRebuildAfterADelay) {
  bar->SetUI(5, false);
  bar->NextQuestion(false, 0, false);
  bar->NextQuestion(false, 0, false);  // 0.25
  // A build starts at question -1, so the two answers above led to question 1 and a fill of 1/4.
  // The routine marks the star of the current question when it is done, so the test moves on to 2
  // by hand before starting it.
  bar->currentQuestion = 2;
  bar->StartRoutine(bar->FillBarRoutineLerp(0.5f, 1));
  // The rate is in fill per second: from 0.25 to 0.5 at 1 per second takes 0.25 s.
  EXPECT_NEAR(SecondsUntil([&] { return bar->fill() >= 0.5f; }), 0.25f, 0.03f);
  Step();
  EXPECT_EQ(bar->fill(), 0.5f);
  EXPECT_EQ(Sprite(2), "a");

  bar->StartRoutine(bar->FillBarRoutineLerp(0.75f, 0));  // no rate: straight to the value, never stuck
  Step();
  EXPECT_EQ(bar->fill(), 0.75f);

  bar->currentQuestion = 2;
  // The question number goes from 2 to 3 at once, but the rebuild waits for the 0.5 s given. At
  // 0.45 s the old bar is still there, at 0.55 s it has been replaced.
  bar->NextQuestion(true, 0.5f, true);
  RunFor(0.45f);
  EXPECT_EQ(bar->currentQuestion, 3);
  RunFor(0.1f);
  EXPECT_EQ(bar->currentQuestion, -1);  // built again
  EXPECT_EQ(bar->fill(), 0.f);
}

// ---------------------------------------------------------------- particle-effect pool

class ParticlePoolTest : public testsupport::WorldTest {
 protected:
  // Burst ends by itself after 0.5 s, which the reuse test relies on. Loud carries its own sound,
  // and its clip is registered before it is looked up by name.
  void SetUp() override {
    WorldTest::SetUp();
    world->RegisterTemplate("Burst", [](World& w) {
      GameObject* go = w.CreateObject("Burst");
      go->AddComponent<ParticleSystem>()->duration = 0.5f;
      return go;
    });
    world->RegisterTemplate("Loud", [](World& w) {
      GameObject* go = w.CreateObject("Loud");
      go->AddComponent<ParticleSystem>();
      w.Extension<AudioClips>().Register({"pop", 1});
      go->AddComponent<AudioSource>()->clip = w.Extension<AudioClips>().Get("pop");
      return go;
    });
  }
  // The object is inactive while it is put together, because the pool makes its instances when it
  // becomes active. Were it active from the start, it would do so without a container and without
  // the list of effects.
  PSManager* Pool(std::vector<PSManager::PSInfo> infos) {
    GameObject* go = world->CreateObject("Effects");
    go->SetActive(false);
    auto* pool = go->AddComponent<PSManager>();
    pool->particlesContainer = world->CreateObject("Container", go->transform())->transform();
    pool->particlesInfo = std::move(infos);
    go->SetActive(true);
    return pool;
  }
  // Returns the pool's own list and not a copy, so its size shows instances added later. An
  // unknown name throws from at().
  static std::vector<Ref<ParticleSystem>>& List(PSManager* pool, const std::string& name) {
    return pool->particlesDictionary.at(name).psList;
  }
};

TEST_F(ParticlePoolTest, InstancesAreReadyReusedAndAddedWhenAllPlay) {
  DebugLog::LogLevel = LogLevel::All;
  // In place before the pool is built, since the warning about the repeated name is given during
  // the build.
  ConsoleCapture log;
  PSManager* pool = Pool({{"burst", "Burst", 1, {}}, {"loud", "Loud", 2, {}}, {"burst", "Loud", 3, {}}});
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "second effect named \"burst\""));
  ASSERT_EQ(List(pool, "burst").size(), 1u);  // the first entry of the name
  ASSERT_EQ(List(pool, "loud").size(), 2u);
  // One burst and two louds. The second entry named "burst" adds none of its 3 instances.
  EXPECT_EQ(pool->particlesContainer->childCount(), 3);
  ParticleSystem* first = List(pool, "burst")[0].get();
  EXPECT_FALSE(first->isPlaying());  // ready, not playing

  pool->PlayParticle("burst", {1, 2, 3});
  // The only burst instance is busy with the first call, so a second is made and the first keeps
  // its place. An unknown name, as below, neither makes an instance nor fails.
  pool->PlayParticle("burst", {4, 5, 6});  // the same frame: one more
  ASSERT_EQ(List(pool, "burst").size(), 2u);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(first->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(List(pool, "burst")[1]->transform()->position(), Vector3(4, 5, 6));
  pool->PlayParticle("nothing", {});
  EXPECT_EQ(pool->particlesContainer->childCount(), 4);

  RunFor(0.6f);  // finished: used again
  // The count is compared with its value just before the call, so it doesn't matter how often the
  // instance was started earlier.
  const int plays = first->playCount();
  pool->PlayParticle("burst", {7, 8, 9});
  EXPECT_EQ(List(pool, "burst").size(), 2u);
  EXPECT_EQ(first->playCount(), plays + 1);
  EXPECT_EQ(first->transform()->position(), Vector3(7, 8, 9));

  pool->PlayParticle("loud", {});  // its own sound plays with it
  EXPECT_TRUE(List(pool, "loud")[0]->GetComponent<AudioSource>()->isPlaying());

  // Made active again: a fresh pool, the old instances gone.
  pool->gameObject()->SetActive(false);
  pool->gameObject()->SetActive(true);
  Step();
  // Back to 3 from 4: the added burst is gone too. The frame before this lets the destroyed
  // instances leave the container, otherwise they would still be counted.
  EXPECT_EQ(pool->particlesContainer->childCount(), 3);
}

}  // namespace
