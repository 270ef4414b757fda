#pragma once
// ReplayData: one recorded race (a game-data map and time-stamped text entries), as the score
// submission sends it and as an opponent's replay is played back. IntervalData is one entry.
//
// JSON: {"game_data":{...},"time_type":true,"interval_data":[{"i":"2456","d":"..."},...,{"i":"9001"}]};
// the game data's members go out in the order they were added (the service reads them in that
// order); the closing entry has no "d". Time stamps are whole numbers as text, milliseconds when
// `timeInMilliseconds`, else seconds. Every number is read and written without the locale.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/tourney/connector/ordered_map.h"
#include "sdk/tourney/tournament/tournament_records.h"

namespace Tessil::Tourney::Connector {

// One entry: a time stamp and the entry's data (none in the closing entry).
struct IntervalData {
  std::string i;
  std::optional<std::string> d;

  IntervalData() = default;
  // The stamp is kept as given when it reads as a non-zero 32-bit whole number, else it is "16".
  IntervalData(std::string interval, std::optional<std::string> data);

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("i", self.i);
    // Written only when there is data: the closing entry is {"i":...} alone.
    if (!std::is_const_v<Self> || self.d) io.Field("d", self.d);
  }
};

struct ReplayData {
  using GameData = OrderedMap<std::string>;

  GameData gameData;
  bool timeInMilliseconds = true;  // false: the time stamps count seconds
  std::vector<IntervalData> intervalData;

  ReplayData() = default;
  // A new recording: the map, milliseconds, no entries.
  explicit ReplayData(GameData data) : gameData(std::move(data)) {}
  ReplayData(GameData data, bool inMilliseconds, std::vector<IntervalData> entries)
      : gameData(std::move(data)), timeInMilliseconds(inMilliseconds), intervalData(std::move(entries)) {}
  // A replay received from the service. The game data's "time_type" decides the unit ("true" or
  // "false" in any letter case; another text means seconds); without one it is milliseconds,
  // whatever the record's own flag says. Entries are normalised as IntervalData does; empty data
  // reads as none.
  explicit ReplayData(const Data::IAPIReplayData& received);

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("game_data", self.gameData);
    io.Field("time_type", self.timeInMilliseconds);
    io.Field("interval_data", self.intervalData);
  }
};

// Locale-free number texts of replays.
namespace ReplayNumbers {
std::string IntText(long long value);
// A whole text as a 32-bit integer (no blanks, no sign but '-'); nothing when it is not one.
std::optional<int> ReadInt(std::string_view text);
// A whole text as a decimal number ("12", "1.5", "-3"); nothing when it is not one.
std::optional<double> ReadNumber(std::string_view text);
}  // namespace ReplayNumbers

}  // namespace Tessil::Tourney::Connector

// The word of one solved word, kept beside the race's entry and never written into it.
struct ReplayBoardData {
  int wl = 0;  // word length
  std::string cw;  // correct word
  ReplayBoardData() = default;
  ReplayBoardData(int wordLength, std::string correctWord) : wl(wordLength), cw(std::move(correctWord)) {}
};
