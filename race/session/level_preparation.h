#pragma once
// The preparation of a level for one game, apart from the game: it reads nothing but its
// arguments and changes nothing but its result, so every rule of it can be checked on a record.
//
// Answers are trimmed. Endless words are asked in ascending level (a stable sort); a race keeps
// its order. A word without letters refuses a race and is dropped from an endless list; a word
// longer than the board shows is dropped; a level left without words is refused. The lives are the
// level's own, or `livesPerRace` when it says -1, held to 0..`maxLives`.
#include <string>
#include <vector>

#include "race/data/level_data.h"

// Trims the answers and, unless `race`, puts the words in ascending level.
void OrderLevelWords(std::vector<WordData>& words, bool race);

struct PreparedLevel {
  struct Note {
    bool error = false;  // an error, else a warning
    std::string text;
  };
  bool playable = false;
  LevelData level;          // the words as far as the preparation got (all of them when refused)
  int lives = 0;            // set when playable
  std::vector<Note> notes;  // what to log, in order
};

PreparedLevel PrepareLevel(const LevelData& data, bool race, int livesPerRace, int maxLives);
