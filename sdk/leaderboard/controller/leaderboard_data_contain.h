#pragma once
// LeaderboardDataContain: the leaderboard service's board catalogue. Placeholder until the
// catalogue store is built: the boards' ids and reset times, none until a catalogue arrives.
#include <string>
#include <vector>

#include "shell/core/mono_singleton.h"

namespace TSL::Leaderboard::Controller {

struct LeaderBoardMasterData {
  std::string LeaderboardID;
  std::string ResetTime;  // date and time of the board's next reset
};

class LeaderboardDataContain : public Tessil::Common::Utility::MonoSingleton<LeaderboardDataContain> {
 public:
  std::vector<LeaderBoardMasterData> LBMasterData;  // empty until the first catalogue arrives
};

}  // namespace TSL::Leaderboard::Controller
