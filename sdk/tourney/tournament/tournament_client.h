#pragma once
// The tournament client: each of the service's sixteen tournament operations as one HTTP request,
// its reply read into its record. TournamentApiClient builds and sends the requests over its own
// adapter; TournamentClient is the facade the communication controller calls, handing each reply
// on as its record's read-only face.
//
// Every request carries the four authorised headers ("Authorization", "userid", "version",
// "platform"), an endpoint's own header right after "userid". Ids in paths are escaped whole (a "/"
// becomes %2F); an id of "." or ".." is refused before sending. Every answer comes on the main
// thread at a later frame: the record, or the failure (the transport's unchanged, or the reader's
// when the reply does not fit its record).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/uri.h"
#include "sdk/tourney/connector/replay_data.h"
#include "sdk/tourney/platform/common_client.h"
#include "sdk/tourney/tournament/tournament_records.h"
#include "sdk/tourney/transport/http_adapter.h"

namespace Tessil::Tourney::Server {

using Tessil::Server::OnFailure;
template <class Interface>
using OnRecord = std::function<void(std::shared_ptr<Interface>)>;
using Metadata = std::map<std::string, std::string>;

class TournamentApiClient {
 public:
  TournamentApiClient(engine::net::Uri baseUri, std::unique_ptr<Tessil::Server::IHttpAdapter> adapter, int timeout);

  std::unique_ptr<Tessil::Server::IHttpAdapter> HttpAdapter;
  int Timeout;  // seconds, for every request
  std::string appVersion;

  // Also makes StartLevel the "user_level" the joins send.
  void getTourneyDetail(const std::string& authToken, int StartLevel, int EndLevel,
                        OnRecord<Data::IApiTourneyList> done, OnFailure failed);
  void JoinTourney(const std::string& authToken, const std::string& tourID, OnRecord<Data::IAPIJoinTourney> done,
                   OnFailure failed);
  void JoinDuel(const std::string& authToken, const std::string& duelID, OnRecord<Data::IAPIJoinDuel> done,
                OnFailure failed);
  void PlayDuel(const std::string& authToken, const std::string& duelID, int oppCount,
                OnRecord<Data::IAPIPlayDuel> done, OnFailure failed);
  void PlayTourney(const std::string& authToken, const std::string& tourID, const std::string& buy_type,
                   OnRecord<Data::IApiPlayTourney> done, OnFailure failed);
  // An absent replay (null) is sent as null.
  void submitScore(const std::string& authToken, const std::string& LbId, std::int64_t Score,
                   const std::string& displayScore, const Connector::ReplayData* replayData,
                   OnRecord<Data::IApiSubmitScore> done, OnFailure failed);
  // "metadata" goes only when a map is given, as a string holding its JSON.
  void submitDuelScore(const std::string& authToken, const std::string& matchID, std::int64_t Score,
                       const std::string& displayScore, const Connector::ReplayData* replayData,
                       const Metadata* metadata, bool replayValid, OnRecord<Data::IApiSubmitDuelScore> done,
                       OnFailure failed);
  void getLeaderBoard(const std::string& authToken, const std::string& LbId,
                      OnRecord<Data::IApiLeaderRecordList> done, OnFailure failed);
  void getCompletedTourneyData(const std::string& authToken, const std::string& Cate,
                               OnRecord<Data::IAPICompTourneyList> done, OnFailure failed);
  void getClaimData(const std::string& authToken, const std::string& LbId, OnRecord<Data::IAPIClaimData> done,
                    OnFailure failed);
  void createFriendly(const std::string& authToken, const std::string& tourneyName, int attempts, int duration,
                      OnRecord<Data::IAPICreateFriendly> done, OnFailure failed);
  void joinFriendly(const std::string& authToken, const std::string& code, OnRecord<Data::IAPIJoinFriendly> done,
                    OnFailure failed);
  void getFriendlyDetails(const std::string& authToken, OnRecord<Data::IAPIFriendlyTourneyList> done,
                          OnFailure failed);
  void PlayFriendlyTourney(const std::string& authToken, const std::string& tourID,
                           OnRecord<Data::IApiPlayFriendlyTourney> done, OnFailure failed);
  void getCurrencyData(const std::string& authToken, OnRecord<Data::IAPICurrencyList> done, OnFailure failed);
  void UnclaimedRewards(const std::string& authToken, OnRecord<Data::IAPIUnclaimedRewards> done, OnFailure failed);

  const engine::net::Uri& baseUri() const { return _baseUri; }

 private:
  struct Request;
  template <class Record>
  void Send(const std::string& authToken, Request request, OnRecord<const Record> done, OnFailure failed);

  engine::net::Uri _baseUri;
  std::string _platform;
  std::string _userLevel;  // the start of the latest list request's level window; empty before one
};

class TournamentClient {
 public:
  // The platform client's address, a new adapter of its own and the platform's default time-out.
  explicit TournamentClient(const Common::CommonClient& client);

  void GetTourneyList(const std::string& authToken, int StartLevel, int EndLevel,
                      OnRecord<Data::IApiTourneyList> done, OnFailure failed);
  void JoinTournament(const std::string& authToken, const std::string& TourneyId,
                      OnRecord<Data::IAPIJoinTourney> done, OnFailure failed);
  void JoinDuel(const std::string& authToken, const std::string& DuelId, OnRecord<Data::IAPIJoinDuel> done,
                OnFailure failed);
  void PlayDuel(const std::string& authToken, const std::string& DuelId, int oppCount,
                OnRecord<Data::IAPIPlayDuel> done, OnFailure failed);
  void PlayTourney(const std::string& authToken, const std::string& tourneyId, const std::string& attemptType,
                   OnRecord<Data::IApiPlayTourney> done, OnFailure failed);
  void SubmitScore(const std::string& authToken, const std::string& tourneyID, std::int64_t Score,
                   const std::string& displayScore, const Connector::ReplayData* replayData,
                   OnRecord<Data::IApiSubmitScore> done, OnFailure failed);
  void SubmitDuelScore(const std::string& authToken, const std::string& matchID, std::int64_t Score,
                       const std::string& displayScore, const Connector::ReplayData* replayData,
                       const Metadata* metadata, bool replayValid, OnRecord<Data::IApiSubmitDuelScore> done,
                       OnFailure failed);
  void getLeaderBoard(const std::string& authToken, const std::string& lbId,
                      OnRecord<Data::IApiLeaderRecordList> done, OnFailure failed);
  void getCompletedTourneyData(const std::string& authToken, const std::string& Cate,
                               OnRecord<Data::IAPICompTourneyList> done, OnFailure failed);
  void GetClaimData(const std::string& authToken, const std::string& lbId, OnRecord<Data::IAPIClaimData> done,
                    OnFailure failed);
  void CreateFriendly(const std::string& authToken, const std::string& tourneyName, int attempts, int duration,
                      OnRecord<Data::IAPICreateFriendly> done, OnFailure failed);
  void JoinFriendly(const std::string& authToken, const std::string& code, OnRecord<Data::IAPIJoinFriendly> done,
                    OnFailure failed);
  void GetFriendlyDetails(const std::string& authToken, OnRecord<Data::IAPIFriendlyTourneyList> done,
                          OnFailure failed);
  void PlayFriendlyTourney(const std::string& authToken, const std::string& tourneyId,
                           OnRecord<Data::IApiPlayFriendlyTourney> done, OnFailure failed);
  void GetCurrencyData(const std::string& authToken, OnRecord<Data::IAPICurrencyList> done, OnFailure failed);
  void UnclaimedRewards(const std::string& authToken, OnRecord<Data::IAPIUnclaimedRewards> done, OnFailure failed);

  TournamentApiClient& apiClient() { return *_apiClient; }

 private:
  std::unique_ptr<TournamentApiClient> _apiClient;
};

}  // namespace Tessil::Tourney::Server
