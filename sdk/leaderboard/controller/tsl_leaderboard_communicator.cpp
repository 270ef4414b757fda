#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"

#include "sdk/tourney/platform/common_client.h"

namespace TSL::Leaderboard::Controller {

void TSLLeaderboardCommunicator::Init(const Tessil::Common::CommonClient* baseClient) {
  if (!baseClient) return;
  ++initCount_;
  baseUri_ = baseClient->BaseUri();
  timeout_ = baseClient->Timeout();
}

void TSLLeaderboardCommunicator::SubmitLBRecord(const std::string&, const std::string&, std::uint64_t,
                                                const std::string&,
                                                std::function<void(std::shared_ptr<Data::ISubmitScore>)>) {
  ++submissions_;
}

}  // namespace TSL::Leaderboard::Controller
