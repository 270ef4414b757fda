/*
 * Keeps words that are too long for the board out of a question list. DropWordsTooLong filters the
 * list in place and returns one message per dropped word; SkipWordsTooLong logs those messages and
 * returns their number.
 */
#include "race/data/level_data.h"

#include "engine/core/console.h"
#include "engine/core/text.h"
#include "race/data/letters.h"

namespace {
// Spaces around the word are trimmed first and don't count towards the limit.
std::size_t LetterCount(const WordData& word) { return letters::Count(engine::text::Trim(word.correct)); }
}  // namespace

bool HasLetters(const WordData& word) { return !engine::text::Trim(word.correct).empty(); }

bool FitsBoard(const WordData& word) { return LetterCount(word) <= kMaxWordLetters; }

std::vector<std::string> DropWordsTooLong(std::vector<WordData>& words, const std::string& source) {
  std::vector<WordData> kept;
  kept.reserve(words.size());
  std::vector<std::string> skipped;
  // The index runs over the list as it came in, so a message names the question's original place,
  // even after earlier drops.
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::size_t count = LetterCount(words[i]);
    if (count <= kMaxWordLetters) {
      kept.push_back(std::move(words[i]));
      continue;
    }
    // Only the length: the word itself may be a million letters.
    skipped.push_back("Question " + std::to_string(i + 1) + " of " + source + " is skipped: its word has " +
                      std::to_string(count) + " letters, more than the " + std::to_string(kMaxWordLetters) +
                      " the board shows");
  }
  words = std::move(kept);
  return skipped;
}

std::size_t SkipWordsTooLong(std::vector<WordData>& words, const std::string& source) {
  const std::vector<std::string> skipped = DropWordsTooLong(words, source);
  for (const std::string& line : skipped) engine::Console::Warning(line);
  return skipped.size();
}
