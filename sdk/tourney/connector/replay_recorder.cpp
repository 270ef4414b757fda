/*
 * Records time-stamped entries against a clock that a routine advances frame by frame, leaving out
 * paused time. The clock and AddNewData both depend on IsRecording, while the replay itself stays
 * until the next StartRecording.
 */
#include "sdk/tourney/connector/replay_recorder.h"

#include <cmath>
#include <limits>

#include "shell/core/debug_log.h"

namespace Tessil::Tourney::Connector {

void ReplayRecorder::StartRecording(const ReplayData::GameData& gameData) {
  replayData = ReplayData(gameData);
  IsRecording = true;
  recordingTimer = 0;
}

engine::Routine ReplayRecorder::StartRecordingTimer(std::shared_ptr<ReplayRecorder> recorder) {
  while (recorder->IsRecording) {
    co_await engine::NextFrame{};
    // Tested again because recording may stop during the wait, and the clock StopRecording set to
    // 0 must stay there.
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
    // Held within 32 bits: a clock of weeks must not wrap into a negative stamp.
    const double ms = std::floor((static_cast<double>(recordingTimer) - static_cast<double>(delay)) * 1000.0);
    const double held = std::fmax(std::fmin(ms, std::numeric_limits<int>::max()), std::numeric_limits<int>::min());
    int t = std::isnan(held) ? 0 : static_cast<int>(held);
    DebugLog::Log(" _timeInMilliseonds : " + ReplayNumbers::IntText(t));
    // A clock of 2.5 s with a delay of 0.5 gives "2000"; at 0.25 s the same delay gives -250,
    // which becomes 16.
    if (t <= 0) {
      DebugLog::Log("Time was setting Wrong : _timeInMilliseonds : " + ReplayNumbers::IntText(t));
      t = 16;
    }
    stamp = ReplayNumbers::IntText(t);
  }
  replayData.intervalData.emplace_back(std::move(stamp), data);
}

void ReplayRecorder::StopRecording(const std::optional<std::string>& data, const std::optional<std::string>&) {
  // Must come before the flag falls, or AddNewData would ignore this last entry. Its stamp is
  // taken from the clock.
  AddNewData(data, std::nullopt, 0);
  IsRecording = false;
  recordingTimer = 0;
}

}  // namespace Tessil::Tourney::Connector
