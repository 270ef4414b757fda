#pragma once
// TracksManager: the race's tracks, one per racer (track 0 is the local player's, opponents use
// 1 to 3). It lays them out beside each other along +z and places the finish line, moves a
// runner by a word, maps opponent ids to tracks, reports each track's end, plays the result
// animations and confetti, and resets everything when the race is left. Tracks are made once
// from "Gameplay/Track" and reused from race to race (inactive between races).
//
// Replay calls with an id the map does not hold do nothing; of two opponents sharing an id the
// first keeps the track.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/core/singleton.h"

namespace Tessil {
struct OpponentData;
}
struct LeaderResult;
class Environment;
class EnvironmentManager;
class Track;

class TracksManager : public Singleton<TracksManager> {
 public:
  engine::Ref<engine::Transform> tracksContainer;
  float trackSpacing = 2;
  engine::Ref<Environment> currentEnvironment;
  std::vector<engine::Ref<Track>> tracks;
  engine::Ref<EnvironmentManager> environmentManager;
  std::map<std::string, engine::Ref<Track>> ReplayTrack;
  // (player id, empty for a track with none; from a bot; score in milliseconds)
  engine::Event<const std::string&, bool, std::int64_t> OnPlayerGameEnded;

  void OnEnable() override;
  // Track 0 is the local player's.
  virtual void InitializeTracks(int playersCount, int totalTrackLength);
  void InitReplaytrack(const std::vector<Tessil::OpponentData>& opponents);
  // Nothing happens for a track that does not exist.
  void MovePlayerInTrack(int index, const std::string& word, bool lastWord);
  void MoveSelectedPlayer(const std::string& playerId, const std::string& word, bool isLastMove);
  void PlayerReplayStopped(const std::string& playerId);
  void CallOnPlayerGameEnded(Track* track, bool fromReplayStopped, bool fromBot, float botScore);
  void PlayResultAnimation(const std::vector<LeaderResult>& results);
  void PlayConfetti(int index);
  // Track 0, or nullptr before the tracks are laid.
  Track* GetPlayerTrack() const;
  bool IsPlayerCompleted(const std::string& userId) const;
  bool IsPlayerGameEnded(const std::string& userId) const;
  // Only in a race: every track goes back to rest, the environment is unloaded.
  virtual void ResetTracks();

 private:
  void CreateNewTracks(int count);
  Track* TrackOf(const std::string& userId) const;
  int IndexOf(const Track* track) const;
  engine::Ref<Environment> lastEnvironment_;  // the one the last set-up used
};
