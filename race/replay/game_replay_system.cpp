/*
 * Carries race moves in and out of replays. For recording, a FrameData is written as JSON and
 * passed to KorulSDKEvent. For playback, Start subscribes to the replay player, and each frame is
 * parsed, checked and handed to TracksManager, which moves that player's runner. Stop events go to
 * TracksManager as well.
 */
#include "race/replay/game_replay_system.h"

#include "engine/core/text.h"
#include "engine/json/json.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/time_replay_player.h"
#include "shell/core/debug_log.h"

using Tessil::Tourney::Connector::KorulSDKEvent;
using Tessil::Tourney::Connector::ReplayNumbers::IntText;
using Tessil::Tourney::Connector::TimeReplayPlayer;

void GameReplaySystem::Start() {
  TimeReplayPlayer* playback = TimeReplayPlayer::Instance();
  // The tokens are kept because OnDestroy needs them to remove exactly these two handlers.
  frameSubscription_ = playback->ExecuteDataString.Add(
      this, [this](const std::string& id, const std::string& data, bool last) { OnPerfomFunction(id, data, last); });
  stopSubscription_ = playback->OnReplayStopped.Add(this, [this](const std::string& id) { OnReplayStoppedPlaying(id); });
}

void GameReplaySystem::OnDestroy() {
  if (TimeReplayPlayer* playback = TimeReplayPlayer::Existing()) {
    playback->ExecuteDataString.Remove(frameSubscription_);
    playback->OnReplayStopped.Remove(stopSubscription_);
  }
  // The base teardown runs last, after this object's handlers are off the playback.
  Singleton::OnDestroy();
}

void GameReplaySystem::StartRecordingReplay() {
  // The overload without arguments records under this fixed game data; the other takes the
  // caller's.
  StartRecordingReplay({{"TotalColumns", "5"}, {"TotalRows", "5"}, {"time_type", "true"}});
}

void GameReplaySystem::StartRecordingReplay(const GameData& gameData) { KorulSDKEvent::Instance()->StartRecording(gameData); }

void GameReplaySystem::AddDataToReplayRecorder(const FrameData& frame) {
  // OnPerfomFunction parses this same FrameData form back, so a change to its fields also affects
  // how recorded replays are read.
  KorulSDKEvent::Instance()->AddNewData(engine::json::Write(frame), 0, std::nullopt);
}

void GameReplaySystem::StopRecordingReplay() { KorulSDKEvent::Instance()->StopRecording(std::nullopt, std::nullopt); }

void GameReplaySystem::OnPerfomFunction(const std::string& playerId, const std::string& data, bool isLastMove) {
  DebugLog::Log("OnPerfomFunction : PlayerID : " + playerId);
  if (data.empty()) return;  // the closing entry
  DebugLog::Log("OnPerfomFunction : obj : " + data);
  FrameData frame;
  std::string error;
  if (!engine::json::TryParse(data, frame, error)) {
    // A frame that does not parse is logged and dropped; later frames still play.
    DebugLog::Log("Exception in Parsing : " + error);
    return;
  }
  const std::string word = engine::text::Trim(frame.correctWord);
  // A move needs a positive length and a word that is not just white space: "  " trims to nothing
  // and is dropped.
  if (frame.wordLength <= 0 || word.empty()) return;
  DebugLog::Log("OnPerfomFunction : Time : step Name : " + IntText(frame.sa) + " wordlength : " + IntText(frame.wordLength));
  // With no TracksManager the move is dropped, not kept for later.
  if (TracksManager* tracks = TracksManager::Existing()) tracks->MoveSelectedPlayer(playerId, word, isLastMove);
}

void GameReplaySystem::OnReplayStoppedPlaying(const std::string& playerId) {
  DebugLog::Log("REPLAY STOPPED EVENT");
  if (TracksManager* tracks = TracksManager::Existing()) tracks->PlayerReplayStopped(playerId);
}

void GameReplaySystem::PlayOpponentReplayAuto() { TimeReplayPlayer::Instance()->PlayOpponentReplay(); }

void GameReplaySystem::StopReplayPlaying() {
  // With no playback in existence there is nothing to stop, so a call at any time during teardown
  // does no harm.
  if (TimeReplayPlayer* playback = TimeReplayPlayer::Existing()) playback->StopPlayingReplay();
}
