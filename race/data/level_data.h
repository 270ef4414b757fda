#pragma once
// A race level (or the whole endless word list) and its questions, as they come in JSON: every key
// is a field name, an absent key keeps the default below, unknown keys are ignored. A text field or
// list with no value in the data reads as empty. The play session changes these in place (trimmed
// answers, letterAvailable, appended endless words).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WordData {
  std::string context;      // shown above the blanks, as rich text
  std::string correct;      // the word to find; trimmed when a game starts
  std::string alphabets;    // wrong-letter candidates separated by ","; empty means none
  std::int32_t level = 0;   // endless mode: place in the progression (words go in ascending level)
  float step_time = -1;     // carried in the format; nothing reads it
  std::string letterAvailable = "";  // rewritten whenever the question is shown

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("context", self.context);
    io.Field("correct", self.correct);
    io.Field("alphabets", self.alphabets);
    io.Field("level", self.level);
    io.Field("step_time", self.step_time);
    io.Field("letterAvailable", self.letterAvailable);
  }
  friend bool operator==(const WordData&, const WordData&) = default;
};

struct LevelData {
  std::int32_t level = 0;
  std::int32_t lives = -1;  // exactly -1: the remote "lives_per_race"; anything else is the count itself
  float global_level_time = 0;  // seconds; a race level of 1 or less takes the remote "global_level_time"
  std::vector<WordData> word_list;  // questions in play order

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("level", self.level);
    io.Field("lives", self.lives);
    io.Field("global_level_time", self.global_level_time);
    io.Field("word_list", self.word_list);
  }
  friend bool operator==(const LevelData&, const LevelData&) = default;
};

// A word can be played when its answer keeps a letter once the white space around it is gone.
bool HasLetters(const WordData& word);

// The longest answer the letter board shows: its grid lays out twelve tiles (three rows of four)
// without overlap, and a word needs a tile for each of its letters. A longer word (outside data:
// the database, a stored chunk, a level from the service) would make a tile and a blank per letter.
inline constexpr std::size_t kMaxWordLetters = 12;
// Whether the answer, once trimmed, has at most kMaxWordLetters letters.
bool FitsBoard(const WordData& word);
// Drops the questions whose answer the board cannot show, each with a log line naming `source`
// and the question's place there (counted from 1); returns how many were dropped.
std::size_t SkipWordsTooLong(std::vector<WordData>& words, const std::string& source);
// The same without logging: returns those lines instead.
std::vector<std::string> DropWordsTooLong(std::vector<WordData>& words, const std::string& source);
