#pragma once
// ReplayData: one recorded race, as the score submissions send it. Placeholder: only the data and
// its JSON form exist so far; the recorder, the time stamping and the reading of a received replay
// come with the replay recording.
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Tessil::Tourney::Connector {

// One entry: a time stamp and the entry's data (none in the closing entry).
struct IntervalData {
  std::string i;
  std::optional<std::string> d;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("i", self.i);
    // Written only when there is data: the closing entry is {"i":...} alone.
    if (!std::is_const_v<Self> || self.d) io.Field("d", self.d);
  }
};

struct ReplayData {
  std::map<std::string, std::string> gameData;
  bool timeInMilliseconds = true;  // false: the time stamps count seconds
  std::vector<IntervalData> intervalData;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("game_data", self.gameData);
    io.Field("time_type", self.timeInMilliseconds);
    io.Field("interval_data", self.intervalData);
  }
};

}  // namespace Tessil::Tourney::Connector
