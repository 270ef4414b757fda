#include "sdk/tourney/tournament/tournament_client.h"

#include "engine/json/json.h"
#include "engine/platform/device.h"
#include "sdk/tourney/tournament/record_reader.h"
#include "sdk/tourney/transport/reply_json.h"
#include "shell/core/debug_log.h"

namespace Tessil::Tourney::Server {

namespace {

using nlohmann::ordered_json;

engine::DeviceInfo& Device() { return engine::CurrentExtension<engine::DeviceInfo>(); }

// Bodies and replies are described in log lines, never shown.
std::string Size(std::size_t bytes) { return "<" + std::to_string(bytes) + " bytes>"; }

ordered_json Object(std::initializer_list<std::pair<const char*, ordered_json>> members) {
  auto object = ordered_json::object();
  for (const auto& [key, value] : members) object[key] = value;
  return object;
}

ordered_json ReplayJson(const Connector::ReplayData* replay) {
  return replay ? engine::json::ToJson(*replay) : ordered_json(nullptr);
}

}  // namespace

struct TournamentApiClient::Request {
  const char* method = "GET";
  const char* path = "/";
  std::optional<std::string> id;  // the path's last segment, escaped whole
  std::vector<std::pair<std::string, std::string>> query;
  std::optional<std::pair<std::string, std::string>> header;  // goes right after "userid"
  std::optional<ordered_json> body;
  // The endpoints' own log lines.
  const char* replyLog = nullptr;
  bool logBody = false;
  void (*onUnreadable)(const std::string& error) = nullptr;
};

TournamentApiClient::TournamentApiClient(engine::net::Uri baseUri, std::unique_ptr<Tessil::Server::IHttpAdapter> adapter,
                                         int timeout)
    : HttpAdapter(std::move(adapter)),
      Timeout(timeout),
      appVersion(Device().version()),
      _baseUri(std::move(baseUri)),
      _platform(Device().platform()) {}

template <class Record>
void TournamentApiClient::Send(const std::string& authToken, Request request, OnRecord<const Record> done,
                               OnFailure failed) {
  engine::net::Uri uri;
  std::optional<Tessil::Server::Bytes> bytes;
  try {
    uri = _baseUri.WithPath(request.path);
    if (request.id) uri = uri.AppendSegment(*request.id);
    if (!request.query.empty()) uri = uri.WithQuery(request.query);
    if (request.body) bytes = Tessil::Server::BodyBytes(*request.body);
  } catch (...) {
    Tessil::Server::FailLater(std::move(failed), std::current_exception());
    return;
  }
  if (request.logBody && bytes) {
    DebugLog::Log("Data Sending : " + Size(bytes->size()));
    DebugLog::Log("Data Sending 2222 : " + Size(bytes->size()));
  }
  Tessil::Server::Headers headers{{"Authorization", "Bearer " + authToken}, {"userid", authToken}};
  if (request.header) headers.push_back(*request.header);
  headers.emplace_back("version", appVersion);
  headers.emplace_back("platform", _platform);

  std::function<void(const std::string&)> onUnreadable;
  if (request.onUnreadable) onUnreadable = request.onUnreadable;
  auto onReply = [read = Data::ReplyInto<Record>(std::move(done), failed, std::move(onUnreadable)),
                  replyLog = request.replyLog](const std::string& reply) {
    if (replyLog) DebugLog::Log(replyLog + Size(reply.size()));
    read(reply);
  };
  HttpAdapter->SendAsync(request.method, uri, headers, bytes, Timeout, false, std::move(onReply), std::move(failed));
}

void TournamentApiClient::getTourneyDetail(const std::string& authToken, int StartLevel, int EndLevel,
                                           OnRecord<Data::IApiTourneyList> done, OnFailure failed) {
  Request r;
  r.path = "/v1/gettournamentdetails";
  r.query = {{"start_filter", std::to_string(StartLevel)}, {"end_filter", std::to_string(EndLevel)}};
  _userLevel = std::to_string(StartLevel);
  Send<Data::ApiTourneyList>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::JoinTourney(const std::string& authToken, const std::string& tourID,
                                      OnRecord<Data::IAPIJoinTourney> done, OnFailure failed) {
  Request r;
  r.method = "POST";
  r.path = "/v1/jointournament";
  r.id = tourID;
  r.body = Object({{"user_level", _userLevel}});
  Send<Data::APIJoinTourney>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::JoinDuel(const std::string& authToken, const std::string& duelID,
                                   OnRecord<Data::IAPIJoinDuel> done, OnFailure failed) {
  Request r;
  r.method = "POST";
  r.path = "/v1/joinduel";
  r.id = duelID;
  r.body = Object({{"user_level", _userLevel}});
  r.replyLog = "Content from JoinDuel -> ";
  Send<Data::APIJoinDuel>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::PlayDuel(const std::string& authToken, const std::string& duelID, int oppCount,
                                   OnRecord<Data::IAPIPlayDuel> done, OnFailure failed) {
  Request r;
  r.method = "POST";
  r.path = "/v1/playduel";
  r.id = duelID;
  r.body = Object({{"opponents", std::to_string(oppCount)}});  // the count as text
  r.replyLog = "Content from PlayDuel -> ";
  Send<Data::APIPlayDuel>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::PlayTourney(const std::string& authToken, const std::string& tourID,
                                      const std::string& buy_type, OnRecord<Data::IApiPlayTourney> done,
                                      OnFailure failed) {
  Request r;
  r.method = "POST";
  r.path = "/v1/playtournament";
  r.id = tourID;
  r.body = Object({{"buy_type", buy_type}});
  Send<Data::ApiPlayTourney>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::submitScore(const std::string& authToken, const std::string& LbId, std::int64_t Score,
                                      const std::string& displayScore, const Connector::ReplayData* replayData,
                                      OnRecord<Data::IApiSubmitScore> done, OnFailure failed) {
  Request r;
  r.method = "POST";
  r.path = "/v1/submitscore";
  r.id = LbId;
  try {
    r.body = Object({{"score", std::to_string(Score)}, {"displayscore", displayScore}, {"replay_data", ReplayJson(replayData)}});
  } catch (...) {
    Tessil::Server::FailLater(std::move(failed), std::current_exception());
    return;
  }
  Send<Data::ApiSubmitScore>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::submitDuelScore(const std::string& authToken, const std::string& matchID, std::int64_t Score,
                                          const std::string& displayScore, const Connector::ReplayData* replayData,
                                          const Metadata* metadata, bool replayValid,
                                          OnRecord<Data::IApiSubmitDuelScore> done, OnFailure failed) {
  Request r;
  r.method = "POST";
  r.path = "/v1/submitduelscore";
  r.id = matchID;
  try {
    auto body = Object({{"score", std::to_string(Score)}, {"displayscore", displayScore}});
    // A string that holds the map's JSON, not a nested object.
    if (metadata) body["metadata"] = engine::json::Dump(engine::json::ToJson(*metadata));
    body["replay_data"] = ReplayJson(replayData);
    body["replay_valid"] = replayValid;
    r.body = std::move(body);
  } catch (...) {
    Tessil::Server::FailLater(std::move(failed), std::current_exception());
    return;
  }
  r.logBody = true;
  r.onUnreadable = [](const std::string& error) { DebugLog::Log("Inside Parsing Duel result data : " + error); };
  Send<Data::ApiSubmitDuelScore>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::getLeaderBoard(const std::string& authToken, const std::string& LbId,
                                         OnRecord<Data::IApiLeaderRecordList> done, OnFailure failed) {
  Request r;
  r.path = "/v1/leaderboard";
  r.id = LbId;
  r.header = {"LeaderBoardId", LbId};
  Send<Data::ApiLeaderRecordList>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::getCompletedTourneyData(const std::string& authToken, const std::string& Cate,
                                                  OnRecord<Data::IAPICompTourneyList> done, OnFailure failed) {
  Request r;
  r.path = "/v1/completedtournaments";
  r.header = {"category", Cate};
  r.onUnreadable = [](const std::string& error) {
    DebugLog::LogError("getCompletedTourneyData data parsing exception :  " + error);
  };
  Send<Data::APICompTourneyList>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::getClaimData(const std::string& authToken, const std::string& LbId,
                                       OnRecord<Data::IAPIClaimData> done, OnFailure failed) {
  Request r;
  r.method = "POST";
  r.path = "/v1/claimreward";
  r.id = LbId;
  r.header = {"LeaderBoardId", LbId};
  Send<Data::APIClaimData>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::createFriendly(const std::string& authToken, const std::string& tourneyName, int attempts,
                                         int duration, OnRecord<Data::IAPICreateFriendly> done, OnFailure failed) {
  Request r;
  r.method = "POST";
  r.path = "/v1/createtournament";
  r.body = Object({{"name", tourneyName}, {"duration", duration}, {"attempts", attempts}});
  Send<Data::APICreateFriendly>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::joinFriendly(const std::string& authToken, const std::string& code,
                                       OnRecord<Data::IAPIJoinFriendly> done, OnFailure failed) {
  Request r;
  r.method = "POST";
  r.path = "/v1/joinprivatetournament";
  r.body = Object({{"code", code}});
  Send<Data::APIJoinFriendly>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::getFriendlyDetails(const std::string& authToken,
                                             OnRecord<Data::IAPIFriendlyTourneyList> done, OnFailure failed) {
  Request r;
  r.path = "/v1/gettournamentdetails";
  Send<Data::APIFriendlyTourneyList>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::PlayFriendlyTourney(const std::string& authToken, const std::string& tourID,
                                              OnRecord<Data::IApiPlayFriendlyTourney> done, OnFailure failed) {
  Request r;
  r.method = "POST";
  r.path = "/v1/playtournament";
  r.id = tourID;
  Send<Data::ApiPlayFriendlyTourney>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::getCurrencyData(const std::string& authToken, OnRecord<Data::IAPICurrencyList> done,
                                          OnFailure failed) {
  Request r;
  r.path = "/v1/getcurrencylist";
  Send<Data::APICurrencyList>(authToken, std::move(r), std::move(done), std::move(failed));
}

void TournamentApiClient::UnclaimedRewards(const std::string& authToken, OnRecord<Data::IAPIUnclaimedRewards> done,
                                           OnFailure failed) {
  Request r;
  r.path = "/v1/unclaimedrewards";
  Send<Data::APIUnclaimedRewards>(authToken, std::move(r), std::move(done), std::move(failed));
}

// ---------------------------------------------------------------- TournamentClient

TournamentClient::TournamentClient(const Common::CommonClient& client)
    : _apiClient(std::make_unique<TournamentApiClient>(client.BaseUri(),
                                                       Tessil::Server::HttpRequestAdapter::WithGzip(false, false),
                                                       Common::CommonClient::DefaultTimeout)) {}

void TournamentClient::GetTourneyList(const std::string& authToken, int StartLevel, int EndLevel,
                                      OnRecord<Data::IApiTourneyList> done, OnFailure failed) {
  _apiClient->getTourneyDetail(authToken, StartLevel, EndLevel, std::move(done), std::move(failed));
}

void TournamentClient::JoinTournament(const std::string& authToken, const std::string& TourneyId,
                                      OnRecord<Data::IAPIJoinTourney> done, OnFailure failed) {
  _apiClient->JoinTourney(authToken, TourneyId, std::move(done), std::move(failed));
}

void TournamentClient::JoinDuel(const std::string& authToken, const std::string& DuelId,
                                OnRecord<Data::IAPIJoinDuel> done, OnFailure failed) {
  _apiClient->JoinDuel(authToken, DuelId, std::move(done), std::move(failed));
}

void TournamentClient::PlayDuel(const std::string& authToken, const std::string& DuelId, int oppCount,
                                OnRecord<Data::IAPIPlayDuel> done, OnFailure failed) {
  _apiClient->PlayDuel(authToken, DuelId, oppCount, std::move(done), std::move(failed));
}

void TournamentClient::PlayTourney(const std::string& authToken, const std::string& tourneyId,
                                   const std::string& attemptType, OnRecord<Data::IApiPlayTourney> done,
                                   OnFailure failed) {
  _apiClient->PlayTourney(authToken, tourneyId, attemptType, std::move(done), std::move(failed));
}

void TournamentClient::SubmitScore(const std::string& authToken, const std::string& tourneyID, std::int64_t Score,
                                   const std::string& displayScore, const Connector::ReplayData* replayData,
                                   OnRecord<Data::IApiSubmitScore> done, OnFailure failed) {
  _apiClient->submitScore(authToken, tourneyID, Score, displayScore, replayData, std::move(done), std::move(failed));
}

void TournamentClient::SubmitDuelScore(const std::string& authToken, const std::string& matchID, std::int64_t Score,
                                       const std::string& displayScore, const Connector::ReplayData* replayData,
                                       const Metadata* metadata, bool replayValid,
                                       OnRecord<Data::IApiSubmitDuelScore> done, OnFailure failed) {
  _apiClient->submitDuelScore(authToken, matchID, Score, displayScore, replayData, metadata, replayValid,
                              std::move(done), std::move(failed));
}

void TournamentClient::getLeaderBoard(const std::string& authToken, const std::string& lbId,
                                      OnRecord<Data::IApiLeaderRecordList> done, OnFailure failed) {
  _apiClient->getLeaderBoard(authToken, lbId, std::move(done), std::move(failed));
}

void TournamentClient::getCompletedTourneyData(const std::string& authToken, const std::string& Cate,
                                               OnRecord<Data::IAPICompTourneyList> done, OnFailure failed) {
  _apiClient->getCompletedTourneyData(authToken, Cate, std::move(done), std::move(failed));
}

void TournamentClient::GetClaimData(const std::string& authToken, const std::string& lbId,
                                    OnRecord<Data::IAPIClaimData> done, OnFailure failed) {
  _apiClient->getClaimData(authToken, lbId, std::move(done), std::move(failed));
}

void TournamentClient::CreateFriendly(const std::string& authToken, const std::string& tourneyName, int attempts,
                                      int duration, OnRecord<Data::IAPICreateFriendly> done, OnFailure failed) {
  _apiClient->createFriendly(authToken, tourneyName, attempts, duration, std::move(done), std::move(failed));
}

void TournamentClient::JoinFriendly(const std::string& authToken, const std::string& code,
                                    OnRecord<Data::IAPIJoinFriendly> done, OnFailure failed) {
  _apiClient->joinFriendly(authToken, code, std::move(done), std::move(failed));
}

void TournamentClient::GetFriendlyDetails(const std::string& authToken, OnRecord<Data::IAPIFriendlyTourneyList> done,
                                          OnFailure failed) {
  _apiClient->getFriendlyDetails(authToken, std::move(done), std::move(failed));
}

void TournamentClient::PlayFriendlyTourney(const std::string& authToken, const std::string& tourneyId,
                                           OnRecord<Data::IApiPlayFriendlyTourney> done, OnFailure failed) {
  _apiClient->PlayFriendlyTourney(authToken, tourneyId, std::move(done), std::move(failed));
}

void TournamentClient::GetCurrencyData(const std::string& authToken, OnRecord<Data::IAPICurrencyList> done,
                                       OnFailure failed) {
  _apiClient->getCurrencyData(authToken, std::move(done), std::move(failed));
}

void TournamentClient::UnclaimedRewards(const std::string& authToken, OnRecord<Data::IAPIUnclaimedRewards> done,
                                        OnFailure failed) {
  _apiClient->UnclaimedRewards(authToken, std::move(done), std::move(failed));
}

}  // namespace Tessil::Tourney::Server
