#pragma once
// The word searches of the daily challenge's 4 × 4 letter grid, as plain functions over the grid
// (16 entries, row by row from the top left) and the dictionary.
//
// The hint walk: from every cell (rows outer, columns inner) four walks in turn, forward-down
// (row +1, column +1), forward-up (row +1, column -1), backward-up (row -1, column -1) and
// backward-down (row -1, column +1). A walk goes on from a cell one row on, then one column on,
// then both, so its paths are monotone in both directions. Every dictionary word met is listed
// once, in the order it is first met, with the cells of that first path. Paths are cut as soon as
// no dictionary word starts with their letters, which lists the same words, in the same order,
// as walking every path would.
//
// The board's rule (what a player can trace): any path of neighbouring cells, diagonals
// included, that uses no cell twice.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/dailychallenge/word_dictionary.h"

namespace wordsearch {

inline constexpr int kSide = 4;
inline constexpr int kCells = kSide * kSide;

struct Cell {
  std::int8_t row = 0;
  std::int8_t col = 0;
  bool operator==(const Cell&) const = default;
};

struct FoundWord {
  std::string word;        // as the grid spells it (the case of its letters)
  std::vector<Cell> path;  // the cells of the first path met, in order
};

// The entries of a letters text separated by ","; false when there are fewer than 16 (the first
// 16 are the grid).
bool SplitGrid(std::string_view letters, std::array<std::string, kCells>& grid);

// The hint walk's words, in walk order.
std::vector<FoundWord> WalkWords(const std::array<std::string, kCells>& grid, const WordDictionary& dictionary);

// Every dictionary word the board's rule can trace, sorted, each once.
std::vector<std::string> TraceableWords(const std::array<std::string, kCells>& grid, const WordDictionary& dictionary);

// The hint order: for i from the last index down to 1, swap with j = range(0, i) (i excluded),
// then a stable sort by length, longest first. `range(lo, hi)` draws from [lo, hi).
void OrderForHints(std::vector<FoundWord>& words, const std::function<int(int, int)>& range);

// "[r, c]" of one cell.
std::string CellText(Cell cell);
// Each cell's "[r, c]" followed by ",": [0, 0],[1, 1],
std::string PathText(const std::vector<Cell>& path);

}  // namespace wordsearch
