// The preparation of a level for a game, on records alone: no world, no game object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/session/level_preparation.h"

namespace {

// Feeds hand-built levels to PrepareLevel and checks what comes back. Word and Level build the
// input, while Answers and Texts turn the outcome into plain string lists, so one comparison
// checks content, count and order together. The tests take word order and trimming first, then
// words that cannot be played, then the number of lives.
WordData Word(const std::string& correct, int level = 0) {
  WordData w;
  w.correct = correct;
  w.level = level;
  return w;
}

LevelData Level(std::vector<WordData> words, int lives = 3) {
  LevelData l;
  l.word_list = std::move(words);
  l.lives = lives;
  return l;
}

std::vector<std::string> Answers(const LevelData& level) {
  std::vector<std::string> out;
  for (const WordData& w : level.word_list) out.push_back(w.correct);
  return out;
}

// Errors and warnings share one list of notes; the flag picks one kind and keeps its order.
std::vector<std::string> Texts(const PreparedLevel& p, bool errors) {
  std::vector<std::string> out;
  for (const PreparedLevel::Note& n : p.notes)
    if (n.error == errors) out.push_back(n.text);
  return out;
}

TEST(LevelPreparation, ARaceKeepsItsOrderAndAnEndlessListGoesByLevelBothTrimmed) {
  const LevelData data = Level({Word(" dog ", 3), Word("cat", 1), Word("owl\t", 3), Word("bee", 2)});
  // The flag asks for a race; 3 is the per-race number of lives and 20 the limit.
  const PreparedLevel race = PrepareLevel(data, true, 3, 20);
  ASSERT_TRUE(race.playable);
  EXPECT_EQ(Answers(race.level), (std::vector<std::string>{"dog", "cat", "owl", "bee"}));
  const PreparedLevel endless = PrepareLevel(data, false, 3, 20);
  ASSERT_TRUE(endless.playable);
  // Equal levels keep their order.
  EXPECT_EQ(Answers(endless.level), (std::vector<std::string>{"cat", "bee", "dog", "owl"}));
  EXPECT_TRUE(endless.notes.empty());
  EXPECT_EQ(Answers(data), (std::vector<std::string>{" dog ", "cat", "owl\t", "bee"}));  // the argument is untouched
}

TEST(LevelPreparation, UnplayableWordsRefuseARaceAndAreDroppedFromAnEndlessList) {
  // One letter more than the 12 the board shows.
  const std::string tooLong(13, 'a');
  struct Case {
    const char* name;
    std::vector<WordData> words;
    bool race;
    bool playable;
    std::vector<std::string> answers;  // when playable
    std::vector<std::string> errors;
    std::size_t warnings;
  };
  // A blank word refuses a whole race but is dropped from an endless list without a note. A word
  // that is too long is skipped with a warning in both. In NothingLeft only the long word warns,
  // and the empty list then adds the error.
  const std::vector<Case> cases = {
      {"RaceWithABlankWord", {Word("cat"), Word("  ")}, true, false, {}, {"The race has a word without letters: it is not started"}, 0},
      {"EndlessWithABlankWord", {Word("cat", 1), Word(" ", 2)}, false, true, {"cat"}, {}, 0},
      {"TooLongInARace", {Word("cat"), Word(tooLong), Word("dog")}, true, true, {"cat", "dog"}, {}, 1},
      {"NothingLeft", {Word(tooLong, 1), Word("", 2)}, false, false, {}, {"The level has no word to play: it is not started"}, 1},
      {"NoWordsAtAll", {}, true, false, {}, {"The level has no word to play: it is not started"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PreparedLevel p = PrepareLevel(Level(c.words), c.race, 3, 20);
    EXPECT_EQ(p.playable, c.playable);
    if (c.playable) {
      EXPECT_EQ(Answers(p.level), c.answers);
    }
    EXPECT_EQ(Texts(p, true), c.errors);
    EXPECT_EQ(Texts(p, false).size(), c.warnings);
  }
  // The warning names the question's place in the level and the length, never the word.
  const PreparedLevel p = PrepareLevel(Level({Word("cat"), Word(tooLong)}), true, 3, 20);
  EXPECT_EQ(Texts(p, false),
            std::vector<std::string>{"Question 2 of the level is skipped: its word has 13 letters, more than the 12 the board shows"});
}

TEST(LevelPreparation, LivesAreTheLevelsOrThePerRaceValueHeldToTheLimit) {
  struct Case {
    int levelLives, perRace, lives;
    bool noted;
  };
  // Only -1 hands over to the per-race value: -1 with 5 gives 5, but -7 with 5 gives 0. Lives
  // above 20 are cut to 20 with an error note; negative ones become 0 silently.
  for (const Case& c : {Case{3, 5, 3, false}, Case{-1, 5, 5, false}, Case{0, 5, 0, false}, Case{21, 5, 20, true},
                        Case{-1, 99, 20, true}, Case{-7, 5, 0, false}, Case{-1, -4, 0, false}}) {
    const PreparedLevel p = PrepareLevel(Level({Word("cat")}, c.levelLives), true, c.perRace, 20);
    ASSERT_TRUE(p.playable);
    EXPECT_EQ(p.lives, c.lives) << c.levelLives << " / " << c.perRace;
    EXPECT_EQ(Texts(p, true).size(), c.noted ? 1u : 0u) << c.levelLives << " / " << c.perRace;
  }
  // The note is an error although the level still plays.
  EXPECT_EQ(Texts(PrepareLevel(Level({Word("cat")}, 25), true, 3, 20), true),
            std::vector<std::string>{"The level asks for 25 lives; it plays with 20"});
}

}  // namespace
