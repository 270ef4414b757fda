#pragma once
// TSLLeaderboardSDKEvent: the leaderboard SDK's face to the game. A failed leaderboard request
// reaches OnServerError as a one-entry map from the operation's name to the failure's message.
// Placeholder until the leaderboard SDK is built: only the server-error event exists so far.
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Leaderboard::APICommunicator {

class TSLLeaderboardSDKEvent : public Tessil::Common::Utility::MonoSingleton<TSLLeaderboardSDKEvent> {
 public:
  using ErrorMap = std::map<std::string, std::string>;

  engine::Event<const ErrorMap&> OnServerError;

  void OnErrorFromServer(const ErrorMap& ErrorMsg) { OnServerError.Invoke(ErrorMsg); }
};

}  // namespace Tessil::Leaderboard::APICommunicator
