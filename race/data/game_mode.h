#pragma once
// The kind of game being played, and why a race ended before its finish line.
#include <cstdint>
#include <string>

enum class GameMode : std::int32_t {
  singleplayer = 0,  // the endless (Torvelin) mode
  multiplayer = 1,   // a race against three opponents, the tutorial race too
  DailyChallenge = 2,
  None = 3,
};

enum class GameFailedReason : std::int32_t {
  TimeUp = 0,
  NoLives = 1,
  AllOpponentsFinished = 2,  // declared; nothing raises it
  None = 3,                  // the race was completed; also a session's starting value
};

// The member's own name ("TimeUp"), as a duel score carries it; a value that is no member reads as
// its number.
std::string ToString(GameFailedReason reason);
