#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"

#include "sdk/tourney/platform/common_client.h"

namespace TSL::Leaderboard::Controller {

void TSLLeaderboardCommunicator::Init(const Tessil::Common::CommonClient* baseClient) {
  if (!baseClient) return;
  ++initCount_;
  baseUri_ = baseClient->BaseUri();
  timeout_ = baseClient->Timeout();
}

}  // namespace TSL::Leaderboard::Controller
