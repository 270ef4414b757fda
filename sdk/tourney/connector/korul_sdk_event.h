#pragma once
// KorulSDKEvent: the face the tournament SDK shows to the game. Placeholder until the event hub is
// built: the start of a play (the tournament bridge listens to OnPlay), the recording of the
// player's replay through a ReplayRecorder and the start of the opponents' playback.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/connector/replay_recorder.h"
#include "sdk/tourney/ui/panels.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Tourney::Connector {

class KorulSDKEvent : public Tessil::Common::Utility::MonoSingleton<KorulSDKEvent> {
 public:
  bool isTourney = false;  // from a play until the player goes back to the lobby
  UI::Panels PrevPanel = UI::Panels::None;
  std::string tourneyID;
  engine::Event<const Tessil::Match&> OnPlay;
  std::shared_ptr<ReplayRecorder> replayRecorder;  // the current recording; none before the first

  // A new recorder (the earlier replay is dropped), started with the map, its clock running.
  void StartRecording(const std::map<std::string, std::string>& gameData);
  // False (logged) without a recorder; true otherwise, also when the recorder has stopped.
  bool AddNewData(const std::optional<std::string>& data, float delay, const std::optional<std::string>& key);
  bool StopRecording(const std::optional<std::string>& data, const std::optional<std::string>& key);
  // The current recording's replay; none (logged) before the first recording.
  std::shared_ptr<ReplayData> GetCurrentReplay();
  // Starts the opponents' playback when the first opponent has a replay (a bot match has none).
  void InitializeTimeDuelReplay(const Tessil::Match& match, bool useWidget, bool gradualScoreIncrease,
                                float widgetOffsetFromTop);

  // Placeholder: notes where the play came from and raises OnPlay (the test replays of the hub
  // are to follow).
  void FireOnPlayClick(UI::Panels prevPanel, const Tessil::Match& match) {
    PrevPanel = prevPanel;
    isTourney = true;
    tourneyID = match.tournamentID;
    OnPlay.Invoke(match);
  }
};

}  // namespace Tessil::Tourney::Connector
