#pragma once
// DuelReplaySystem: the playback of the opponents' replays and the duel widget. Placeholder until
// the playback is built: a playback request is only noted, so there is nothing to stop.
#include "engine/core/engine.h"
#include "sdk/tourney/connector/match.h"
#include "shell/core/debug_log.h"
#include "shell/core/singleton.h"

class DuelReplaySystem : public Singleton<DuelReplaySystem> {
 public:
  void DestroyDuelReplayWidget() {}
  void StopReplayPlaying() {}
  // Placeholder: notes the request.
  void PlayOpponentReplay(const Tessil::Match&, bool useWidget, bool gradual, float) {
    DebugLog::Log("PlayOpponentReplay Hit >>>>>");
    gradualScoreIncrease = gradual;
    lastUseWidget = useWidget;
    ++playRequests;
  }
  bool gradualScoreIncrease = false;
  bool lastUseWidget = false;
  int playRequests = 0;
};
