/*
 * Checks the plain data behind a game: levels and words read from JSON and written back, the table
 * that sets how many wrong letters a question gets, and the numbers and names of the game modes.
 * The reader fills absent keys with defaults, skips unknown ones and turns down a value of the
 * wrong type with the path to it. The table is parsed the same way and then queried with a
 * counter. No test needs a running game or anything left by another test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/json.h"
#include "race/data/game_mode.h"
#include "race/data/level_data.h"
#include "race/data/wrong_char_info.h"

namespace json = engine::json;

namespace {

TEST(LevelData, EmptyObjectGivesTheDefaults) {
  const auto level = json::Parse<LevelData>("{}");
  EXPECT_EQ(level.level, 0);
  EXPECT_EQ(level.lives, -1);  // -1: the remote lives count applies
  EXPECT_EQ(level.global_level_time, 0.f);
  EXPECT_TRUE(level.word_list.empty());

  const auto word = json::Parse<WordData>("{}");
  // Comparing with a fresh WordData covers every field that its equality looks at; the lines below
  // pin the defaults themselves.
  EXPECT_EQ(word, WordData{});
  EXPECT_EQ(word.level, 0);
  EXPECT_EQ(word.step_time, -1.f);
  EXPECT_EQ(word.letterAvailable, "");
}

// The keys "match" and "hint" belong to no field and are skipped without an error.
TEST(LevelData, ReadsARaceLevelByItsOwnKeys) {
  const auto level = json::Parse<LevelData>(R"({
    "level": 12, "lives": 0, "global_level_time": 1.5, "match": "ignored",
    "word_list": [
      {"context": "A <b>___</b> purrs", "correct": " cat ", "alphabets": "x,y,z", "level": 3,
       "step_time": 2, "letterAvailable": "stale", "hint": "ignored"},
      {"context": "Man's best friend", "correct": "dog", "alphabets": ""},
      {"correct": "çiçek"}
    ]
  })");
  EXPECT_EQ(level.level, 12);
  EXPECT_EQ(level.lives, 0);  // no lives at all, not the remote count
  EXPECT_EQ(level.global_level_time, 1.5f);
  ASSERT_EQ(level.word_list.size(), 3u);
  const auto& first = level.word_list[0];
  EXPECT_EQ(first.context, "A <b>___</b> purrs");
  EXPECT_EQ(first.correct, " cat ");  // trimming is the session's, at game start
  EXPECT_EQ(first.alphabets, "x,y,z");
  EXPECT_EQ(first.level, 3);
  // A whole number in the text is accepted for a float field; the reverse, 2.5 for a whole number,
  // is an error.
  EXPECT_EQ(first.step_time, 2.f);
  EXPECT_EQ(first.letterAvailable, "stale");  // carried; the board rewrites it
  EXPECT_EQ(level.word_list[1].correct, "dog");
  // An empty and an absent "alphabets" both mean no wrong letters.
  EXPECT_EQ(level.word_list[1].alphabets, "");
  EXPECT_EQ(level.word_list[2].alphabets, "");
  // Letters beyond ASCII come through unchanged.
  EXPECT_EQ(level.word_list[2].correct, "çiçek");
  EXPECT_EQ(level.word_list[2].step_time, -1.f);

  EXPECT_EQ(json::Parse<LevelData>(R"({"global_level_time": 1})").global_level_time, 1.f);
}

// The path counts from 0, so a fault in the second word is reported as word_list[1]. The messages
// are compared in full, so any change of wording shows here.
TEST(LevelData, AFaultyQuestionFailsTheLevelAndNamesIt) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"word_list": [{"correct": "a"}, {"correct": "b", "level": "2"}]})",
       "word_list[1].level: expected a whole number, got a string"},
      {R"({"word_list": [{"correct": 5}]})", "word_list[0].correct: expected a string, got a number (5)"},
      {R"({"word_list": {"correct": "a"}})", "word_list: expected a list, got an object"},
      {R"({"lives": 2.5})", "lives: expected a whole number, got 2.5"},
      {R"({"level": 4294967296})", "level: 4294967296 is out of range for a 32-bit integer"},
      {R"({"global_level_time": "180"})", "global_level_time: expected a number, got a string"},
      {R"({"word_list": [null]})", "word_list[0]: expected an object, got null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LevelData previous;
    // A value other than the default, so that the last check can tell an untouched level from one
    // that was reset. A failed parse must leave its target as it was.
    previous.level = 7;
    std::string error;
    EXPECT_FALSE(json::TryParse(c.text, previous, error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(previous.level, 7);
  }
}

TEST(LevelData, WrittenLevelReadsBackTheSame) {
  LevelData level;
  level.level = 3;
  level.lives = 2;
  // A float cannot hold 90.3 exactly, yet the text must read 90.3 and not the longer digits of the
  // nearest value.
  level.global_level_time = 90.3f;
  // The values follow the order of the fields: context, correct, alphabets, level, step_time,
  // letterAvailable.
  level.word_list = {{"The <i>sky</i> is ___", "blue", "q,w", 0, -1, "bluqw"},
                     {"Ein ___", "Baum", "", 5, 0.25f, ""}};
  const std::string text = json::Write(level);
  // Everything before the word list is compared as one piece, which also fixes the order of the
  // keys.
  EXPECT_EQ(text.substr(0, text.find("\"word_list\"")),
            R"({"level":3,"lives":2,"global_level_time":90.3,)");
  EXPECT_NE(text.find(R"({"context":"The <i>sky</i> is ___","correct":"blue","alphabets":"q,w","level":0,)"
                      R"("step_time":-1.0,"letterAvailable":"bluqw"})"),
            std::string::npos)
      << text;
  EXPECT_EQ(json::Parse<LevelData>(text), level);
}

// The row with the highest lc not above the counter decides: 14 still falls under lc 5 and gives
// 1, while 15 reaches the next row and gives 2. Below the first lc there are none. The candidates
// then cap the result, so 50 with one candidate gives 1 and not 4.
TEST(WrongCharInfo, DefaultProgressionGivesWrongLettersByCounter) {
  const auto info = json::Parse<WrongCharInfo>(
      R"({"wrongcount":[{"lc":5,"wc":1},{"lc":15,"wc":2},{"lc":30,"wc":3},{"lc":50,"wc":4}]})");
  ASSERT_EQ(info.wrongcount.size(), 4u);
  EXPECT_EQ(info.wrongcount[3], (WrongCharClass{50, 4}));

  const struct {
    int played, candidates, expected;
  } cases[] = {
      {0, 9, 0},  {4, 9, 0},  {5, 9, 1},  {14, 9, 1},   {15, 9, 2}, {29, 9, 2},
      {30, 9, 3}, {49, 9, 3}, {50, 9, 4}, {1000, 9, 4}, {50, 1, 1},  // never more than the candidates
      {30, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrongLetterCount(info, c.played, c.candidates), c.expected)
        << "counter " << c.played << ", candidates " << c.candidates;
  }

  // The counter rises while a step lies at or above it, so it stops at 51.
  EXPECT_EQ(NextLevelPlayed(info, 0), 1);
  // The last step, 50, is not below the counter 50, so it rises once more; at 51 every step lies
  // below and it stays.
  EXPECT_EQ(NextLevelPlayed(info, 50), 51);
  EXPECT_EQ(NextLevelPlayed(info, 51), 51);
}

TEST(WrongCharInfo, EdgesOfTheTable) {
  const auto fromStart = json::Parse<WrongCharInfo>(R"({"wrongcount":[{"lc":0,"wc":2},{"lc":10,"wc":3}]})");
  EXPECT_EQ(WrongLetterCount(fromStart, 0, 5), 2);  // offered from the very first endless word

  const WrongCharInfo none;
  // Without rows there are no wrong letters, and no step for the counter to climb to, so it stays
  // at 3.
  EXPECT_EQ(WrongLetterCount(none, 100, 5), 0);
  EXPECT_EQ(NextLevelPlayed(none, 3), 3);

  const auto negative = json::Parse<WrongCharInfo>(R"({"wrongcount":[{"lc":0,"wc":-2}]})");
  // A negative count in the table is raised to 0.
  EXPECT_EQ(WrongLetterCount(negative, 0, 5), 0);

  const auto top = json::Parse<WrongCharInfo>(R"({"wrongcount":[{"lc":2147483647,"wc":1}]})");
  // The step equals the counter, which would normally add one, but an int has no room above
  // 2147483647.
  EXPECT_EQ(NextLevelPlayed(top, 2147483647), 2147483647);  // no overflow past the largest counter
}

TEST(GameModes, NumbersAndNamesStayAsStoredAndSent) {
  // The numbers are written out so that reordering or inserting a mode fails here.
  EXPECT_EQ(static_cast<int>(GameMode::singleplayer), 0);
  EXPECT_EQ(static_cast<int>(GameMode::multiplayer), 1);
  EXPECT_EQ(static_cast<int>(GameMode::DailyChallenge), 2);
  EXPECT_EQ(static_cast<int>(GameMode::None), 3);
  EXPECT_EQ(ToString(GameFailedReason::TimeUp), "TimeUp");
  EXPECT_EQ(ToString(GameFailedReason::NoLives), "NoLives");
  EXPECT_EQ(ToString(GameFailedReason::AllOpponentsFinished), "AllOpponentsFinished");
  EXPECT_EQ(ToString(GameFailedReason::None), "None");
  EXPECT_EQ(static_cast<int>(GameFailedReason::None), 3);
  // A value without a name is given as its number.
  EXPECT_EQ(ToString(static_cast<GameFailedReason>(7)), "7");
}

}  // namespace
