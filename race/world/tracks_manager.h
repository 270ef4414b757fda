#pragma once
// TracksManager: the four tracks of a race. Only what the game manager calls exists so far.
#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class TracksManager : public Singleton<TracksManager> {
 public:
  // Placeholder: removes the tracks, their blocks and runners after a race.
  virtual void ResetTracks();
};
