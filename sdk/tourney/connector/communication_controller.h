#pragma once
// CommunicationController: the game's door to the tournament service. Placeholder until the
// communication controller and the tournament client are built: a play-duel request is answered
// with an error a frame later, as an unreachable service would answer it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/tournament/tournament_records.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Tourney::Connector {

class CommunicationController : public Tessil::Common::Utility::MonoSingleton<CommunicationController> {
 public:
  using OnPlayDuel = std::function<void(std::shared_ptr<Data::IAPIPlayDuel>)>;
  using OnError = std::function<void(int code, const std::string& message)>;

  static constexpr int kNoServiceCode = -1;
  static constexpr const char* kNoServiceMessage = "The tournament service is not available";

  // Placeholder: asks for `oppCount` recorded opponents of the duel; answers OnError.
  void PlayDuel(const std::string& tourneyId, int oppCount, OnPlayDuel OnReceived, OnError OnErrorRcvd);
  int playDuelRequests = 0;

 private:
  engine::Routine AnswerUnavailable(OnError onError);
};

}  // namespace Tessil::Tourney::Connector
