#pragma once
// SingleReplayPlayer: plays one opponent's replay by time. Its clock starts at 0 with the playback
// and advances by the scaled frame time (a paused game stands still); once a frame, at its end, the
// next entry is released when the clock has reached its time stamp, so entries due together come
// out on consecutive frames. After the last entry it stops and raises the stop event with the id.
//
// A time stamp is read without the locale, with ',' or '/' taken as the decimal point; one that is
// not a number is skipped (logged).
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/replay_data.h"

class SingleReplayPlayer : public engine::Component {
 public:
  bool playingReplay = false;
  float playingTimer = 0;  // seconds
  Tessil::Tourney::Connector::ReplayData opponentReplayData;
  std::string _replayPlayerID;
  engine::RoutineHandle replayRoutine;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartSingleReplay(const std::string& playerId, const Tessil::Tourney::Connector::ReplayData& replay);
  void ExecuteDataString(const std::string& data, bool isLastMove);
  void StopPlayingReplay(bool isEvent = false);

  // The stamp's time in seconds, or nothing when it is not a number.
  static std::optional<double> StampSeconds(const std::string& stamp, bool inMilliseconds);

 private:
  engine::Routine StartReplay();
};
