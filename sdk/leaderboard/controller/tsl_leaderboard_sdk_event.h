#pragma once
// TSLLeaderboardSDKEvent: the leaderboard SDK's face to the game, and how the SDK tells the game
// anything: through these events, which the game subscribes. A failed leaderboard request reaches
// OnServerError as a one-entry map from the operation's name to the failure's message.
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Leaderboard::APICommunicator {

class TSLLeaderboardSDKEvent : public Tessil::Common::Utility::MonoSingleton<TSLLeaderboardSDKEvent> {
 public:
  using ErrorMap = std::map<std::string, std::string>;

  engine::Event<const std::string&> PlayWithPlaceID;  // a placement id
  engine::Event<> OnWatchAdSpinWheel;
  engine::Event<> OnBackToLobby;
  engine::Event<const ErrorMap&> OnServerError;

  void OnErrorFromServer(const ErrorMap& ErrorMsg) { OnServerError.Invoke(ErrorMsg); }
  // A signed-in session with a token exists.
  bool IsSessionCreated() const;
  void FireOnWatchADSpinWheel() { OnWatchAdSpinWheel.Invoke(); }
  // Asks for the board catalogue again; the reply is dropped (the stored catalogue stays).
  void PlacementCompleted(const std::string& PlacementKey);
  void PlayOnPlacementID(const std::string& PlaceID);
  void OnBackToLobbyHit();
};

}  // namespace Tessil::Leaderboard::APICommunicator
