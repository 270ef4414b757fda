#pragma once
// TracksManager: the four tracks of a race. Placeholder until the race world is built: it lays
// plain tracks (no environment, finish line, blocks or result animations) and moves their runners.
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/core/singleton.h"

namespace Tessil {
struct OpponentData;
}
class Track;

class TracksManager : public Singleton<TracksManager> {
 public:
  std::vector<engine::Ref<Track>> tracks;
  std::map<std::string, engine::Ref<Track>> ReplayTrack;  // opponent id -> track

  // Track 0 is the local player's.
  virtual void InitializeTracks(int playersCount, int totalTrackLength);
  // Nothing happens for a track that does not exist.
  void MovePlayerInTrack(int index, const std::string& word, bool lastWord);
  // Opponents take tracks 1, 2, 3 in order; of two with one id the first keeps the track.
  void InitReplaytrack(const std::vector<Tessil::OpponentData>& opponents);
  // Replay calls for an id without a track do nothing.
  void MoveSelectedPlayer(const std::string& playerId, const std::string& word, bool isLastMove);
  void PlayerReplayStopped(const std::string& playerId);
  // Track 0, or nullptr before the tracks are laid.
  Track* GetPlayerTrack() const;
  // Removes the tracks and their runners after a race.
  virtual void ResetTracks();
};
