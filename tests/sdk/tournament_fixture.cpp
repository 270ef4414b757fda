/*
 * Builds the table of tournament requests that the tests replay and drives the client which sends
 * them. Each row pairs a lambda making one client call with the path, headers and body expected on
 * the wire, so a test can run the row's call and compare what the service received. Run starts
 * such a call and steps the world until one of its two callbacks has fired. Expected puts a row's
 * own headers between the ones common to the requests. The client is built on a platform client
 * held beside it, so the two are replaced and released in a fixed order.
 */
#include "tournament_fixture.h"

#include <stdexcept>

namespace sdktest {

namespace Data = Tessil::Tourney::Data;
using Tessil::Server::OnFailure;
using Tessil::Tourney::Server::OnRecord;

// Each lambda captures the token by value, so the rows stay usable after the caller's string is
// gone. The ids with spaces and slashes are deliberate: "d 1/x" has to arrive as d%201%2Fx, a
// single path segment.
std::vector<Operation> Operations(const std::string& token) {
  // Static because a lambda below passes its address when it runs, which is after this function
  // has returned.
  static const Tessil::Tourney::Server::Metadata metadata{{"level_status", "None"}};
  // A std::string rather than the bare pointer, since the bodies below join it to literals with +.
  const std::string replay = kSampleReplayJson;
  return {
      Op<Data::IApiTourneyList>(
          "getTourneyDetail", [token](TournamentClient& c, auto done, OnFailure f) { c.GetTourneyList(token, 5, 12, done, f); },
          "/v1/gettournamentdetails?start_filter=5&end_filter=12", {}, ""),
      Op<Data::IAPIJoinTourney>(
          "JoinTourney", [token](TournamentClient& c, auto done, OnFailure f) { c.JoinTournament(token, "t1", done, f); },
          "/v1/jointournament/t1", {}, R"({"user_level":""})"),
      Op<Data::IAPIJoinDuel>(
          "JoinDuel", [token](TournamentClient& c, auto done, OnFailure f) { c.JoinDuel(token, "d 1/x", done, f); },
          "/v1/joinduel/d%201%2Fx", {}, R"({"user_level":""})"),
      Op<Data::IAPIPlayDuel>(
          "PlayDuel", [token](TournamentClient& c, auto done, OnFailure f) { c.PlayDuel(token, "d1", 3, done, f); },
          "/v1/playduel/d1", {}, R"({"opponents":"3"})"),
      Op<Data::IApiPlayTourney>(
          "PlayTourney", [token](TournamentClient& c, auto done, OnFailure f) { c.PlayTourney(token, "t1", "coins", done, f); },
          "/v1/playtournament/t1", {}, R"({"buy_type":"coins"})"),
      Op<Data::IApiSubmitScore>(
          "submitScore",
          [token](TournamentClient& c, auto done, OnFailure f) {
            // The score is too large for 32 bits, so a narrowing on the way would show in the
            // body, where it travels as quoted text.
            c.SubmitScore(token, "lb-1", 9876543210123, "98.7s", &SampleReplay(), done, f);
          },
          "/v1/submitscore/lb-1", {}, R"({"score":"9876543210123","displayscore":"98.7s","replay_data":)" + replay + "}"),
      Op<Data::IApiSubmitDuelScore>(
          "submitDuelScore",
          [token](TournamentClient& c, auto done, OnFailure f) {
            // Metadata is sent as JSON text inside a string, hence the escaped quotes in the body,
            // while the replay is embedded as a plain object.
            c.SubmitDuelScore(token, "m1", 1234, "1234", &SampleReplay(), &metadata, true, done, f);
          },
          "/v1/submitduelscore/m1", {},
          R"({"score":"1234","displayscore":"1234","metadata":"{\"level_status\":\"None\"}","replay_data":)" + replay +
              R"(,"replay_valid":true})"),
      Op<Data::IApiSubmitDuelScore>(
          "submitDuelScore",
          [token](TournamentClient& c, auto done, OnFailure f) {
            // Null metadata drops its key from the body, but a null replay is still written as
            // null. The negative score keeps its sign.
            c.SubmitDuelScore(token, "m2", -5, "-5", nullptr, nullptr, false, done, f);
          },
          "/v1/submitduelscore/m2", {}, R"({"score":"-5","displayscore":"-5","replay_data":null,"replay_valid":false})"),
      Op<Data::IApiLeaderRecordList>(
          "getLeaderBoard", [token](TournamentClient& c, auto done, OnFailure f) { c.getLeaderBoard(token, "lb 7/a", done, f); },
          "/v1/leaderboard/lb%207%2Fa", {{"LeaderBoardId", "lb 7/a"}}, ""),
      Op<Data::IAPICompTourneyList>(
          "getCompletedTourneyData",
          [token](TournamentClient& c, auto done, OnFailure f) { c.getCompletedTourneyData(token, "weekly", done, f); },
          "/v1/completedtournaments", {{"category", "weekly"}}, ""),
      Op<Data::IAPIClaimData>(
          "getClaimData", [token](TournamentClient& c, auto done, OnFailure f) { c.GetClaimData(token, "lb-7", done, f); },
          "/v1/claimreward/lb-7", {{"LeaderBoardId", "lb-7"}}, ""),
      Op<Data::IAPICreateFriendly>(
          "createFriendly",
          [token](TournamentClient& c, auto done, OnFailure f) { c.CreateFriendly(token, "Friends \"A\"", 5, 60, done, f); },
          "/v1/createtournament", {}, R"({"name":"Friends \"A\"","duration":60,"attempts":5})"),
      Op<Data::IAPIJoinFriendly>(
          "joinFriendly", [token](TournamentClient& c, auto done, OnFailure f) { c.JoinFriendly(token, "ABC123", done, f); },
          "/v1/joinprivatetournament", {}, R"({"code":"ABC123"})"),
      Op<Data::IAPIFriendlyTourneyList>(
          "getFriendlyDetails", [token](TournamentClient& c, auto done, OnFailure f) { c.GetFriendlyDetails(token, done, f); },
          "/v1/gettournamentdetails", {}, ""),
      Op<Data::IApiPlayFriendlyTourney>(
          "PlayFriendlyTourney",
          [token](TournamentClient& c, auto done, OnFailure f) { c.PlayFriendlyTourney(token, "p1", done, f); },
          "/v1/playtournament/p1", {}, ""),
      Op<Data::IAPICurrencyList>(
          "getCurrencyData", [token](TournamentClient& c, auto done, OnFailure f) { c.GetCurrencyData(token, done, f); },
          "/v1/getcurrencylist", {}, ""),
      Op<Data::IAPIUnclaimedRewards>(
          "UnclaimedRewards", [token](TournamentClient& c, auto done, OnFailure f) { c.UnclaimedRewards(token, done, f); },
          "/v1/unclaimedrewards", {}, ""),
  };
}

// The result refers into ops, so the vector has to outlive it. For submitDuelScore, which has two
// rows, the m1 row with metadata and replay is returned.
const Operation& OperationFor(const std::vector<Operation>& ops, const std::string& endpoint) {
  for (const auto& op : ops)
    if (op.endpoint == endpoint) return op;
  // An unknown name throws, so a misspelt endpoint stops the test instead of yielding an unrelated
  // row.
  throw std::invalid_argument("no operation for " + endpoint);
}

void TournamentTest::SetUp() {
  // The base fixture is set up before the clients are made.
  WorldTest::SetUp();
  NewClient();
}

void TournamentTest::TearDown() {
  // The client was given a reference to the platform client, so it has to go first.
  client.reset();
  platform.reset();
  // The level is a static shared between tests, so a test that raised it must not leave it raised
  // for the next.
  DebugLog::LogLevel = LogLevel::None;
  WorldTest::TearDown();
}

void TournamentTest::NewClient() {
  // Assigning platform below destroys the old one, which the old client still refers to.
  client.reset();
  platform = std::make_unique<Tessil::Common::CommonClient>("http", "127.0.0.1", service.server.port(), "app-SECRET", true);
  client = std::make_unique<TournamentClient>(*platform);
}

// Both callbacks write into the local out, which is why the wait takes place here, before it is
// returned.
Outcome TournamentTest::Run(const Call& call) {
  Outcome out;
  call(
      *client,
      [&out](json record) {
        out.answered = true;
        // A null record arrives as a JSON null, so record is then set and holds null, unlike after
        // a failure, when it stays empty.
        out.record = std::move(record);
      },
      [&out](std::exception_ptr e) {
        out.answered = true;
        out.error = e;
      });
  // Neither callback may fire before the call returns, so the flag must still be false here.
  EXPECT_FALSE(out.answered) << "answered within the call";
  EXPECT_TRUE(StepUntilAnswered([&] { return out.answered; }));
  return out;
}

// Order matters in the returned list: the three common headers, then the endpoint's own, then
// version and platform. For getClaimData, LeaderBoardId is therefore fourth.
std::vector<std::pair<std::string, std::string>> TournamentTest::Expected(
    const std::string& token, const std::vector<std::pair<std::string, std::string>>& own) {
  // The same token serves as the bearer credential and as the user id.
  std::vector<std::pair<std::string, std::string>> h{
      {"Accept", "application/json"}, {"Authorization", "Bearer " + token}, {"userid", token}};
  h.insert(h.end(), own.begin(), own.end());
  h.emplace_back("version", device().version());
  h.emplace_back("platform", "LinuxPlayer");
  return h;
}

}  // namespace sdktest
