#pragma once
// DuelReplaySystem: the entry point of a duel's opponent playback. It plays the opponents' replays
// by time (their frames move the runners through GameReplaySystem), or, with a duel widget and
// the gradual mode, counts the first opponent's recorded score up on the widget. It tears the
// playback down when a race ends, and offers score-only recording.
//
// Score entries are whole numbers read without the locale; an entry whose stamp or score is not a
// number is skipped (logged). The subscriptions end when this component is destroyed.
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/connector/replay_data.h"
#include "shell/core/singleton.h"

class DuelWidget;

class DuelReplaySystem : public Singleton<DuelReplaySystem> {
 public:
  engine::Ref<DuelWidget> duelWidget;  // none is attached by the game
  bool gradualScoreIncrease = false;

  void Start() override;
  void OnDestroy() override;

  void PlayOpponentReplay(const Tessil::Match& match, bool useWidget, bool gradualScoreIncrease, float widgetOffsetFromTop);
  void OnPerfomFunction(const std::string& playerId, const std::string& data, bool isLastMove);
  void OnReplayStoppedPlaying(const std::string& playerId);
  void StopReplayPlaying();
  // Destroys the widget's object, if one is attached, and this object (at the end of the frame).
  void DestroyDuelReplayWidget();
  void SetPlayerScoreOnWidget(int score);
  void StartRecordingReplay(const Tessil::Tourney::Connector::ReplayData::GameData& gameData);
  void AddScoreToReplayRecorder(int score);
  void StopRecordingReplay();

 private:
  engine::Routine StartGradualScoreIncreaseRoutine();
  engine::EventToken frameSubscription_ = 0;
  engine::EventToken stopSubscription_ = 0;
};
