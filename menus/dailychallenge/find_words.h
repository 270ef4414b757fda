#pragma once
// FindWords: the hint solver of the daily challenge, one for the whole process. For a board it
// lists the dictionary words of the hint walk (word_search.h) in a shuffled order, longest first,
// remembers each word's cells and hands out the next word the player has not found. It does not
// judge traced words: the board looks them up in the dictionary itself.
//
// The dictionary is read once per process (SharedDictionary) and shared by the board and the
// solver.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/random.h"
#include "menus/dailychallenge/word_dictionary.h"
#include "menus/dailychallenge/word_search.h"

class FindWords {
 public:
  static constexpr int matrixSize = wordsearch::kSide;

  static inline std::array<std::array<std::string, wordsearch::kSide>, wordsearch::kSide> puzzle;  // [row][column]
  static inline int wordCount = 0;  // kept at 0
  static inline const WordDictionary* wordList = nullptr;  // the dictionary of the last Initialize
  static inline std::vector<std::string> correctWordList;  // the hint order
  // The cells of each listed word's first path.
  static inline std::unordered_map<std::string, std::vector<wordsearch::Cell>> wordIndex;
  static inline int counter = 0;  // index in correctWordList of the next hint candidate

  // Builds the list for one grid (letters separated by ","; the first 16 are the grid, row by row).
  // False, with an empty list, when there are fewer than 16. Reset() must come between two boards.
  static bool Initialize(const std::string& letters, const WordDictionary& dictionary, engine::Random& random);
  // The first listed word from `counter` on that is not among `found` (compared ignoring case);
  // empty once every listed word is found.
  static std::string GetWordFromCorrectWordList(const std::vector<std::string>& found);
  // The word's cells as "[row, column]", in path order; empty for a word that is not listed.
  static std::vector<std::string> GetWordPositions(const std::string& word);
  // Forgets the list and the counter; the grid and the dictionary stay.
  static void Reset();
  // Whether the word is a dictionary word of at least 3 letters (looked up lower-cased).
  static bool CheckWord(const std::string& word);
};

namespace dailychallenge {

// The dictionary asset of the current world's assets, read on first use and kept for the rest of
// the process (one per asset path). A missing or unreadable asset is logged and gives an empty
// dictionary, in which no word is found.
const WordDictionary& SharedDictionary(const std::string& asset);

}  // namespace dailychallenge
