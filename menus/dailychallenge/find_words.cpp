/*
 * Solves a board once and then serves hints from the result. Initialize walks the grid, shuffles
 * and sorts the words, and splits them into correctWordList for the order and wordIndex for the
 * cells. The hint calls then read those two and move counter. All of this is static state, so a
 * new board replaces the previous one's list.
 */
#include "menus/dailychallenge/find_words.h"

#include <map>
#include <memory>

#include "engine/core/text.h"
#include "engine/platform/assets.h"
#include "shell/core/debug_log.h"

bool FindWords::Initialize(const std::string& letters, const WordDictionary& dictionary, engine::Random& random) {
  wordList = &dictionary;
  correctWordList.clear();
  wordIndex.clear();
  counter = 0;
  std::array<std::string, wordsearch::kCells> grid;
  if (!wordsearch::SplitGrid(letters, grid)) {
    DebugLog::LogError("FindWords : the grid has fewer than 16 letters");
    return false;
  }
  // Entry i * 4 + j goes to row i, column j: entry 6 lands in puzzle[1][2].
  for (int i = 0; i < matrixSize; ++i)
    for (int j = 0; j < matrixSize; ++j)
      puzzle[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = grid[static_cast<std::size_t>(i * matrixSize + j)];
  std::vector<wordsearch::FoundWord> found = wordsearch::WalkWords(grid, dictionary);
  wordsearch::OrderForHints(found, [&random](int lo, int hi) { return random.Range(lo, hi); });
  correctWordList.reserve(found.size());
  for (wordsearch::FoundWord& w : found) {
    // The word is copied here because the next line moves it out of w; swapping the two lines
    // would list empty words.
    correctWordList.push_back(w.word);
    wordIndex.emplace(std::move(w.word), std::move(w.path));
  }
  return true;
}

std::string FindWords::GetWordFromCorrectWordList(const std::vector<std::string>& found) {
  const auto isFound = [&found](const std::string& word) {
    for (const std::string& f : found)
      if (engine::text::EqualsIgnoreCase(f, word)) return true;
    return false;
  };
  // The counter steps over found words and stops at the first open one, so asking again before
  // that word is found repeats the same hint. With words 0, 1 and 3 found it stops at 2; once 2 is
  // found the next call goes on to 4.
  while (counter < static_cast<int>(correctWordList.size()) && isFound(correctWordList[static_cast<std::size_t>(counter)]))
    ++counter;
  return counter < static_cast<int>(correctWordList.size()) ? correctWordList[static_cast<std::size_t>(counter)] : "";
}

std::vector<std::string> FindWords::GetWordPositions(const std::string& word) {
  std::vector<std::string> cells;
  // The lookup is exact, so the word must be spelled as the list has it, in the grid's own letter
  // case.
  const auto at = wordIndex.find(word);
  if (at == wordIndex.end()) return cells;
  for (wordsearch::Cell cell : at->second) cells.push_back(wordsearch::CellText(cell));
  return cells;
}

void FindWords::Reset() {
  counter = 0;
  correctWordList.clear();
  wordIndex.clear();
}

bool FindWords::CheckWord(const std::string& word) {
  if (!wordList) return false;
  std::string lower = word;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return wordList->Contains(lower);
}

namespace dailychallenge {

const WordDictionary& SharedDictionary(const std::string& asset) {
  static std::map<std::string, std::unique_ptr<const WordDictionary>> loaded;
  const std::string path = engine::Assets::PathOf(asset);
  // The map owns each dictionary through a pointer, so a reference handed out earlier stays valid
  // when another path is added.
  auto& slot = loaded[path];
  if (slot) return *slot;
  WordDictionary::Report report;
  if (std::optional<std::string> text = engine::Assets::ReadText(asset)) {
    slot = std::make_unique<const WordDictionary>(WordDictionary::FromText(*text, &report));
    if (report.tooBig) DebugLog::LogError("Dictionary " + asset + " is too big to read");
  } else {
    // The empty dictionary fills the slot too, so a failed read is not tried again for this path.
    slot = std::make_unique<const WordDictionary>();
  }
  DebugLog::Log("Dictionary " + asset + " : " + std::to_string(slot->size()) + " words");
  return *slot;
}

}  // namespace dailychallenge
