/*
 * Turns one stored replay into a timed stream of calls on the TimeReplayPlayer. StartSingleReplay
 * fills the shared fields and starts the StartReplay routine; Update moves playingTimer, and the
 * routine only reads it. Entries and the end of the replay are passed on with the opponent's id,
 * and both are dropped silently when no TimeReplayPlayer exists.
 */
#include "sdk/tourney/connector/single_replay_player.h"

#include "sdk/tourney/connector/time_replay_player.h"
#include "shell/core/debug_log.h"

using Tessil::Tourney::Connector::ReplayData;
using Tessil::Tourney::Connector::TimeReplayPlayer;

void SingleReplayPlayer::Start() {
  engine::DontDestroyOnLoad(gameObject());
  gameObject()->SetActive(true);
}

void SingleReplayPlayer::Update() {
  if (playingReplay && engine::Time::timeScale() > 0) playingTimer += engine::Time::deltaTime();
}

// Playback does not resume on enabling: the routine is started only in StartSingleReplay.
void SingleReplayPlayer::OnDisable() { StopRoutine(replayRoutine); }
void SingleReplayPlayer::OnDestroy() { StopRoutine(replayRoutine); }

// The fields are set before the routine starts, because StartReplay takes its entries and the time
// unit from opponentReplayData.
void SingleReplayPlayer::StartSingleReplay(const std::string& playerId, const ReplayData& replay) {
  _replayPlayerID = playerId;
  opponentReplayData = replay;
  playingReplay = true;
  playingTimer = 0;
  replayRoutine = StartRoutine(StartReplay());
}

// With inMilliseconds "1500" gives 1.5; without it "1,5" gives 1.5 as well.
std::optional<double> SingleReplayPlayer::StampSeconds(const std::string& stamp, bool inMilliseconds) {
  std::string text = stamp;
  for (char& c : text)
    if (c == ',' || c == '/') c = '.';
  const std::optional<double> t = Tessil::Tourney::Connector::ReplayNumbers::ReadNumber(text);
  if (!t) return std::nullopt;
  return inMilliseconds ? *t / 1000.0 : *t;
}

engine::Routine SingleReplayPlayer::StartReplay() {
  DebugLog::Log("StartReplay 1 >>False");
  DebugLog::Log(std::string("StartReplay 2 >>") + (opponentReplayData.timeInMilliseconds ? "True" : "False"));
  DebugLog::Log("StartReplay 3 >>False");
  DebugLog::Log("Starting Opponent Replay");
  // Copies: the replay is cleared when it stops.
  const bool inMilliseconds = opponentReplayData.timeInMilliseconds;
  const auto entries = opponentReplayData.intervalData;
  const std::size_t total = entries.size();
  std::size_t released = 0;
  for (;;) {
    // A replay without entries ends here on the first pass, and still raises the stop event.
    if (released >= total) {
      StopPlayingReplay(true);
      co_return;
    }
    const auto& entry = entries[released];
    const std::optional<double> due = StampSeconds(entry.i, inMilliseconds);
    if (!due) {
      DebugLog::LogWarning("Replay entry " + std::to_string(released) + " of " + _replayPlayerID +
                           " has no time stamp: skipped");
      // A skipped entry uses up a frame like a released one, since the wait below is shared by all
      // paths.
      ++released;
    } else if (static_cast<double>(playingTimer) >= *due) {
      // An entry without data is passed on as empty text, so listeners still learn of the last
      // move.
      ExecuteDataString(entry.d.value_or(""), released == total - 1);
      ++released;
    }
    co_await engine::EndOfFrame{};
  }
}

void SingleReplayPlayer::ExecuteDataString(const std::string& data, bool isLastMove) {
  DebugLog::Log("ExecuteDataString : _replayPlayerID : " + _replayPlayerID + "  _data : " + data);
  if (TimeReplayPlayer* manager = TimeReplayPlayer::Existing()) manager->FireExecuteString(_replayPlayerID, data, isLastMove);
}

void SingleReplayPlayer::StopPlayingReplay(bool isEvent) {
  opponentReplayData = ReplayData();
  playingReplay = false;
  playingTimer = 0;
  if (TimeReplayPlayer* manager = TimeReplayPlayer::Existing()) manager->StopPlayingReplay(_replayPlayerID, isEvent);
}
