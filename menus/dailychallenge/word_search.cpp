/*
 * Holds two depth-first searches over the letter grid, both steering by the trie so that dead
 * prefixes are dropped early. Walker serves the hints and keeps each word with its path, while
 * Tracer follows the board's rule and keeps only lower-cased words. Both grow a shared word on the
 * way down and must restore it on the way back. OrderForHints then arranges the hint words, and
 * the text helpers print cells.
 */
#include "menus/dailychallenge/word_search.h"

#include <algorithm>
#include <cstdio>

namespace wordsearch {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The node after the entry's letters, lower-cased; kNoNode when no word goes on that way.
std::uint32_t Follow(const WordDictionary& dictionary, std::uint32_t node, const std::string& entry) {
  // An entry may hold several letters, each a step in the trie; an empty entry leaves the node as
  // it was.
  for (char c : entry) {
    node = dictionary.Child(node, Lower(c));
    if (node == WordDictionary::kNoNode) break;
  }
  return node;
}

bool Inside(int row, int col) { return row >= 0 && row < kSide && col >= 0 && col < kSide; }

struct Walker {
  const std::array<std::string, kCells>& grid;
  const WordDictionary& dictionary;
  std::vector<FoundWord>& found;
  std::vector<std::uint32_t> foundNodes;  // the trie node of each found word, for the first-met rule
  std::string word;
  std::vector<Cell> path;

  // Grids of mixed case can spell one word two ways; each spelling is listed once.
  bool Listed(std::uint32_t node) const {
    // The node is the same for every case of a word, so "Cat" and "cat" meet here and the spelling
    // decides. Comparing nodes first avoids most string comparisons.
    for (std::size_t k = 0; k < foundNodes.size(); ++k)
      if (foundNodes[k] == node && found[k].word == word) return true;
    return false;
  }

  // With steps (1, -1) from row 0, column 3, the walk tries (1, 3), then (0, 2), then (1, 2), each
  // with everything beyond it. A step leads away from the start in its direction, so no cell can
  // come twice and no used-cell record is needed.
  void Walk(int row, int col, int rowStep, int colStep, std::uint32_t node) {
    if (!Inside(row, col)) return;
    const std::string& entry = grid[static_cast<std::size_t>(row * kSide + col)];
    node = Follow(dictionary, node, entry);
    // No word starts with these letters: nothing further along this path is one.
    if (node == WordDictionary::kNoNode) return;
    // The old length is kept because an entry can add more or fewer than one character.
    const std::size_t before = word.size();
    word += entry;
    path.push_back({static_cast<std::int8_t>(row), static_cast<std::int8_t>(col)});
    if (word.size() >= WordDictionary::kMinLetters && dictionary.EndsWord(node) && !Listed(node)) {
      foundNodes.push_back(node);
      found.push_back({word, path});
    }
    Walk(row + rowStep, col, rowStep, colStep, node);
    Walk(row, col + colStep, rowStep, colStep, node);
    Walk(row + rowStep, col + colStep, rowStep, colStep, node);
    // The caller goes on with its next branch, so word and path must be as they were on entry.
    word.resize(before);
    path.pop_back();
  }
};

struct Tracer {
  const std::array<std::string, kCells>& grid;
  const WordDictionary& dictionary;
  std::vector<std::string>& words;
  std::string word;
  // One bit per cell of the current path: row 2, column 1 is bit 9.
  unsigned used = 0;

  void Trace(int row, int col, std::uint32_t node) {
    const int cell = row * kSide + col;
    const std::string& entry = grid[static_cast<std::size_t>(cell)];
    node = Follow(dictionary, node, entry);
    if (node == WordDictionary::kNoNode) return;
    used |= 1u << cell;
    const std::size_t before = word.size();
    word += entry;
    if (word.size() >= WordDictionary::kMinLetters && dictionary.EndsWord(node)) {
      // Lower-casing here lets the later sort and unique merge different spellings of one word.
      std::string lower = word;
      for (char& ch : lower) ch = Lower(ch);
      words.push_back(std::move(lower));
    }
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        const int r = row + dr, c = col + dc;
        if ((dr || dc) && Inside(r, c) && !(used & (1u << (r * kSide + c)))) Trace(r, c, node);
      }
    word.resize(before);
    // The cell is freed again so that other paths may use it; leaving the bit set would hide words
    // from later starts.
    used &= ~(1u << cell);
  }
};

}  // namespace

bool SplitGrid(std::string_view letters, std::array<std::string, kCells>& grid) {
  std::size_t start = 0;
  for (int k = 0; k < kCells; ++k) {
    // After the last entry start is size + 1, so a further round fails here: "a,b" gives two
    // entries and stops with start 4 against size 3. An empty entry between two commas still
    // counts as one.
    if (start > letters.size()) return false;
    std::size_t end = letters.find(',', start);
    if (end == std::string_view::npos) end = letters.size();
    grid[static_cast<std::size_t>(k)] = std::string(letters.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

std::vector<FoundWord> WalkWords(const std::array<std::string, kCells>& grid, const WordDictionary& dictionary) {
  std::vector<FoundWord> found;
  // One walker serves all starts, so its found nodes carry over and a word met from a later cell
  // is not listed again.
  Walker walker{grid, dictionary, found, {}, {}, {}};
  static constexpr int kSteps[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  for (int row = 0; row < kSide; ++row)
    for (int col = 0; col < kSide; ++col)
      for (const auto& step : kSteps) walker.Walk(row, col, step[0], step[1], WordDictionary::root());
  return found;
}

std::vector<std::string> TraceableWords(const std::array<std::string, kCells>& grid, const WordDictionary& dictionary) {
  std::vector<std::string> words;
  Tracer tracer{grid, dictionary, words, {}, 0};
  for (int row = 0; row < kSide; ++row)
    for (int col = 0; col < kSide; ++col) tracer.Trace(row, col, WordDictionary::root());
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

void OrderForHints(std::vector<FoundWord>& words, const std::function<int(int, int)>& range) {
  // Since i itself is never drawn, each step moves the word at i elsewhere; two words always
  // change places. An empty or one-word list skips the loop.
  for (int i = static_cast<int>(words.size()) - 1; i >= 1; --i) {
    const int j = range(0, i);
    std::swap(words[static_cast<std::size_t>(i)], words[static_cast<std::size_t>(j)]);
  }
  // Stability matters: words of equal length keep the shuffled order, while a plain sort could
  // rearrange them.
  std::stable_sort(words.begin(), words.end(),
                   [](const FoundWord& a, const FoundWord& b) { return a.word.size() > b.word.size(); });
}

std::string CellText(Cell cell) {
  char text[32];
  std::snprintf(text, sizeof text, "[%d, %d]", cell.row, cell.col);
  return text;
}

std::string PathText(const std::vector<Cell>& path) {
  std::string text;
  for (Cell cell : path) {
    text += CellText(cell);
    text += ',';
  }
  return text;
}

}  // namespace wordsearch
