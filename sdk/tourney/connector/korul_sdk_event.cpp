#include "sdk/tourney/connector/korul_sdk_event.h"

#include "race/replay/duel_replay_system.h"
#include "sdk/tourney/connector/time_replay_player.h"
#include "shell/core/debug_log.h"

namespace Tessil::Tourney::Connector {

namespace {
constexpr const char* kNoRecorder = "Replay Recorder is not initialized. Please call 'StartRecording' function ";
}

void KorulSDKEvent::StartRecording(const std::map<std::string, std::string>& gameData) {
  DebugLog::Log("StartRecording Hit >>>");
  replayRecorder = std::make_shared<ReplayRecorder>();
  replayRecorder->StartRecording(gameData);
  StartRoutine(ReplayRecorder::StartRecordingTimer(replayRecorder));
}

bool KorulSDKEvent::AddNewData(const std::optional<std::string>& data, float delay,
                               const std::optional<std::string>& key) {
  if (!replayRecorder) {
    DebugLog::LogError(kNoRecorder);
    return false;
  }
  replayRecorder->AddNewData(data, key, delay);
  return true;
}

bool KorulSDKEvent::StopRecording(const std::optional<std::string>& data, const std::optional<std::string>& key) {
  if (!replayRecorder) {
    DebugLog::LogError(kNoRecorder);
    return false;
  }
  replayRecorder->StopRecording(data, key);
  return true;
}

std::shared_ptr<ReplayData> KorulSDKEvent::GetCurrentReplay() {
  if (!replayRecorder) {
    DebugLog::LogError("Replay Recorder was not initialized. No replay data has been recorded");
    return nullptr;
  }
  return std::make_shared<ReplayData>(replayRecorder->GetCurrentReplay());
}

void KorulSDKEvent::InitializeTimeDuelReplay(const Tessil::Match& match, bool useWidget, bool gradualScoreIncrease,
                                             float widgetOffsetFromTop) {
  if (match.OpponentsDetail.empty() || !match.OpponentsDetail.front().replayData) return;
  TimeReplayPlayer::Instance()->SetOpponentReplayData(match.OpponentsDetail);
  DuelReplaySystem::Instance()->PlayOpponentReplay(match, useWidget, gradualScoreIncrease, widgetOffsetFromTop);
}

}  // namespace Tessil::Tourney::Connector
