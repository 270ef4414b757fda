#pragma once
// DuelReplaySystem: the playback of the opponents' replays and the duel widget. Placeholder until
// the playback is built: nothing is played, so there is nothing to stop.
#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class DuelReplaySystem : public Singleton<DuelReplaySystem> {
 public:
  void DestroyDuelReplayWidget() {}
  void StopReplayPlaying() {}
};
