#pragma once
// KorulSDKEvent: the face the tournament SDK shows to the game. Placeholder until the event hub is
// built: only the start of a play exists (the tournament bridge listens to OnPlay).
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/ui/panels.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Tourney::Connector {

class KorulSDKEvent : public Tessil::Common::Utility::MonoSingleton<KorulSDKEvent> {
 public:
  bool isTourney = false;  // from a play until the player goes back to the lobby
  UI::Panels PrevPanel = UI::Panels::None;
  std::string tourneyID;
  engine::Event<const Tessil::Match&> OnPlay;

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
