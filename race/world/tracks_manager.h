#pragma once
// TracksManager: the four tracks of a race. Placeholder until the race world is built: it lays
// plain tracks (no environment, finish line, blocks or result animations) and moves their runners.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class Track;

class TracksManager : public Singleton<TracksManager> {
 public:
  std::vector<engine::Ref<Track>> tracks;

  // Track 0 is the local player's.
  virtual void InitializeTracks(int playersCount, int totalTrackLength);
  // Nothing happens for a track that does not exist.
  void MovePlayerInTrack(int index, const std::string& word, bool lastWord);
  // Track 0, or nullptr before the tracks are laid.
  Track* GetPlayerTrack() const;
  // Removes the tracks and their runners after a race.
  virtual void ResetTracks();
};
