#include "race/replay/game_replay_system.h"

void GameReplaySystem::StartRecordingReplay(const GameData& data) {
  gameData = data.empty() ? GameData{{"TotalColumns", "5"}, {"TotalRows", "5"}, {"time_type", "true"}} : data;
  frames.clear();
  recording = true;
}

void GameReplaySystem::AddDataToReplayRecorder(const FrameData& frame) {
  if (recording) frames.push_back(frame);
}

void GameReplaySystem::StopRecordingReplay() { recording = false; }
