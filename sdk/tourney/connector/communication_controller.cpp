#include "sdk/tourney/connector/communication_controller.h"

namespace Tessil::Tourney::Connector {

void CommunicationController::PlayDuel(const std::string&, int, OnPlayDuel, OnError OnErrorRcvd) {
  ++playDuelRequests;
  StartRoutine(AnswerUnavailable(std::move(OnErrorRcvd)));
}

engine::Routine CommunicationController::AnswerUnavailable(OnError onError) {
  co_await engine::NextFrame{};
  if (onError) onError(kNoServiceCode, kNoServiceMessage);
}

}  // namespace Tessil::Tourney::Connector
