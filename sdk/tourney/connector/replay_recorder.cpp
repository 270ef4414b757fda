#include "sdk/tourney/connector/replay_recorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/core/debug_log.h"

namespace Tessil::Tourney::Connector {

void ReplayRecorder::StartRecording(const std::map<std::string, std::string>& gameData) {
  replayData = ReplayData{gameData, true, {}};
  IsRecording = true;
  recordingTimer = 0;
}

engine::Routine ReplayRecorder::StartRecordingTimer(std::shared_ptr<ReplayRecorder> recorder) {
  while (recorder->IsRecording) {
    co_await engine::NextFrame{};
    if (!recorder->IsRecording) break;
    if (engine::Time::timeScale() > 0) recorder->recordingTimer += engine::Time::deltaTime();
  }
}

void ReplayRecorder::AddNewData(const std::optional<std::string>& data, const std::optional<std::string>& key,
                                float delay) {
  if (!IsRecording) return;
  std::string stamp;
  if (key) {
    stamp = *key;
  } else {
    const double ms = std::floor((static_cast<double>(recordingTimer) - delay) * 1000.0);
    int t = ms > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(std::max(ms, -1.0));
    DebugLog::Log(" _timeInMilliseonds : " + std::to_string(t));
    if (t <= 0) {
      DebugLog::Log("Time was setting Wrong : _timeInMilliseonds : " + std::to_string(t));
      t = 16;
    }
    stamp = std::to_string(t);
  }
  replayData.intervalData.push_back(IntervalData{stamp, data});
}

void ReplayRecorder::StopRecording(const std::optional<std::string>& data, const std::optional<std::string>&) {
  AddNewData(data, std::nullopt, 0);
  IsRecording = false;
  recordingTimer = 0;
}

}  // namespace Tessil::Tourney::Connector
