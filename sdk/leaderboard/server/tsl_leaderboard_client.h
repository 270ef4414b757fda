#pragma once
// The leaderboard client. TSLLeaderboardAPIClient builds each request and reads its reply over
// the SDK's transport; TSLLeaderboardClient is the wrapper the communicator calls. Only the
// unclaimed-reward request exists so far; the catalogue, members, score, last-played and claim
// requests come with the rest of the leaderboard SDK.
//
// Requests go to the platform client's address with its port (a service on another port than the
// scheme's own is still reached) and carry the four authorised headers. Every answer comes on the
// main thread at a later frame: the record, or the failure (the transport's unchanged, or the
// reader's when the reply does not fit its record). Nothing is retried or caught here.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/uri.h"
#include "sdk/leaderboard/server/leaderboard_records.h"
#include "sdk/tourney/transport/http_adapter.h"

namespace Tessil::Common {
class CommonClient;
}

namespace TSL::Leaderboard::Server {

template <class Interface>
using OnRecord = std::function<void(std::shared_ptr<Interface>)>;
using Tessil::Server::OnFailure;

class TSLLeaderboardAPIClient {
 public:
  static constexpr const char* kPendingRewardPath = "/v1/leaderboards/unclaimedreward";

  TSLLeaderboardAPIClient(engine::net::Uri baseUri, std::unique_ptr<Tessil::Server::IHttpAdapter> adapter, int timeout);

  std::unique_ptr<Tessil::Server::IHttpAdapter> HttpAdapter;
  int Timeout;  // seconds, for every request

  void PendingLBReward(const std::string& authToken, OnRecord<Data::IPendingReward> done, OnFailure failed);

  const engine::net::Uri& baseUri() const { return _baseUri; }

 private:
  engine::net::Uri _baseUri;
};

class TSLLeaderboardClient {
 public:
  // The platform client's address, a new adapter of its own and the platform's default time-out.
  explicit TSLLeaderboardClient(const Tessil::Common::CommonClient& baseClient);

  void GetPendingLBReward(const std::string& authToken, OnRecord<Data::IPendingReward> done, OnFailure failed);

  TSLLeaderboardAPIClient& apiClient() { return *_apiClient; }

 private:
  std::unique_ptr<TSLLeaderboardAPIClient> _apiClient;
};

}  // namespace TSL::Leaderboard::Server
