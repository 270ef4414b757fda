/*
 * Exercises the daily challenge word board from the level list through play to the result screen,
 * mostly by sending pointer presses and drags at cell positions. Open boots the scene and
 * initializes a board, storing it and the outcome in the fixture, so a test calls it before any
 * cell, clock or offer helper. TraceWord finds a path for a word, Trace drags along it, and the
 * tests then read score, messages, logged events and stored stars. Simulated time moves through
 * Step, RunFor and RunUntil, so waits are chosen just before or after a timed change. The last
 * test needs no scene and drives the feedback components directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/console.h"
#include "engine/platform/stored_settings.h"
#include "engine/platform/vibration.h"
#include "engine/render/back_button.h"
#include "engine/services/ads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/dailychallenge/appreciation_text.h"
#include "menus/dailychallenge/correct_word_animation.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/dailychallenge/daily_challenge_option.h"
#include "menus/dailychallenge/daily_challenge_result_screen.h"
#include "menus/dailychallenge/find_words.h"
#include "menus/dailychallenge/progress_star.h"
#include "menus/dailychallenge/word_search.h"
#include "menus/play/extra_timer_pop_up.h"
#include "menus/shop/shop.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_manager.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/timer.h"
#include "race/tutorial/common_tutorial_pop_up.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "tests/menus/menus_fixture.h"

using namespace engine;
namespace ui = engine::ui;

namespace {

// Passed to Initialize, and met again as the PlayerPrefs key for the date's stars and as the
// board_date event parameter, so all these must agree on the spelling without leading zeros.
constexpr const char* kDate = "2024-3-7";
// t e s t
// a r e n
// c o d e
// l i n s
constexpr const char* kGrid = "t,e,s,t,a,r,e,n,c,o,d,e,l,i,n,s";

// The letters are comma-separated and run row by row, so the cell at column c and row r holds
// entry r * 4 + c of kGrid: column 3, row 1 is entry 7, the "n". The row and column counts are
// free, so a level can also be given a shape that the board refuses.
leveldata Level(const std::string& letters, int rows = 4, int cols = 4) {
  leveldata level;
  level.Level = std::string("7");
  level.size.rows = rows;
  level.size.col = cols;
  level.alphabets = letters;
  return level;
}

// Cells, connectedWord and enteredWords hold capitals while the tests spell words in lower case,
// so words pass through here before they are compared. Letters outside a to z stay as they are.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

class DailyChallengeBoard : public menustest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    DebugLog::LogLevel = LogLevel::All;
    // An ad thus takes about 1.2 simulated seconds, 0.2 to answer and 1 on show, which the waits
    // in the tests allow for.
    ads().settings().latency = 0.2;
    ads().settings().showSeconds = 1;
  }
  void TearDown() override {
    // FindWords keeps its word list in static state that outlives the world, so it is cleared here
    // or the next test would start with this board's words.
    FindWords::Reset();
    MainSceneTest::TearDown();
  }
  services::LocalAdsMediation& ads() {
    // The cast is unchecked: it relies on the registered ads service being the local one.
    return static_cast<services::LocalAdsMediation&>(services::Get<services::IAdsMediation>());
  }

  // Boots the main scene and opens a board as the calendar does: the level list read, the calendar
  // and home screen put away, the board made under the game canvas. `level` replaces the list.
  void Open(std::optional<leveldata> level = Level(kGrid), bool tutorialDone = true,
            const std::function<void()>& beforeInitialize = nullptr) {
    engine::ExtensionOf<AppConfig>(*world).Set("sdk_log_level", "All");  // the log lines the tests read
    Boot();
    // Without this the tutorial pop-up comes first and the countdown waits for it.
    if (tutorialDone) PlayerProfile::Instance()->DailyChallengeTutorialCompleted();
    gm->ShowDailyChallenges();
    // The replacement list has a single entry, which is why currentIndex is 0 below. With nullopt
    // the list read by ShowDailyChallenges stays, and the board takes its first level.
    if (level) gm->levelData.leveldata = {*level};
    gm->dailyChallengeScreen->gameObject()->SetActive(false);
    gm->UpdateHomeScreen(false, false, true);
    // Runs after the scene has booted, when Configurations and gm exist, but before the board is
    // made, so shortened times and changed reward tables are in place when Initialize runs.
    if (beforeInitialize) beforeInitialize();
    GameObject* go = Instantiate(app::kDailyChallengeBoardTemplate, gm->gameplayCanvas.get());
    // A failed ASSERT leaves Open but not the calling test, so the tests check opened themselves
    // before they touch the board.
    ASSERT_NE(go, nullptr);
    board = go->GetComponent<DailyChallengeGameplay>();
    board->currentIndex = 0;
    // False means that the level was refused. The board object is then gone after the steps below,
    // so the board pointer must not be used.
    opened = board->Initialize(kDate);
    Step(2);
  }

  // Column comes first, then row, with row 0 at the top. PathOf also asks for positions past the
  // edge, such as column -1, and takes null as no cell there.
  DailyChallengeOption* Cell(int column, int row) const { return board->GetOptionFromPos(column, row); }
  // Corners 0 and 2 lie diagonally opposite, so their mean is the middle whatever the pivot. The
  // result is used directly as a pointer position.
  static Vector2 Centre(const Component* c) {
    const auto corners = static_cast<ui::RectTransform*>(c->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  // Press on the first cell, drag over the others, let go on the last: as a finger or the mouse.
  void Trace(const std::vector<DailyChallengeOption*>& cells) {
    ASSERT_FALSE(cells.empty());
    ui::Pointer::Press(Centre(cells.front()));
    // Starts at 1 because the press has already taken the first cell.
    for (std::size_t i = 1; i < cells.size(); ++i) ui::Pointer::Drag(Centre(cells[i]));
    ui::Pointer::Release(Centre(cells.back()));
    Step();
  }
  // A path of neighbouring cells, none twice, that spells the word.
  std::vector<DailyChallengeOption*> PathOf(const std::string& word) const {
    // Depth-first search with backtracking. The path holds the cells matched so far, so its size
    // is also the index of the next letter wanted. For "TEST" on kGrid it starts at column 0, row
    // 0 and finds columns 1, 2 and 3 of the same row.
    std::vector<DailyChallengeOption*> path;
    std::function<bool(int, int)> from = [&](int column, int row) -> bool {
      DailyChallengeOption* cell = Cell(column, row);
      if (!cell || std::find(path.begin(), path.end(), cell) != path.end() || cell->value[0] != word[path.size()])
        return false;
      path.push_back(cell);
      if (path.size() == word.size()) return true;
      // Tries the eight neighbours, skipping the offset 0, 0, which is the cell itself. If none
      // leads to the end of the word, the cell is taken off again, so the path is back to what the
      // caller had and another branch can use the cell.
      for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr)
          if ((dc || dr) && from(column + dc, row + dr)) return true;
      path.pop_back();
      return false;
    };
    // A failed start leaves the path empty, so the next one begins at the first letter again.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        if (from(c, r)) return path;
    return {};
  }
  void TraceWord(const std::string& word) {
    const auto path = PathOf(Upper(word));
    // PathOf returns either a whole path or an empty one, so a difference in length means that the
    // word cannot be traced.
    ASSERT_EQ(path.size(), word.size()) << word << " is not on the board";
    Trace(path);
  }
  std::vector<std::string> EventWords(const std::string& name) {
    std::vector<std::string> words;
    for (const auto& e : analytics().EventsNamed(name)) words.push_back(e.name);
    return words;
  }
  // A hidden message reads as empty even if its text is still set, so comparing with "" checks
  // that nothing is on show.
  std::string Message() const {
    const ui::Text* m = board->messageText.get();
    return m->gameObject()->activeSelf() ? std::string(m->text) : "";
  }
  bool Lit(int star) const { return board->progressStarList[static_cast<std::size_t>(star)]->lit(); }
  Timer* Clock() const { return board->timer.get(); }
  ExtraTimerPopUp* Offer() const { return board->extraTimePopup.get(); }
  DailyChallengeResultScreen* Result() const { return board->endScreen.get(); }
  // Asks for activity in the hierarchy, so a result screen under a hidden parent does not count as
  // shown.
  bool ResultShown() const { return Result()->gameObject()->activeInHierarchy(); }
  ui::Button* OfferButton(const std::string& name) { return ButtonNamed(Offer()->gameObject(), name); }
  // Gives the locations in the order the events were logged. An event without a location adds
  // nothing, so the length is not a count of events.
  std::vector<std::string> Locations(const std::string& event) {
    std::vector<std::string> at;
    for (const auto& e : analytics().EventsNamed(event))
      for (const auto& p : e.parameters)
        if (p.name == "location") at.push_back(std::get<std::string>(p.value));
    return at;
  }

  // Not owned: the object belongs to the scene. RestartWorld discards it, and the pointer is good
  // again only after the next successful Open.
  DailyChallengeGameplay* board = nullptr;
  bool opened = false;
};

using Parameters = std::vector<services::AnalyticsParameter>;

TEST_F(DailyChallengeBoard, TracingLinksNeighboursAndShortensOnlyByGoingBack) {
  Open();
  ASSERT_TRUE(opened);
  ASSERT_EQ(Cell(0, 0)->value, "T");
  ASSERT_EQ(Cell(3, 3)->value, "S");
  const ui::RectTransform* line = board->line.get();

  ui::Pointer::Press(Centre(Cell(0, 0)));
  EXPECT_EQ(board->connectedWord, "T");
  EXPECT_TRUE(line->gameObject()->activeSelf());
  // The top row spells T, E, S, T, so the word has the same letter at both ends and the step back
  // below must pick the right T to remove.
  for (int column : {1, 2, 3}) ui::Pointer::Drag(Centre(Cell(column, 0)));
  EXPECT_EQ(board->connectedWord, "TEST");
  EXPECT_EQ(board->wordDisplayText->text, "TEST");
  // Back onto the S: the last T comes off, the first stays.
  ui::Pointer::Drag(Centre(Cell(2, 0)));
  EXPECT_EQ(board->connectedWord, "TES");
  EXPECT_FALSE(Cell(3, 0)->isLinked);
  EXPECT_FALSE(Cell(3, 0)->highlighted());
  EXPECT_TRUE(Cell(0, 0)->isLinked);
  // Step by step back to the start.
  ui::Pointer::Drag(Centre(Cell(1, 0)));
  ui::Pointer::Drag(Centre(Cell(0, 0)));
  EXPECT_EQ(board->connectedWord, "T");
  // Not a neighbour: nothing.
  ui::Pointer::Drag(Centre(Cell(2, 0)));
  EXPECT_EQ(board->connectedWord, "T");
  // Diagonals link; a traced cell other than the one before is blocked.
  ui::Pointer::Drag(Centre(Cell(1, 1)));
  ui::Pointer::Drag(Centre(Cell(0, 1)));
  EXPECT_EQ(board->connectedWord, "TRA");
  // The blocker lies over the traced cell and takes the pointer's hit, which is why the drag that
  // follows changes nothing.
  EXPECT_EQ(ui::Pointer::Raycast(Centre(Cell(0, 0))), Cell(0, 0)->blockerObject.get());
  ui::Pointer::Drag(Centre(Cell(0, 0)));
  EXPECT_EQ(board->connectedWord, "TRA");
  EXPECT_TRUE(Cell(0, 0)->isLinked);
  // The drag line's bar reaches from the last cell to the pointer.
  const Vector2 between = (Centre(Cell(0, 1)) + Centre(Cell(0, 2))) * 0.5f;
  ui::Pointer::Drag(between);
  // Cells are 150 apart and the pointer is halfway from the last linked cell, column 0 row 1, to
  // the one below it, hence 75.
  EXPECT_NEAR(static_cast<const ui::RectTransform*>(line->GetChild(0))->sizeDelta().x, 75, 1);

  // Letting go clears the whole trace, whatever the verdict on the word: the letters, the links,
  // the highlights and the blockers that would otherwise stop the next trace.
  ui::Pointer::Release(between);
  EXPECT_EQ(board->connectedWord, "");
  EXPECT_TRUE(board->linkedList.empty());
  EXPECT_EQ(board->currentOption.get(), nullptr);
  EXPECT_FALSE(line->gameObject()->activeSelf());
  for (auto* cell : {Cell(0, 0), Cell(1, 1), Cell(0, 1)}) {
    EXPECT_FALSE(cell->isLinked);
    EXPECT_FALSE(cell->highlighted());
    EXPECT_FALSE(cell->blockerObject->activeSelf());
  }
  // The grid: 150 apart about the container's centre.
  EXPECT_EQ(Cell(0, 0)->rectTransform->anchoredPosition(), (Vector2{-225, 225}));
  // Four cells 150 apart span 450 between the outer centres, so columns run from -225 to 225 and
  // rows from 225 down to -225.
  EXPECT_EQ(Cell(3, 3)->rectTransform->anchoredPosition(), (Vector2{225, -225}));
  EXPECT_EQ(Cell(3, 3)->x, 3);
  // The stored y counts downwards as a negative number, so row 3 is -3, while GetOptionFromPos
  // takes the row as a positive one.
  EXPECT_EQ(Cell(3, 3)->y, -3);
}

// The cases share one board and build on each other: the repeated word needs the earlier one, and
// the expected score, events and vibrations are running totals. Length is judged first, then the
// dictionary, then whether the word was already entered.
TEST_F(DailyChallengeBoard, ReleasedTracesAreJudgedInOrder) {
  Open();
  ASSERT_TRUE(opened);
  const Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
  struct Case {
    const char* what;
    std::function<void()> trace;
    const char* message;
    Color colour;
    int score;
    int wordEvents;  // "s_word_completion" so far
    int vibrations;
  };
  // The first case taps one cell pitch above the top left cell, so it is off the grid and the
  // trace ends without a letter. The repeated word logs a second event while the score stays at 1.
  const Case cases[] = {
      {"a press beside every cell",
       [&] { ui::Pointer::Tap(Centre(Cell(0, 0)) + Vector2{0, 150}); }, DailyChallengeGameplay::kTooShort, red, 0, 0, 0},
      {"two letters", [&] { Trace({Cell(0, 0), Cell(1, 0)}); }, DailyChallengeGameplay::kTooShort, red, 0, 0, 0},
      {"not a word", [&] { Trace({Cell(0, 0), Cell(1, 0), Cell(2, 0)}); }, DailyChallengeGameplay::kNotAWord, red, 0, 0, 1},
      {"a word", [&] { TraceWord("test"); }, "", white, 1, 1, 1},
      {"the same word", [&] { TraceWord("test"); }, DailyChallengeGameplay::kAlreadyAdded, white, 1, 2, 1},
      {"another word", [&] { TraceWord("nest"); }, "", white, 2, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.trace();
    EXPECT_EQ(Message(), c.message);
    if (*c.message) {
      EXPECT_EQ(board->messageText->color, c.colour);
    }
    EXPECT_EQ(board->score, c.score);
    EXPECT_EQ(static_cast<int>(analytics().EventsNamed("s_word_completion").size()), c.wordEvents);
    EXPECT_EQ(static_cast<int>(engine::ExtensionOf<Vibration>(*world).requests().size()), c.vibrations);
    // Also clears the way for the next case: an accepted word expects no message, which a leftover
    // from the case before would spoil.
    RunFor(2.1f);
    EXPECT_EQ(Message(), "") << "messages hide after 2 s";
  }
  EXPECT_EQ(board->enteredWords, (std::vector<std::string>{"TEST", "NEST"}));
  // Just the trace "TES", long enough but not a word, asked for a vibration. Short traces and the
  // repeated word did not.
  EXPECT_EQ(engine::ExtensionOf<Vibration>(*world).requests(), std::vector<int>{150});
  EXPECT_EQ(board->wordsCount->text, "02/25");
  // "NEST" is as long as "TEST", and a tie keeps the word found first.
  EXPECT_EQ(board->longestWord, "TEST");
  const auto words = analytics().EventsNamed("s_word_completion");
  ASSERT_EQ(words.size(), 3u);
  // Parameters are compared by position, so their order in the event matters here as well as their
  // values.
  EXPECT_EQ(words[0].parameters[0], (services::AnalyticsParameter{"word", "TEST"}));
  EXPECT_EQ(words[0].parameters[1].name, "time_taken");
  EXPECT_GT(std::get<double>(words[0].parameters[1].value), 170.0);
  EXPECT_EQ(words[0].parameters[2], (services::AnalyticsParameter{"gameID", gm->currentGameID}));
  EXPECT_EQ(words[0].parameters[3], (services::AnalyticsParameter{"board_date", kDate}));
}

// The board played as a player would, through the pointer, on a built-in level: every new word
// fills the bar a third of the way between two stars, the first two stars bring an interstitial
// that holds the countdown, the third ends the board as complete.
TEST_F(DailyChallengeBoard, TracedWordsEarnTheThreeStarsAndCompleteTheBoard) {
  // No replacement level: the first entry of the list read by the scene is played.
  Open(std::nullopt);
  ASSERT_TRUE(opened);
  std::array<std::string, 16> grid;
  std::string why;
  ASSERT_TRUE(dailychallenge::LevelLetters(gm->levelData.leveldata[0], grid, why)) << why;
  // Uses the board's own dictionary, so the words listed here are ones that the board accepts.
  const auto words = wordsearch::TraceableWords(grid, dailychallenge::SharedDictionary(board->dictionaryAsset));
  ASSERT_GE(words.size(), 25u);
  EXPECT_EQ(board->wordsCount->text, "00/25");
  EXPECT_EQ(board->progressStarList.size(), 3u);
  EXPECT_EQ(board->progressStarList[2]->starText->text, "25");

  const auto fill = [&] { return board->progressFill->fillAmount(); };
  // The stars stand at 4, 10 and 25 words but at even thirds of the bar, so a word moves the bar
  // by less as the gaps between stars grow.
  for (int n = 1; n <= 25; ++n) {
    SCOPED_TRACE(words[static_cast<std::size_t>(n - 1)]);
    TraceWord(words[static_cast<std::size_t>(n - 1)]);
    // Stops at the first word that does not count. Otherwise the checks at 4 and 10 words would
    // fail later for a reason that is harder to see.
    ASSERT_EQ(board->score, n);
    if (n == 1) {
      RunFor(1.05f);
      EXPECT_NE(engine::FindObjectOfType<CorrectWordAnimation>(), nullptr) << "a star flies to the first star";
    }
    if (n == 4 || n == 10) {
      // The interstitial holds the countdown until it has been answered.
      EXPECT_TRUE(RunUntil([&] { return Clock()->timerRunning; }, 10));
      // The bar moves to its new value over time, so it is read after a wait.
      RunFor(1.4f);
      EXPECT_NEAR(fill(), n == 4 ? 1.f / 3 : 2.f / 3, 1e-4);
      EXPECT_EQ(board->starCount, n == 4 ? 1 : 2);
      EXPECT_TRUE(Lit(n == 4 ? 0 : 1));
      EXPECT_FALSE(Lit(2));
    }
  }
  RunFor(1.4f);
  EXPECT_NEAR(fill(), 1.f, 1e-4);
  EXPECT_EQ(board->starCount, 3);
  EXPECT_TRUE(Lit(2));
  EXPECT_TRUE(ResultShown());
  EXPECT_TRUE(Result()->levelComplete);
  EXPECT_EQ(Result()->shownStars(), 3);
  EXPECT_EQ(Result()->wordCompletedText->text, "25/25");
  EXPECT_FALSE(Clock()->timerRunning);
  // The date is the key and the star count the value. The default of -1 tells a date never stored
  // from one stored with no stars.
  EXPECT_EQ(PlayerPrefs::GetInt(kDate, -1), 3);
  // Two entries, for the first and second star. With the built-in rewards the third star asks for
  // no interstitial.
  EXPECT_EQ(Locations("fs_opportunity"), (std::vector<std::string>{"DC_Gameplay", "DC_Gameplay"}));
  // The word_count is 25 in each of the four events, the early ones included, so it carries the
  // board's target and not the words found so far.
  const Parameters expected = {{"word_count", 25}, {"gameID", gm->currentGameID}, {"board_date", kDate}};
  for (const char* event : {"board_25pct_complete", "board_50pct_complete", "board_75pct_complete", "board_100pct_complete"}) {
    const auto logged = analytics().EventsNamed(event);
    ASSERT_EQ(logged.size(), 1u) << event;
    EXPECT_EQ(logged[0].parameters, expected) << event;
  }
  // The board takes no more traces.
  TraceWord(words[25]);
  EXPECT_EQ(board->score, 25);
}

// Ways for the player to respond to the offer of more time. Coins and Ad extend the board; the
// others lead to the result screen.
enum class Answer { Coins, CoinsShort, Ad, AdFails, Declined, Escape, Lapsed };
struct TimeUpCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters and digits, as
  // GoogleTest requires.
  const char* name;
  Answer answer;
};

class DailyChallengeTimeUp : public DailyChallengeBoard, public ::testing::WithParamInterface<TimeUpCase> {};

TEST_P(DailyChallengeTimeUp, OffersOneExtension) {
  // No ad can be filled from here on, so the rewarded video asked for later fails.
  if (GetParam().answer == Answer::AdFails) ads().settings().fill = 0;
  // Short times in seconds: the board runs out after 3, and the bonus of 2 shows up both in the
  // offer's text and on the clock after an extension.
  Open(Level(kGrid), true, [] {
    Configurations::Instance()->DailyChallengeTime = 3;
    Configurations::Instance()->DailyChallengeBonusTime = 2;
  });
  ASSERT_TRUE(opened);
  TraceWord("test");
  RunFor(3.1f);
  ASSERT_TRUE(Offer()->gameObject()->activeSelf());
  EXPECT_TRUE(Offer()->timerRunning);
  EXPECT_EQ(Offer()->MessageText->text, "Get extra 2s?");
  EXPECT_EQ(Offer()->buyBtnText->text, "200");
  EXPECT_EQ(PlayerPrefs::GetInt(kDate, -1), 0) << "a time-up stores the date's stars";
  CurrencyManager* wallet = CurrencyManager::Instance();
  // The extension costs 200, so 500 coins leave 300 and 150 are too few.
  wallet->SetCoins(GetParam().answer == Answer::CoinsShort ? 150 : 500);

  bool extended = false;
  switch (GetParam().answer) {
    case Answer::Coins:
      ASSERT_TRUE(OfferButton("Buy")->Click());
      EXPECT_EQ(wallet->coins, 300);
      extended = true;
      break;
    case Answer::CoinsShort: {
      ASSERT_TRUE(OfferButton("Buy")->Click());
      EXPECT_TRUE(gm->shop->gameObject()->activeSelf());
      EXPECT_TRUE(gm->shop->fromDailyChallenge);
      EXPECT_FALSE(gm->shop->wallet->activeSelf());
      // Remembered to show that the offer's countdown stands still behind the shop: 3 seconds pass
      // and it has not moved.
      const float left = Offer()->destroyTimer;
      RunFor(3);
      EXPECT_FLOAT_EQ(Offer()->destroyTimer, left) << "the offer waits while the player is in the shop";
      gm->shop->OnCloseBtnClicked();
      // With the shop closed the countdown goes on, and this wait outlasts what is left of it, so
      // the offer lapses without touching the 150 coins.
      RunFor(10.5f);
      EXPECT_EQ(wallet->coins, 150);
      break;
    }
    case Answer::Ad:
      // The ad plays longer than the offer's countdown: the offer waits for its answer.
      ads().settings().showSeconds = ExtraTimerPopUp::kOfferSeconds + 2;
      ASSERT_TRUE(OfferButton("WatchAd")->Click());
      // The offer closes when the ad has been answered. The result screen must stay away, since
      // the board plays on.
      ASSERT_TRUE(RunUntil([&] { return !Offer()->gameObject()->activeSelf(); }, 20));
      EXPECT_FALSE(ResultShown());
      extended = true;
      break;
    case Answer::AdFails:
      ASSERT_TRUE(OfferButton("WatchAd")->Click());
      ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, 30));
      break;
    case Answer::Declined:
      ASSERT_TRUE(OfferButton("Close")->Click());
      break;
    case Answer::Escape:
      ASSERT_TRUE(render::PressBack(*world));
      break;
    case Answer::Lapsed:
      // Looks half a second before the offer ends and then a tenth of a second after it, so both
      // an early and a missing end would be noticed.
      RunFor(ExtraTimerPopUp::kOfferSeconds - 0.5f);
      EXPECT_FALSE(ResultShown());
      RunFor(0.6f);
      break;
  }
  Step();
  const auto purchases = analytics().EventsNamed("life_purchased");
  if (extended) {
    EXPECT_FALSE(Offer()->gameObject()->activeSelf());
    EXPECT_TRUE(Clock()->timerRunning);
    // The clock had reached its end, so what it shows now is the bonus alone. The tolerance covers
    // the time run since the answer.
    EXPECT_NEAR(Clock()->getTime(), 2, 0.1);
    ASSERT_EQ(purchases.size(), 1u);
    // The cost is the number of coins for a purchase but the text "RewardedVideo" for an ad, so
    // the parameter's type differs between the two.
    const services::AnalyticsParameter cost =
        GetParam().answer == Answer::Coins ? services::AnalyticsParameter{"cost", 200}
                                           : services::AnalyticsParameter{"cost", "RewardedVideo"};
    EXPECT_EQ(purchases[0].parameters,
              (Parameters{{"mode", "search"}, {"gameID", gm->currentGameID}, cost}));
    // A word found in the bonus time counts towards the same board, which is why the result below
    // reads 2 instead of 1.
    TraceWord("nest");
    // The second time-up goes straight to the result.
    RunFor(2.2f);
    EXPECT_FALSE(Offer()->gameObject()->activeSelf());
  } else {
    EXPECT_TRUE(purchases.empty());
  }
  EXPECT_TRUE(ResultShown());
  EXPECT_FALSE(Result()->levelComplete);
  EXPECT_EQ(Result()->titleText->text, "Time's Up !");
  EXPECT_EQ(Result()->wordCompletedText->text, (extended ? "2/" : "1/") + std::to_string(board->totalWordCountForWin));
  EXPECT_FALSE(Offer()->gameObject()->activeSelf());
  EXPECT_FALSE(Clock()->timerRunning);
}

INSTANTIATE_TEST_SUITE_P(Answers, DailyChallengeTimeUp,
                         ::testing::Values(TimeUpCase{"Coins", Answer::Coins}, TimeUpCase{"CoinsShort", Answer::CoinsShort},
                                           TimeUpCase{"Ad", Answer::Ad}, TimeUpCase{"AdFails", Answer::AdFails},
                                           TimeUpCase{"Declined", Answer::Declined}, TimeUpCase{"Escape", Answer::Escape},
                                           TimeUpCase{"Lapsed", Answer::Lapsed}),
                         [](const auto& param) { return std::string(param.param.name); });

// After its end nothing restarts the board's countdown: not the third star's interstitial
// answering on the result screen, not a hint, an unpause or the shop, and no later time-up.
TEST_F(DailyChallengeBoard, EndsOnce) {
  // The end is a function that reads the board through the fixture when it is called, so it acts
  // on the board of its own case although the table is built before any board is opened.
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"won",
       [&] {
         // The reward table set below puts the stars at 1, 2 and 3 words, so these three words win
         // the board.
         for (const char* w : {"test", "set", "nest"}) TraceWord(w);
       }},
      {"time up", [&] {
         RunFor(3.1f);
         ASSERT_TRUE(OfferButton("Close")->Click());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    Open(Level(kGrid), true, [this] {
      Configurations::Instance()->DailyChallengeTime = 3;
      // The text beside each word count says whether that star brings an interstitial. Here it is
      // the third, so an ad is still under way when the board has ended.
      gm->dcGameRewards = {{{1, "false"}, {2, "false"}, {3, "true"}}};
    });
    ASSERT_TRUE(opened);
    c.end();
    ASSERT_TRUE(ResultShown());
    RunFor(3);  // an interstitial asked for by the third star answers meanwhile
    EXPECT_FALSE(Clock()->timerRunning);
    // Calls the board's own entry points directly, since these are the routes by which the
    // countdown could start again or a second offer could open.
    board->startTimer();
    board->UnPauseGame();
    board->InterstitialComp();
    board->ContinueTimer();
    board->HintPowerUp();
    board->TimeUp();
    board->OnExtraTimeBought();
    Step();
    EXPECT_FALSE(Clock()->timerRunning);
    EXPECT_FALSE(Offer()->gameObject()->activeSelf());
    EXPECT_TRUE(analytics().EventsNamed("powerup_used").empty());
    EXPECT_TRUE(analytics().EventsNamed("life_purchased").empty());
  }
}

TEST_F(DailyChallengeBoard, HintRevealsTheNextUnfoundWordCellByCellAndNothingOnceAllAreFound) {
  Open();
  ASSERT_TRUE(opened);
  // With the cooldown off, the second tap further down can be turned away just for want of words.
  Configurations::Instance()->PowerUpCooldown = false;
  PowerUpsManager::Instance()->UpdateCount("hintPower", 2);
  PowerUpButton* hint = board->powerUps->hintPower.get();
  hint->Normalize(false);
  // Read back instead of assumed to be 2, so the checks depend on the change alone.
  const int owned = hint->powerInfo->currentCount;
  // Asked for before the tap. The choice depends on the entered words, so the hint is expected to
  // pick the same word.
  const std::string word = FindWords::GetWordFromCorrectWordList(board->enteredWords);
  const std::vector<std::string> cells = FindWords::GetWordPositions(word);
  ASSERT_GE(cells.size(), 3u);
  // A position is text with the row digit at index 1 and the column digit at index 4, while Cell
  // wants the column first. Row 0 and column 3 give Cell(3, 0). One digit is enough for a board of
  // four by four.
  const auto cellAt = [&](const std::string& at) { return Cell(at[4] - '0', at[1] - '0'); };

  ui::Pointer::Tap(Centre(hint));
  EXPECT_EQ(hint->powerInfo->currentCount, owned - 1);
  const auto used = analytics().EventsNamed("powerup_used");
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0].parameters,
            (Parameters{{"mode", "search"}, {"name", "hint"}, {"gameID", gm->currentGameID}, {"word", word}}));
  // The first cell lights half a second after the tap: still dark at 0.45 s, lit at 0.55 s, with
  // the second one yet to come.
  RunFor(0.45f);
  EXPECT_FALSE(cellAt(cells[0])->highlighted());
  RunFor(0.1f);
  EXPECT_TRUE(cellAt(cells[0])->highlighted());
  EXPECT_FALSE(cellAt(cells[1])->highlighted());
  // Allows half a second for each cell. A word of four has 2 s more, 2.55 s in all since the tap.
  RunFor(0.5f * static_cast<float>(cells.size()));
  for (const std::string& at : cells) EXPECT_TRUE(cellAt(at)->highlighted()) << at;
  // Not entered yet: the same word again.
  EXPECT_EQ(FindWords::GetWordFromCorrectWordList(board->enteredWords), word);

  // Every listed word found: the hint spends nothing.
  for (const std::string& w : FindWords::correctWordList) board->enteredWords.push_back(Upper(w));
  EXPECT_FALSE(board->HintAvailable());
  ui::Pointer::Tap(Centre(hint));
  EXPECT_EQ(hint->powerInfo->currentCount, owned - 1);
  EXPECT_EQ(analytics().EventsNamed("powerup_used").size(), 1u);
}

TEST_F(DailyChallengeBoard, ALevelThatIsNotAFourByFourGridOfLettersIsRefused) {
  struct Case {
    const char* name;
    leveldata level;
  };
  // Each level breaks one rule and keeps the others: the size, the number of letters, one letter
  // to a cell, and letters alone.
  const Case cases[] = {
      {"3 x 3", Level("a,b,c,d,e,f,g,h,i", 3, 3)},
      {"15 letters", Level("t,e,s,t,a,r,e,n,c,o,d,e,l,i,n")},
      {"two letters in a cell", Level("th,e,s,t,a,r,e,n,c,o,d,e,l,i,n,s")},
      {"a digit", Level("t,e,s,t,a,r,e,n,c,o,d,e,l,i,n,5")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    ConsoleCapture console;
    Open(c.level);
    EXPECT_FALSE(opened);
    EXPECT_EQ(engine::FindObjectOfType<DailyChallengeGameplay>(true), nullptr);
    // Open had put the home screen away, so the refusal must bring it back or the player would be
    // left with nothing on screen.
    EXPECT_TRUE(Home()->activeSelf());
    EXPECT_EQ(Toast(), DailyChallengeGameplay::kNotOpenedMessage);
    EXPECT_TRUE(console.Contains("Daily challenge not opened"));
  }
}

TEST_F(DailyChallengeBoard, ALevelListThatDoesNotReadIsLoggedAndTheLastOneKept) {
  engine::ExtensionOf<AppConfig>(*world).Set("sdk_log_level", "All");
  Boot();
  gm->ShowDailyChallenges();
  // A copy, because ShowDailyChallenges reads into the same member again.
  const LevelDataInfo read = gm->levelData;
  ASSERT_EQ(read.leveldata.size(), 31u);
  // Three kinds of failure: well-formed JSON with the wrong content, JSON that breaks off, and a
  // text one byte over the size limit.
  for (const std::string& text : {std::string(R"({"leveldata": [{"Level": 1}]})"), std::string("{"),
                                  std::string(dailychallenge::kMaxLevelTextBytes + 1, ' ')}) {
    ConsoleCapture console;
    gm->dailyChallengeData = text;
    gm->ShowDailyChallenges();
    EXPECT_EQ(gm->levelData, read);
    EXPECT_TRUE(console.Contains("Exception in Parsing : "));
  }
}

TEST_F(DailyChallengeBoard, TheFirstBoardShowsTheTutorialBeforeTheCountdown) {
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "closed by Escape" : "paged through");
    RestartWorld();
    PlayerPrefs::DeleteAll();  // a first board again
    Open(Level(kGrid), false);
    ASSERT_TRUE(opened);
    auto* tutorial = engine::FindObjectOfType<CommonTutorialPopUp>();
    ASSERT_NE(tutorial, nullptr);
    RunFor(2);
    EXPECT_FALSE(Clock()->timerRunning);
    if (byEscape) {
      ASSERT_TRUE(render::PressBack(*world));
    } else {
      // Three pages, and the Next on the last one closes the tutorial.
      for (int page = 0; page < 3; ++page) ASSERT_TRUE(ButtonNamed(tutorial->gameObject(), "Next")->Click());
    }
    // Both ways of closing record the tutorial as done and start the countdown at once.
    EXPECT_TRUE(PlayerProfile::Instance()->dailyChallengeTutorialCompleted);
    EXPECT_TRUE(Clock()->timerRunning);
    // The pop-up itself may take a moment to go, so its absence is checked a second later.
    RunFor(1);
    EXPECT_EQ(engine::FindObjectOfType<CommonTutorialPopUp>(), nullptr);
  }
}

TEST_F(DailyChallengeBoard, RewardTablesOfTheWrongShapeFallBackToTheBuiltInOnes) {
  engine::ExtensionOf<AppConfig>(*world).Set("sdk_log_level", "All");
  Boot();
  // Copies of the tables in use after booting. A rejected remote text must leave all three equal
  // to these, not just the table it was meant for.
  const DCGameRewards stars = gm->dcGameRewards;
  const DCGameCoins coins = gm->dcGameRewardCoins;
  const DCCalendarRewards months = gm->dcCalendarRewards;
  Configurations* c = Configurations::Instance();
  struct Case {
    // Points at the setting itself, so the loop can put in the bad text and restore the old one.
    // Each case then has a single bad table.
    std::string* remote;
    const char* text;
  };
  // The first table has two stars instead of three, the second does not rise from 10 to 4, and the
  // calendar repeats the target 30.
  const Case cases[] = {
      {&c->dailyChallengeRewards, R"({"rewards":[{"no":4},{"no":10}]})"},
      {&c->dailyChallengeRewards, R"({"rewards":[{"no":10},{"no":4},{"no":25}]})"},
      {&c->dailyChallengeCoinRewards, R"({"rewards":[10,40,100]})"},
      {&c->dailyChallengeCalendarRewards, R"({"rewards":[{"target":30,"coin":1},{"target":30,"coin":2},{"target":70,"coin":3}]})"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const std::string before = *k.remote;
    *k.remote = k.text;
    ConsoleCapture console;
    gm->LoadDCRewards();
    EXPECT_EQ(gm->dcGameRewards, stars);
    EXPECT_EQ(gm->dcGameRewardCoins, coins);
    EXPECT_EQ(gm->dcCalendarRewards, months);
    EXPECT_TRUE(console.Contains("the built-in one is used"));
    *k.remote = before;
  }
}

// The feedback components on a canvas of their own.
class BoardFeedback : public testsupport::WorldTest {};

TEST_F(BoardFeedback, APraiseShownAgainStartsAfreshAndStarsFlyOneByOne) {
  // No scene is booted here, so the templates have to be registered before they can be
  // instantiated.
  app::RegisterContent(*world);
  GameObject* canvas = engine::NewGameObject<ui::RectTransform>("Canvas");
  canvas->AddComponent<ui::Canvas>();
  GameObject* go = Instantiate(app::kDailyChallengeBoardTemplate, canvas->transform());
  // The board serves just as the holder of the praise component; Initialize is not called, so no
  // level or countdown is involved.
  AppreciationText* praise = go->GetComponent<DailyChallengeGameplay>()->appreciation.get();
  auto* group = praise->textRect->gameObject()->GetComponent<ui::CanvasGroup>();
  praise->gameObject()->SetActive(true);
  praise->SetUI(true);
  RunFor(1.3f);  // fading
  EXPECT_LT(group->alpha(), 1);
  praise->gameObject()->SetActive(true);
  praise->SetUI(true);
  // The second show must undo the fade of the first, or the praise would appear half transparent.
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_EQ(praise->textRect->localScale(), (Vector3{1.5f, 0, 1}));
  // Never the last child: that is the negative text.
  EXPECT_FALSE(praise->textRect->GetChild(2)->gameObject()->activeSelf());
  // Now 1.7 s after the first show and 0.4 s after the second. An end still pending from the first
  // would have hidden the praise by this point.
  RunFor(0.4f);  // past the first show's end
  EXPECT_TRUE(praise->gameObject()->activeSelf());
  RunFor(1.2f);
  EXPECT_FALSE(praise->gameObject()->activeSelf());

  GameObject* fly = Instantiate(app::kDailyChallengeStarFlyTemplate, canvas->transform());
  auto* effect = fly->GetComponent<CorrectWordAnimation>();
  ASSERT_EQ(effect->starList.size(), 4u);
  effect->StartAnim({500, 900, 0}, 0.5f);
  // The last star leaves at 0.4 s and flies for 0.5 s, with 0.05 s to spare. On arrival the stars
  // have shrunk to nothing.
  RunFor(0.4f + 0.5f + 0.05f);
  for (auto& star : effect->starList) EXPECT_NEAR(star->localScale().x, 0, 1e-3);
  RunFor(0.4f);  // 1 s after the fourth star left, at 0.4 s
  EXPECT_NE(engine::FindObjectOfType<CorrectWordAnimation>(), nullptr);
  // The effect is due to go at 1.4 s. It was still there at 1.35 s and must be gone at 1.45 s.
  RunFor(0.1f);
  EXPECT_EQ(engine::FindObjectOfType<CorrectWordAnimation>(), nullptr);
}

}  // namespace
