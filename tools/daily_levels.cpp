// The daily challenge's levels at build time.
//   daily_levels check <level list> <dictionary> <stamp out>
//     Every level must be a 4 x 4 grid of single letters for a day 1 to 31 (each day once), with at
//     least 25 dictionary words a player can trace (so the third star can be earned) and at least
//     3 hint words. A failing level fails the build, named with its counts.
//   daily_levels make <dictionary> <seed>
//     Prints a new level list of 31 levels that pass (how the committed list was made).
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "menus/dailychallenge/daily_challenge_data.h"
#include "menus/dailychallenge/word_dictionary.h"
#include "menus/dailychallenge/word_search.h"

namespace {

constexpr std::size_t kMinTraceable = 25;
constexpr std::size_t kMinHints = 3;
constexpr int kDays = 31;

bool ReadFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool LoadDictionary(const char* path, WordDictionary& dictionary) {
  std::string text;
  if (!ReadFile(path, text)) {
    std::cerr << "daily_levels: cannot read the dictionary " << path << "\n";
    return false;
  }
  dictionary = WordDictionary::FromText(text);
  if (dictionary.size() == 0) {
    std::cerr << "daily_levels: the dictionary " << path << " holds no words\n";
    return false;
  }
  return true;
}

int Check(const char* levelsPath, const char* dictionaryPath, const char* stampPath) {
  WordDictionary dictionary;
  if (!LoadDictionary(dictionaryPath, dictionary)) return 1;
  std::string text;
  if (!ReadFile(levelsPath, text)) {
    std::cerr << "daily_levels: cannot read the level list " << levelsPath << "\n";
    return 1;
  }
  LevelDataInfo info;
  std::string error;
  if (!dailychallenge::ReadLevelList(text, info, error)) {
    std::cerr << levelsPath << ": the level list does not read: " << error << "\n";
    return 1;
  }
  int failures = 0;
  std::set<std::string> days;
  for (std::size_t i = 0; i < info.leveldata.size(); ++i) {
    const leveldata& level = info.leveldata[i];
    const std::string name = "level " + std::to_string(i + 1) + " (day \"" + level.Level + "\")";
    const auto fail = [&](const std::string& why) {
      std::cerr << levelsPath << ": " << name << ": " << why << "\n";
      ++failures;
    };
    bool dayOk = false;
    for (int d = 1; d <= kDays; ++d) dayOk = dayOk || level.Level == std::to_string(d);
    if (!dayOk) fail("its day is not 1 to 31 without leading zeros");
    if (!days.insert(level.Level).second) fail("its day has a level already");
    std::array<std::string, dailychallenge::kGridCells> grid;
    std::string why;
    if (!dailychallenge::LevelLetters(level, grid, why)) {
      fail(why);
      continue;
    }
    const std::size_t traceable = wordsearch::TraceableWords(grid, dictionary).size();
    const std::size_t hints = wordsearch::WalkWords(grid, dictionary).size();
    if (traceable < kMinTraceable || hints < kMinHints)
      fail(std::to_string(traceable) + " traceable words (at least " + std::to_string(kMinTraceable) + "), " +
           std::to_string(hints) + " hint words (at least " + std::to_string(kMinHints) + ")");
  }
  if (days.size() != kDays) {
    std::cerr << levelsPath << ": " << days.size() << " days have a level, not " << kDays << "\n";
    ++failures;
  }
  if (failures) return 1;
  std::ofstream(stampPath) << info.leveldata.size() << " levels checked\n";
  return 0;
}

// Letters drawn by how often they begin and fill English words; every grid gets a few vowels.
int Make(const char* dictionaryPath, unsigned seed) {
  WordDictionary dictionary;
  if (!LoadDictionary(dictionaryPath, dictionary)) return 1;
  std::mt19937 random(seed);
  const std::string consonants = "bcdfghklmnprstvwy";
  const std::array<int, 17> consonantWeights = {2, 4, 4, 2, 3, 3, 1, 5, 3, 7, 3, 6, 7, 8, 1, 2, 2};
  const std::string vowels = "aeiou";
  const std::array<int, 5> vowelWeights = {8, 12, 7, 7, 3};
  std::discrete_distribution<int> consonant(consonantWeights.begin(), consonantWeights.end());
  std::discrete_distribution<int> vowel(vowelWeights.begin(), vowelWeights.end());
  std::ostringstream out;
  out << "{\n \"leveldata\": [\n";
  for (int day = 1; day <= kDays; ++day) {
    std::array<std::string, dailychallenge::kGridCells> grid;
    std::size_t traceable = 0, hints = 0;
    do {
      std::array<char, dailychallenge::kGridCells> letters{};
      const int vowelCount = 5 + static_cast<int>(random() % 2);
      for (int k = 0; k < dailychallenge::kGridCells; ++k)
        letters[static_cast<std::size_t>(k)] = k < vowelCount ? vowels[static_cast<std::size_t>(vowel(random))]
                                                              : consonants[static_cast<std::size_t>(consonant(random))];
      std::shuffle(letters.begin(), letters.end(), random);
      for (int k = 0; k < dailychallenge::kGridCells; ++k) grid[static_cast<std::size_t>(k)] = std::string(1, letters[static_cast<std::size_t>(k)]);
      traceable = wordsearch::TraceableWords(grid, dictionary).size();
      hints = wordsearch::WalkWords(grid, dictionary).size();
      // Enough to reach the third star with room to spare, not so many that it is a walk-over.
    } while (traceable < 45 || traceable > 160 || hints < 8);
    std::string alphabets;
    for (const std::string& g : grid) alphabets += (alphabets.empty() ? "" : ",") + g;
    out << "  {\"Level\": \"" << day << "\", \"size\": {\"rows\": 4, \"col\": 4}, \"alphabets\": \"" << alphabets
        << "\", \"numofwords\": " << traceable << ", \"reward\": {\"reward1\": 20, \"reward2\": 50, \"reward3\": 100}}"
        << (day < kDays ? "," : "") << "\n";
  }
  out << " ]\n}\n";
  std::cout << out.str();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "check" && argc == 5) return Check(argv[2], argv[3], argv[4]);
  if (mode == "make" && argc == 4) return Make(argv[2], static_cast<unsigned>(std::stoul(argv[3])));
  std::cerr << "usage: daily_levels check <level list> <dictionary> <stamp out>\n"
               "       daily_levels make <dictionary> <seed>\n";
  return 2;
}
