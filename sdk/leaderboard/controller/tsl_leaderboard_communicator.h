#pragma once
// TSLLeaderboardCommunicator: the game's door to the leaderboard service. Only its start and the
// call of a score submission exist so far: the SDK controller hands it the platform client once a
// session exists; the leaderboard client and its operations come with the leaderboard SDK.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/uri.h"
#include "sdk/leaderboard/server/leaderboard_records.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Common {
class CommonClient;
}

namespace TSL::Leaderboard::Controller {

class TSLLeaderboardCommunicator : public Tessil::Common::Utility::MonoSingleton<TSLLeaderboardCommunicator> {
 public:
  // Placeholder: takes the service address and time-out the leaderboard client will use.
  void Init(const Tessil::Common::CommonClient* baseClient);
  // Placeholder: submits a score to a board's partition; only counted, nothing answers yet.
  void SubmitLBRecord(const std::string& LBId, const std::string& PartitionKey, std::uint64_t score,
                      const std::string& DisplayScore,
                      std::function<void(std::shared_ptr<Data::ISubmitScore>)> OnReceived);
  int submissions() const { return submissions_; }

  int initCount() const { return initCount_; }
  const engine::net::Uri& baseUri() const { return baseUri_; }
  int timeout() const { return timeout_; }

 private:
  int initCount_ = 0;
  engine::net::Uri baseUri_;
  int timeout_ = 0;
  int submissions_ = 0;
};

}  // namespace TSL::Leaderboard::Controller
