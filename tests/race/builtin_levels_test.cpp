/*
 * Checks the built-in texts as data: the tutorial level, the endless word list and the tutorial's
 * duel result. Each test reads its text through the fixture, looks for keys that the record type
 * doesn't have, then parses it and checks the values against what the game expects. The records
 * hold no logic of their own; their Fields functions tie each JSON key to a member. The endless
 * list is also held against the database's built-in tree, so a word changed in one has to be
 * changed in the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/json.h"
#include "engine/platform/assets.h"
#include "race/data/level_data.h"
#include "shell/manager/builtin_texts.h"
#include "tests/support/record_keys.h"
#include "tests/support/world_fixture.h"

namespace json = engine::json;
using testsupport::UnknownKeys;

namespace {

// Splits at commas and keeps empty pieces: "a,b" gives "a" and "b", "a," gives "a" and "", and an
// empty text gives one empty piece. A doubled or trailing comma therefore reaches the caller,
// whose check for a length of 1 reports it.
std::vector<std::string> SplitLetters(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    // After the last comma find returns npos, which min cuts to the text's length. The next start
    // is then one past the length and ends the loop.
    const auto end = std::min(text.find(',', start), text.size());
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The duel-result template as the tournament reader will see it: the same keys, and whole numbers
// where that reader refuses anything else.
struct TemplateReward {
  std::string key;
  std::int32_t value = 0;
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("key", self.key);
    io.Field("value", self.value);
  }
};
struct TemplateRewardPair {
  // The member can't be called virtual, which is a C++ keyword, so its name differs from its key.
  TemplateReward virtualReward, ingame;
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("virtual", self.virtualReward);
    io.Field("ingame", self.ingame);
  }
};
struct TemplateEntry {
  std::string i, d;
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("i", self.i);
    io.Field("d", self.d);
  }
};
// The key strings have to match the text letter for letter. A key spelled otherwise here would be
// reported as unknown, and its member would stay at the default.
struct TemplateRow {
  std::int32_t score_entry_count = 0, rank = 0, score = 0;
  std::string player_id, display_score, player_name, plauer_url;
  TemplateRewardPair reward_info;
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("score_entry_count", self.score_entry_count);
    io.Field("player_id", self.player_id);
    io.Field("rank", self.rank);
    io.Field("score", self.score);
    io.Field("display_score", self.display_score);
    io.Field("player_name", self.player_name);
    io.Field("plauer_url", self.plauer_url);
    io.Field("reward_info", self.reward_info);
  }
};
struct TemplateOutcome {
  std::string result;
  TemplateRewardPair reward_info;
  std::int32_t rank = 0;
  TemplateEntry replay_data;
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("result", self.result);
    io.Field("reward_info", self.reward_info);
    io.Field("rank", self.rank);
    io.Field("replay_data", self.replay_data);
  }
};
struct TemplateDuelResult {
  std::vector<TemplateRow> leaderboard;
  std::int32_t delay = 0;
  TemplateOutcome game_result;
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("leaderboard", self.leaderboard);
    io.Field("delay", self.delay);
    io.Field("game_result", self.game_result);
  }
};

// The realtime database's built-in tree: its words keyed by their number.
struct DatabaseTree {
  // Sorted as text, so "10" comes before "2". The order of this map says nothing about the order
  // of levels.
  std::map<std::string, WordData> word_list;
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("word_list", self.word_list);
  }
};

class BuiltinLevels : public testsupport::WorldTest {
 protected:
  std::string Read(const std::string& path) {
    auto text = engine::Assets::ReadText(path);
    // Not an ASSERT, as those can't be used in a function that returns a value. A missing text is
    // reported with its path and the test goes on with an empty string.
    EXPECT_TRUE(text.has_value()) << path;
    return text.value_or("");
  }
};

TEST_F(BuiltinLevels, TutorialIsTwoWordsEndingWithLaceEachWithItsOwnWrongLetters) {
  const std::string text = Read(BuiltinTexts::kTutorialLevel);
  EXPECT_EQ(UnknownKeys<LevelData>(text), std::vector<std::string>{});
  const auto level = json::Parse<LevelData>(text);
  ASSERT_EQ(level.word_list.size(), 2u);
  EXPECT_EQ(level.word_list[1].correct, "lace");  // the guided steps tap l, a, c, e
  for (const auto& word : level.word_list) {
    SCOPED_TRACE(word.correct);
    EXPECT_FALSE(word.context.empty());
    ASSERT_FALSE(word.alphabets.empty());
    // A wrong letter that is also in the word would make the tutorial point at the wrong tile.
    for (const auto& letter : SplitLetters(word.alphabets)) {
      // Has to hold before letter[0] is used, and stops the test at an empty piece or a longer
      // one. The letter is then lowered before the search, so a capital in the list still counts
      // as being in the word.
      ASSERT_EQ(letter.size(), 1u) << word.alphabets;
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(letter[0]))) << letter;
      EXPECT_EQ(word.correct.find(static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])))),
                std::string::npos)
          << letter;
    }
  }
}

TEST_F(BuiltinLevels, EndlessListHoldsTheDatabaseWordsInAscendingLevel) {
  const std::string text = Read(BuiltinTexts::kSinglePlayerLevels);
  EXPECT_EQ(UnknownKeys<LevelData>(text), std::vector<std::string>{});
  const auto list = json::Parse<LevelData>(text);
  ASSERT_GE(list.word_list.size(), 187u);
  // Finds the first pair that doesn't rise, so equal levels are caught as well: 3, 3 is reported
  // and 3, 4 is not.
  const auto descending = std::adjacent_find(list.word_list.begin(), list.word_list.end(),
                                             [](const WordData& a, const WordData& b) { return a.level >= b.level; });
  // The message is built only if the check fails. That matters because in the good case the
  // iterator is the end of the list and must not be dereferenced.
  EXPECT_TRUE(descending == list.word_list.end()) << "level " << descending->level << " is not below the next";

  // The same words as the database's built-in tree, so a first endless game without network
  // plays what a later download would bring.
  const auto tree = json::Parse<DatabaseTree>(Read("Database/endless_words.json"));
  // As sets of level and word the two can be compared whatever their order. The contexts aren't
  // part of the comparison.
  std::set<std::pair<std::int32_t, std::string>> fromDatabase, fromList;
  for (const auto& [key, word] : tree.word_list) fromDatabase.emplace(word.level, word.correct);
  for (const auto& word : list.word_list) {
    fromList.emplace(word.level, word.correct);
    EXPECT_FALSE(word.correct.empty() || word.context.empty()) << "level " << word.level;
    EXPECT_TRUE(FitsBoard(word)) << word.correct;  // else the game would skip it
  }
  EXPECT_EQ(fromList, fromDatabase);
}

TEST_F(BuiltinLevels, TutorialResultHasOneRankedRowPerRacerAndIsAWin) {
  const std::string text = Read(BuiltinTexts::kTutorialResult);
  EXPECT_EQ(UnknownKeys<TemplateDuelResult>(text), std::vector<std::string>{});
  const auto result = json::Parse<TemplateDuelResult>(text);
  // Stops here if the count is off. The ranks below must run 1, 2, 3, 4 in row order, so the
  // player's row has rank 1, in line with the win.
  ASSERT_EQ(result.leaderboard.size(), 4u);  // the player first, then the three opponents
  for (std::size_t i = 0; i < result.leaderboard.size(); ++i) {
    EXPECT_EQ(result.leaderboard[i].rank, static_cast<std::int32_t>(i + 1));  // bot races keep these
    EXPECT_GE(result.leaderboard[i].reward_info.virtualReward.value, 0);
  }
  std::string word = result.game_result.result;
  // Lowered first, so the text may write the result in any mix of cases. Taking unsigned char
  // matters because tolower is undefined for negative values.
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_EQ(word, "won");
}

}  // namespace
