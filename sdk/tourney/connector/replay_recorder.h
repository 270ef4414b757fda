#pragma once
// ReplayRecorder: one recording of the player's race. Placeholder until the replay recording is
// built: the clock and the time stamps exist (an entry is stamped with the whole milliseconds since
// the start minus its delay, 16 when that is not above 0, or with its key when one is given);
// the interval normalisation and the reading of received replays come with it.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/replay_data.h"

namespace Tessil::Tourney::Connector {

class ReplayRecorder {
 public:
  ReplayData replayData;
  bool IsRecording = false;
  float recordingTimer = 0;  // seconds of scaled time since the start

  void StartRecording(const std::map<std::string, std::string>& gameData);
  // The recording clock, run by a component; it ends in the first frame the recording is stopped.
  static engine::Routine StartRecordingTimer(std::shared_ptr<ReplayRecorder> recorder);
  void AddNewData(const std::optional<std::string>& data, const std::optional<std::string>& key, float delay);
  // Adds the closing entry (the data, if any, stamped now) and stops.
  void StopRecording(const std::optional<std::string>& data, const std::optional<std::string>& key);
  const ReplayData& GetCurrentReplay() const { return replayData; }
};

}  // namespace Tessil::Tourney::Connector
