#pragma once
// TourneyManager: the bridge between the game and the tournament SDK. Placeholder until the
// bridge is built: the tournament id of the match being played and the start of the opponents'
// replays, which does nothing yet.
#include <string>

#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class TourneyManager : public Singleton<TourneyManager> {
 public:
  std::string TourneyID;  // sent as "korul_id" with the race's analytics

  // Placeholder: starts the opponents' replays once a race has started.
  virtual void InitReplay() {}
};
