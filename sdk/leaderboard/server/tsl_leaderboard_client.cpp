/*
 * Sends the leaderboard requests and hands each reply back as a record. Every operation of
 * TSLLeaderboardAPIClient fills a Request with path, query and perhaps a body, wraps the caller's
 * callbacks in a reply reader and passes both to Send, which adds the common headers and gives the
 * request to the HTTP adapter. The catalogue has its own reader that tolerates faulty members and
 * logs them; the other five use the shared ReplyInto. TSLLeaderboardClient owns one such API
 * client and forwards to it.
 */
#include "sdk/leaderboard/server/tsl_leaderboard_client.h"

#include "engine/core/world.h"
#include "engine/json/json.h"
#include "engine/platform/device.h"
#include "sdk/tourney/platform/common_client.h"
#include "sdk/tourney/tournament/record_reader.h"
#include "sdk/tourney/transport/reply_json.h"
#include "shell/core/debug_log.h"

namespace TSL::Leaderboard::Server {

namespace {

using nlohmann::ordered_json;

// Looked up in the current world on each call, so that world must be in place when an API client
// is constructed.
engine::DeviceInfo& Device() { return engine::World::Current().Extension<engine::DeviceInfo>(); }

// A catalogue with many faulty members says how many, not each one.
constexpr std::size_t kProblemLines = 10;

}  // namespace

// The version and platform texts are copied here and sent with every request, so a later change in
// the device info does not reach an existing client.
TSLLeaderboardAPIClient::TSLLeaderboardAPIClient(engine::net::Uri baseUri,
                                                 std::unique_ptr<Tessil::Server::IHttpAdapter> adapter, int timeout)
    : HttpAdapter(std::move(adapter)),
      Timeout(timeout),
      appVersion(Device().version()),
      _baseUri(std::move(baseUri)),
      _platform(Device().platform()) {}

// The one way out for all operations. Nothing is kept after the call: the adapter takes over both
// callbacks, and the request only has to live until this returns.
void TSLLeaderboardAPIClient::Send(const std::string& authToken, const Request& request,
                                   Tessil::Server::OnReply onReply, OnFailure failed) {
  // Declared outside the try because the send below needs them. Without a body, bytes stays unset,
  // which is how the GET requests go out.
  engine::net::Uri uri;
  std::optional<Tessil::Server::Bytes> bytes;
  try {
    uri = _baseUri.WithPath(request.path).WithQuery(request.query);
    if (request.body) {
      // Encoding comes before the log line, so a body that cannot be encoded is not logged as
      // being sent.
      bytes = Tessil::Server::BodyBytes(*request.body);
      // Leaderboard bodies carry a score or a claim kind, never a token.
      DebugLog::Log("SENDING : " + engine::json::Dump(*request.body));
    }
  } catch (...) {
    // A failure while building the request goes to the failure callback rather than being thrown
    // at the caller, who then has one place to handle errors. The return keeps the half-built
    // request from being sent.
    Tessil::Server::FailLater(std::move(failed), std::current_exception());
    return;
  }
  // The same token fills both the bearer header and userid.
  Tessil::Server::Headers headers{{"Authorization", "Bearer " + authToken},
                                  {"userid", authToken},
                                  {"version", appVersion},
                                  {"platform", _platform}};
  if (request.boardHeader) headers.emplace_back("lb_id", *request.boardHeader);
  HttpAdapter->SendAsync(request.method, uri, headers, bytes, Timeout, false, std::move(onReply), std::move(failed));
}

void TSLLeaderboardAPIClient::LeaderboardList(const std::string& authToken, OnRecord<Data::ILeaderboardList> done,
                                              OnFailure failed) {
  Request r;
  r.path = kListPath;
  // The reader keeps its own copy of failed for replies that cannot be read, while Send gets the
  // original for transport failures. It has to be built before failed is moved away below.
  auto read = [done = std::move(done), failed](const std::string& reply) {
    std::vector<std::string> problems;
    std::shared_ptr<Data::ILeaderboardList> list;
    // Only the reading is inside the try. An exception thrown by done is therefore not taken for
    // an unreadable reply, and failed is not called after done.
    try {
      list = std::make_shared<Data::ILeaderboardList>(Data::ReadLeaderboardList(reply, problems));
    } catch (const std::exception&) {
      if (failed) failed(std::current_exception());
      return;
    }
    // With 13 problems, ten are logged in full and one last line says that 3 more were found.
    for (std::size_t i = 0; i < problems.size() && i < kProblemLines; ++i)
      DebugLog::LogWarning("Board catalogue member read as its default : " + problems[i]);
    if (problems.size() > kProblemLines)
      DebugLog::LogWarning("Board catalogue : " + std::to_string(problems.size() - kProblemLines) +
                           " more members read as their defaults");
    if (done) done(std::move(list));
  };
  Send(authToken, r, std::move(read), std::move(failed));
}

void TSLLeaderboardAPIClient::LBRecord(const std::string& authToken, const std::string& LBId,
                                       const std::string& PartitionKey, OnRecord<Data::IApiLeaderRecordList> done,
                                       OnFailure failed) {
  Request r;
  r.path = kMembersPath;
  r.query = {{"lb_id", LBId}, {"partition_key", PartitionKey}};
  // Here failed is copied twice, not moved: the order in which arguments are evaluated is not
  // fixed, so a move in one could leave the other empty. The other operations that use ReplyInto
  // do the same.
  Send(authToken, r, Tessil::Tourney::Data::ReplyInto<Data::ApiLeaderRecordList>(std::move(done), failed),
       failed);
}

void TSLLeaderboardAPIClient::SubmitLBRecord(const std::string& authToken, const std::string& LBID,
                                             const std::string& PartitionKey, std::uint64_t score,
                                             const std::string& DisplayScore, OnRecord<Data::ISubmitScore> done,
                                             OnFailure failed) {
  DebugLog::Log("appVersion :  " + appVersion);
  Request r;
  r.method = "POST";
  r.path = kScorePath;
  r.query = {{"lb_id", LBID}, {"partition_key", PartitionKey}};
  // The ordered kind of JSON object keeps the members in the order they are added, so score is
  // written before display_score.
  auto body = ordered_json::object();
  body["score"] = score;  // an unsigned whole number, written exactly
  body["display_score"] = DisplayScore;
  r.body = std::move(body);
  Send(authToken, r, Tessil::Tourney::Data::ReplyInto<Data::ApiSubmitScore>(std::move(done), failed),
       failed);
}

// Takes no partition key, unlike LBRecord, but reads into the same record type, so a caller can
// treat both replies alike.
void TSLLeaderboardAPIClient::PreviousLeaderBoard(const std::string& authToken, const std::string& LBID,
                                                  OnRecord<Data::IApiLeaderRecordList> done, OnFailure failed) {
  Request r;
  r.path = kLastPlayedPath;
  r.query = {{"lb_id", LBID}};
  Send(authToken, r, Tessil::Tourney::Data::ReplyInto<Data::ApiLeaderRecordList>(std::move(done), failed),
       failed);
}

// There is no query and no body: apart from the path, the request carries only the common headers,
// and the reply may cover several boards.
void TSLLeaderboardAPIClient::PendingLBReward(const std::string& authToken, OnRecord<Data::IPendingReward> done,
                                              OnFailure failed) {
  Request r;
  r.path = kPendingRewardPath;
  Send(authToken, r, Tessil::Tourney::Data::ReplyInto<Data::ApiPendingReward>(std::move(done), failed),
       failed);
}

void TSLLeaderboardAPIClient::ClaimLBReward(const std::string& authToken, const std::string& LBID, bool ClaimAll,
                                            OnRecord<Data::IClaimReward> done, OnFailure failed) {
  Request r;
  r.method = "POST";
  r.path = kClaimPath;
  // The board id is sent even when ClaimAll is set; only claim_type in the body tells the two
  // kinds of claim apart.
  r.query = {{"lb_id", LBID}};
  r.boardHeader = LBID;
  auto body = ordered_json::object();
  body["claim_type"] = ClaimAll ? "all" : "one";
  r.body = std::move(body);
  Send(authToken, r, Tessil::Tourney::Data::ReplyInto<Data::ApiClaimReward>(std::move(done), failed),
       failed);
}

// The base client is used only during construction. Its address is copied into the API client, so
// it need not outlive this object.
TSLLeaderboardClient::TSLLeaderboardClient(const Tessil::Common::CommonClient& baseClient)
    : _apiClient(std::make_unique<TSLLeaderboardAPIClient>(baseClient.BaseUri(),
                                                           Tessil::Server::HttpRequestAdapter::WithGzip(false, false),
                                                           Tessil::Common::CommonClient::DefaultTimeout)) {}

// Logs that the call was made, without the token, and forwards it. The callbacks are moved on, so
// the wrapper holds no reference to them afterwards.
void TSLLeaderboardClient::GetLeaderboardList(const std::string& authToken, OnRecord<Data::ILeaderboardList> done,
                                              OnFailure failed) {
  DebugLog::Log("GetLeaderboardList Hit >>>>>>");
  _apiClient->LeaderboardList(authToken, std::move(done), std::move(failed));
}

void TSLLeaderboardClient::GetLeaderBoardRecord(const std::string& authToken, const std::string& LBId,
                                                const std::string& PartitionKey,
                                                OnRecord<Data::IApiLeaderRecordList> done, OnFailure failed) {
  DebugLog::Log("GetLeaderBoardRecord Hit >>>>>>");
  _apiClient->LBRecord(authToken, LBId, PartitionKey, std::move(done), std::move(failed));
}

// The score passes through as an unsigned 64-bit number, with no conversion on the way to the JSON
// body.
void TSLLeaderboardClient::SubmitLBRecord(const std::string& authToken, const std::string& LBID,
                                          const std::string& PartitionKey, std::uint64_t score,
                                          const std::string& DisplayScore, OnRecord<Data::ISubmitScore> done,
                                          OnFailure failed) {
  _apiClient->SubmitLBRecord(authToken, LBID, PartitionKey, score, DisplayScore, std::move(done), std::move(failed));
}

// Ends up at the lastplayed path through PreviousLeaderBoard.
void TSLLeaderboardClient::GetPreviousLeaderBoard(const std::string& authToken, const std::string& LBID,
                                                  OnRecord<Data::IApiLeaderRecordList> done, OnFailure failed) {
  _apiClient->PreviousLeaderBoard(authToken, LBID, std::move(done), std::move(failed));
}

void TSLLeaderboardClient::GetPendingLBReward(const std::string& authToken, OnRecord<Data::IPendingReward> done,
                                              OnFailure failed) {
  _apiClient->PendingLBReward(authToken, std::move(done), std::move(failed));
}

// ClaimAll is passed on as a flag; the API client turns it into the text "all" or "one".
void TSLLeaderboardClient::ClaimLBReward(const std::string& authToken, const std::string& LBID, bool ClaimAll,
                                         OnRecord<Data::IClaimReward> done, OnFailure failed) {
  _apiClient->ClaimLBReward(authToken, LBID, ClaimAll, std::move(done), std::move(failed));
}

}  // namespace TSL::Leaderboard::Server
