#pragma once
// TimeReplayPlayer: the playback of the opponents' replays of a duel. It keeps each opponent's
// replay under the opponent's id (in the opponents' order), makes one replay player from
// "Replay/ReplayPlayer" for each replay that has game data and entries, and relays the entries
// they release, and their ends, to its listeners.
//
// An opponent without a replay, or with the id of an earlier one, is left out (logged).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/connector/replay_data.h"
#include "shell/core/singleton.h"

class SingleReplayPlayer;

namespace Tessil::Tourney::Connector {

class TimeReplayPlayer : public Singleton<TimeReplayPlayer> {
 public:
  static constexpr const char* kPlayerTemplate = "Replay/ReplayPlayer";

  // (opponent id, replay) in the opponents' order.
  std::vector<std::pair<std::string, ReplayData>> OpponentsReplay;
  // One slot per replay kept; filled from the front for each replay played.
  std::vector<engine::Ref<SingleReplayPlayer>> OppponentsList;
  bool playing = false;
  float timer = 0;

  // (player id, entry data, is the replay's last entry); the data is empty for the closing entry.
  engine::Event<const std::string&, const std::string&, bool> ExecuteDataString;
  engine::Event<const std::string&> OnReplayStopped;

  void SetOpponentReplayData(const std::vector<OpponentData>& opponents);
  // False when there is no replay to play.
  bool PlayOpponentReplay();
  // The first opponent's replay, or nullptr when there is none.
  const ReplayData* GetOpponentReplayData() const;
  void FireExecuteString(const std::string& playerId, const std::string& data, bool isLastMove);
  // One replay has ended; raises OnReplayStopped when callOnStoppedEvent.
  void StopPlayingReplay(const std::string& playerId, bool callOnStoppedEvent = false);
  // Destroys every replay player and drops the slots.
  void StopPlayingReplay();
};

}  // namespace Tessil::Tourney::Connector
