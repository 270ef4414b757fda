#pragma once
// The leaderboard client: the service's six leaderboard operations, each one HTTP request under
// "/v1/leaderboards/" with its reply read into its record. TSLLeaderboardAPIClient builds and
// sends the requests over its own adapter; TSLLeaderboardClient is the wrapper the communicator
// calls. Neither keeps anything between requests, retries or catches.
//
// Requests go to the platform client's address with its port (a service on another port than the
// scheme's own is still reached), carry the four authorised headers ("Authorization", "userid",
// "version", "platform"; the claim adds "lb_id" last) and, in a query, each board id and partition
// key escaped as one value. Bodies are JSON objects; a score goes as a JSON number, exactly. Every
// answer comes on the main thread at a later frame: the record, or the failure (the transport's
// unchanged, or the reader's when the reply does not fit its record; the catalogue is read
// leniently, see leaderboard_records.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"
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
  static constexpr const char* kListPath = "/v1/leaderboards/list";
  static constexpr const char* kMembersPath = "/v1/leaderboards/members";
  static constexpr const char* kScorePath = "/v1/leaderboards/score";
  static constexpr const char* kLastPlayedPath = "/v1/leaderboards/lastplayed";
  static constexpr const char* kPendingRewardPath = "/v1/leaderboards/unclaimedreward";
  static constexpr const char* kClaimPath = "/v1/leaderboards/claimreward";

  TSLLeaderboardAPIClient(engine::net::Uri baseUri, std::unique_ptr<Tessil::Server::IHttpAdapter> adapter, int timeout);

  std::unique_ptr<Tessil::Server::IHttpAdapter> HttpAdapter;
  int Timeout;             // seconds, for every request
  std::string appVersion;  // as the device reports it, read once
  std::string SDKVersion = "1.9";  // no request carries it

  void LeaderboardList(const std::string& authToken, OnRecord<Data::ILeaderboardList> done, OnFailure failed);
  void LBRecord(const std::string& authToken, const std::string& LBId, const std::string& PartitionKey,
                OnRecord<Data::IApiLeaderRecordList> done, OnFailure failed);
  void SubmitLBRecord(const std::string& authToken, const std::string& LBID, const std::string& PartitionKey,
                      std::uint64_t score, const std::string& DisplayScore, OnRecord<Data::ISubmitScore> done,
                      OnFailure failed);
  void PreviousLeaderBoard(const std::string& authToken, const std::string& LBID,
                           OnRecord<Data::IApiLeaderRecordList> done, OnFailure failed);
  void PendingLBReward(const std::string& authToken, OnRecord<Data::IPendingReward> done, OnFailure failed);
  // "claim_type" "all" or "one"; the board id goes in the query and as the "lb_id" header.
  void ClaimLBReward(const std::string& authToken, const std::string& LBID, bool ClaimAll,
                     OnRecord<Data::IClaimReward> done, OnFailure failed);

  const engine::net::Uri& baseUri() const { return _baseUri; }

 private:
  struct Request {
    const char* method = "GET";
    const char* path = "/";
    std::vector<std::pair<std::string, std::string>> query;
    std::optional<std::string> boardHeader;  // "lb_id", after the four
    std::optional<nlohmann::ordered_json> body;
  };
  void Send(const std::string& authToken, const Request& request, Tessil::Server::OnReply onReply, OnFailure failed);

  engine::net::Uri _baseUri;
  std::string _platform;  // as the device reports it, read once
};

class TSLLeaderboardClient {
 public:
  // The platform client's address, a new adapter of its own and the platform's default time-out.
  explicit TSLLeaderboardClient(const Tessil::Common::CommonClient& baseClient);

  engine::Event<> OnLeaderBoardInit;  // part of the client's surface; nothing raises it

  void GetLeaderboardList(const std::string& authToken, OnRecord<Data::ILeaderboardList> done, OnFailure failed);
  void GetLeaderBoardRecord(const std::string& authToken, const std::string& LBId, const std::string& PartitionKey,
                            OnRecord<Data::IApiLeaderRecordList> done, OnFailure failed);
  void SubmitLBRecord(const std::string& authToken, const std::string& LBID, const std::string& PartitionKey,
                      std::uint64_t score, const std::string& DisplayScore, OnRecord<Data::ISubmitScore> done,
                      OnFailure failed);
  void GetPreviousLeaderBoard(const std::string& authToken, const std::string& LBID,
                              OnRecord<Data::IApiLeaderRecordList> done, OnFailure failed);
  void GetPendingLBReward(const std::string& authToken, OnRecord<Data::IPendingReward> done, OnFailure failed);
  void ClaimLBReward(const std::string& authToken, const std::string& LBID, bool ClaimAll,
                     OnRecord<Data::IClaimReward> done, OnFailure failed);

  TSLLeaderboardAPIClient& apiClient() { return *_apiClient; }

 private:
  std::unique_ptr<TSLLeaderboardAPIClient> _apiClient;
};

}  // namespace TSL::Leaderboard::Server
