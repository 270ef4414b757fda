#pragma once
// TSLLeaderboardCommunicator: the game's door to the leaderboard service. Placeholder until the
// leaderboard SDK is built: a score submission is only counted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sdk/leaderboard/server/leaderboard_records.h"
#include "shell/core/mono_singleton.h"

namespace TSL::Leaderboard::Controller {

class TSLLeaderboardCommunicator : public Tessil::Common::Utility::MonoSingleton<TSLLeaderboardCommunicator> {
 public:
  // Placeholder: submits a score to a board's partition; nothing answers yet.
  void SubmitLBRecord(const std::string& LBId, const std::string& PartitionKey, std::uint64_t score,
                      const std::string& DisplayScore,
                      std::function<void(std::shared_ptr<Data::ISubmitScore>)> OnReceived) {
    (void)LBId, (void)PartitionKey, (void)score, (void)DisplayScore, (void)OnReceived;
    ++submissions;
  }
  int submissions = 0;
};

}  // namespace TSL::Leaderboard::Controller
