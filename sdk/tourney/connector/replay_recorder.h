#pragma once
// ReplayRecorder: one recording of the player's race. The SDK hub makes a new one for every
// recording and runs its clock; the clock advances by the scaled frame time, so a paused game does
// not advance it. An entry is stamped with its key when one is given, else with the whole
// milliseconds of (clock - delay), 16 when that is not above 0. Entries offered after the stop are
// dropped; the replay stays readable after it.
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

  void StartRecording(const ReplayData::GameData& gameData);
  // The recording clock, run by a component; it ends in the first frame the recording is stopped.
  static engine::Routine StartRecordingTimer(std::shared_ptr<ReplayRecorder> recorder);
  void AddNewData(const std::optional<std::string>& data, const std::optional<std::string>& key, float delay);
  // Adds the closing entry (the data, if any, stamped now; the key is not used) and stops.
  void StopRecording(const std::optional<std::string>& data, const std::optional<std::string>& key);
  const ReplayData& GetCurrentReplay() const { return replayData; }
};

}  // namespace Tessil::Tourney::Connector
