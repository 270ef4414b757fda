#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/literal_word_search.h"
#include "engine/core/random.h"
#include "engine/json/json.h"
#include "menus/dailychallenge/daily_challenge_data.h"
#include "menus/dailychallenge/find_words.h"
#include "menus/dailychallenge/word_dictionary.h"
#include "menus/dailychallenge/word_search.h"

namespace {

std::string ReadAsset(const std::string& path) {
  std::ifstream in(std::string(WORDRACE_ASSETS_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string& DictionaryText() {
  static const std::string text = ReadAsset("DailyChallenge/Dictionary.txt");
  return text;
}

const WordDictionary& Dictionary() {
  static const WordDictionary d = WordDictionary::FromText(DictionaryText());
  return d;
}

class Solver : public ::testing::Test {
 protected:
  void TearDown() override { FindWords::Reset(); }
};

// Ours and the literal walk, each on its own copy of one random source: same words, same order,
// same cells.
void ExpectSameAsLiteral(const std::string& letters, std::uint32_t seed) {
  SCOPED_TRACE(letters);
  engine::Random ours(seed), theirs(seed);
  ASSERT_TRUE(FindWords::Initialize(letters, Dictionary(), ours));
  literal::FindWords reference;
  ASSERT_TRUE(reference.Initialize(letters, DictionaryText(), [&theirs](int lo, int hi) { return theirs.Range(lo, hi); }));
  ASSERT_EQ(FindWords::correctWordList, reference.correctWordList);
  for (const std::string& word : reference.correctWordList)
    EXPECT_EQ(FindWords::GetWordPositions(word), reference.GetWordPositions(word)) << word;
  FindWords::Reset();
}

TEST_F(Solver, ListsTheLiteralWalksWordsInItsOrderOnEveryLevelAndOnRandomBoards) {
  ASSERT_GT(Dictionary().size(), 50000u) << "the dictionary asset was not made";
  const auto levels = engine::json::Parse<LevelDataInfo>(ReadAsset("DailyChallenge/DailyChallengeData.json"));
  ASSERT_EQ(levels.leveldata.size(), 31u);
  std::uint32_t seed = 1;
  for (const leveldata& level : levels.leveldata) ExpectSameAsLiteral(level.alphabets, seed++);

  // Random boards, some with capitals (the walk keeps their case, the look-up ignores it) and with
  // more than 16 entries (the rest is not grid).
  std::mt19937 random(7);
  const std::string letters = "aaabcdeeeefghiiijklmnoooprssttuuvwy";
  for (int board = 0; board < 100; ++board) {
    std::string text;
    const int cells = board % 10 == 0 ? 18 : 16;
    for (int k = 0; k < cells; ++k) {
      char c = letters[random() % letters.size()];
      if (board % 7 == 0 && k % 3 == 0) c = static_cast<char>(c - 'a' + 'A');
      if (k) text += ',';
      text += c;
    }
    ExpectSameAsLiteral(text, seed++);
  }
}

std::array<std::string, 16> Grid(std::initializer_list<std::pair<int, const char*>> cells) {
  std::array<std::string, 16> grid;
  grid.fill("x");
  for (const auto& [at, letter] : cells) grid[static_cast<std::size_t>(at)] = letter;
  return grid;
}

std::vector<std::string> Words(const std::vector<wordsearch::FoundWord>& found) {
  std::vector<std::string> words;
  for (const auto& w : found) words.push_back(w.word);
  return words;
}

TEST_F(Solver, WalksOnlyMonotonePathsAndKeepsTheFirstPathOfAWord) {
  const WordDictionary words = WordDictionary::FromText("cat,act,tea,at,te");
  // t . . .   "cat" is c(1,0) a(1,1) t(0,0): right, then up-left; no walk turns back, so only the
  // c a . .   board's rule finds it. "act" goes left, then up: a backward walk.
  const auto turning = Grid({{0, "t"}, {4, "c"}, {5, "a"}});
  EXPECT_EQ(Words(wordsearch::WalkWords(turning, words)), std::vector<std::string>{"act"});
  EXPECT_EQ(wordsearch::TraceableWords(turning, words), (std::vector<std::string>{"act", "cat"}));

  // t e a .   "tea" twice: from e(0,1) a walk tries the next row before the next column, so the
  // . a . .   path through a(1,1) is the one kept.
  const auto twice = Grid({{0, "t"}, {1, "e"}, {2, "a"}, {5, "a"}});
  const auto found = wordsearch::WalkWords(twice, words);
  ASSERT_EQ(Words(found), std::vector<std::string>{"tea"});
  EXPECT_EQ(wordsearch::PathText(found[0].path), "[0, 0],[0, 1],[1, 1],");
}

TEST_F(Solver, HandsOutTheNextUnfoundWordAndNothingOnceAllAreFound) {
  engine::Random random(3);
  ASSERT_TRUE(FindWords::Initialize("t,e,a,x,x,a,x,x,x,x,x,x,s,e,a,t", Dictionary(), random));
  const std::vector<std::string> list = FindWords::correctWordList;
  ASSERT_GE(list.size(), 3u);
  for (std::size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].size(), list[i].size()) << "longest first";
  EXPECT_EQ(FindWords::GetWordFromCorrectWordList({}), list[0]);
  // The board's words are upper case.
  std::vector<std::string> found;
  for (const std::string& w : {list[0], list[1]}) {
    std::string upper = w;
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    found.push_back(upper);
  }
  EXPECT_EQ(FindWords::GetWordFromCorrectWordList(found), list[2]);
  // Not found yet: the same word again.
  EXPECT_EQ(FindWords::GetWordFromCorrectWordList(found), list[2]);
  EXPECT_EQ(FindWords::GetWordFromCorrectWordList(list), "");
  EXPECT_EQ(FindWords::GetWordPositions("zzz"), std::vector<std::string>{});
  EXPECT_EQ(FindWords::GetWordPositions(list[0]).front().size(), 6u) << "[r, c]";

  FindWords::Reset();
  EXPECT_EQ(FindWords::GetWordFromCorrectWordList({}), "");
  EXPECT_FALSE(FindWords::Initialize("a,b,c", Dictionary(), random));
  EXPECT_TRUE(FindWords::correctWordList.empty());
}

TEST(WordDictionaryReading, KeepsWhatATraceCanMatchAndNothingElse) {
  WordDictionary::Report report;
  const auto d = WordDictionary::FromText(" cat ,dog\r\nox,an,Bob,it's,\n\nseventeenletterss,sixteenletterzzz,café,cat", &report);
  struct Case {
    const char* word;
    bool held;
  };
  for (const Case c : {Case{"cat", true}, {"dog", true}, {"sixteenletterzzz", true}, {"ox", false}, {"an", false},
                       {"bob", false}, {"Bob", false}, {"it's", false}, {"its", false},
                       {"seventeenletterss", false}, {"ca", false}, {"", false}})
    EXPECT_EQ(d.Contains(c.word), c.held) << c.word;
  EXPECT_EQ(d.size(), 3u);
  EXPECT_EQ(report.entries, 10u);
  EXPECT_FALSE(report.tooBig);

  const std::string huge(WordDictionary::kMaxTextBytes + 1, 'a');
  const auto none = WordDictionary::FromText(huge, &report);
  EXPECT_TRUE(report.tooBig);
  EXPECT_EQ(none.size(), 0u);
  EXPECT_FALSE(none.Contains("aaa"));
}

}  // namespace
