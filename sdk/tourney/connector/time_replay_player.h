#pragma once
// TimeReplayPlayer: the playback of the opponents' replays. Placeholder until the playback is
// built: it keeps the opponents whose replays are to be played, in their order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/match.h"
#include "shell/core/singleton.h"

namespace Tessil::Tourney::Connector {

class TimeReplayPlayer : public Singleton<TimeReplayPlayer> {
 public:
  // Player id and service replay of each opponent (none for one without a replay).
  std::vector<std::pair<std::string, std::shared_ptr<Data::IAPIReplayData>>> OpponentsReplay;

  void SetOpponentReplayData(const std::vector<OpponentData>& opponents) {
    OpponentsReplay.clear();
    for (const OpponentData& o : opponents) OpponentsReplay.emplace_back(o.OppPlayerID, o.replayData);
  }
};

}  // namespace Tessil::Tourney::Connector
