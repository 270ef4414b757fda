/*
 * Turns a raw level into a playable one on a copy, in a fixed order: words first, then lives. A
 * refusal returns early with playable still false and its reason as the last note.
 */
#include "race/session/level_preparation.h"

#include <algorithm>

#include "engine/core/text.h"

void OrderLevelWords(std::vector<WordData>& words, bool race) {
  for (WordData& word : words) word.correct = engine::text::Trim(word.correct);
  if (!race)
    std::stable_sort(words.begin(), words.end(), [](const WordData& a, const WordData& b) { return a.level < b.level; });
}

PreparedLevel PrepareLevel(const LevelData& data, bool race, int livesPerRace, int maxLives) {
  PreparedLevel out;
  out.level = data;
  auto& words = out.level.word_list;
  OrderLevelWords(words, race);
  // A word without letters could never be answered (and an empty row would submit itself).
  const auto unplayable = [](const WordData& w) { return !HasLetters(w); };
  // Tested before the removal below, which would otherwise hide the bad word from a race.
  if (race && std::any_of(words.begin(), words.end(), unplayable)) {
    out.notes.push_back({true, "The race has a word without letters: it is not started"});
    return out;
  }
  words.erase(std::remove_if(words.begin(), words.end(), unplayable), words.end());
  for (std::string& line : DropWordsTooLong(words, "the level")) out.notes.push_back({false, std::move(line)});
  // Checked after both removals, since either can empty the list.
  if (words.empty()) {
    out.notes.push_back({true, "The level has no word to play: it is not started"});
    return out;
  }
  // With a maximum of 5, a level asking for 7 gets an error note and 5 lives, and one asking for
  // -3 gets 0.
  int lives = out.level.lives == -1 ? livesPerRace : out.level.lives;
  if (lives > maxLives) {
    out.notes.push_back({true, "The level asks for " + std::to_string(lives) + " lives; it plays with " +
                                   std::to_string(maxLives)});
    lives = maxLives;
  }
  out.lives = std::max(lives, 0);
  out.playable = true;
  return out;
}
