/*
 * Checks the tournament client against a local service that knows every endpoint's method,
 * headers, query, body and sample reply. A table of operations pairs each client call with the
 * request it must send and the defaults of the record it reads; Run makes the call and returns
 * either the record written back as JSON or the error. Most tests walk that table or a list of
 * cases, sometimes replacing one reply beforehand. The client remembers the latest list window
 * between calls, so a test either starts a new client or relies on that order on purpose.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/console.h"
#include "sdk/tourney/transport/tessil_exception.h"
#include "tests/support/record_keys.h"
#include "tournament_fixture.h"

using namespace sdktest;
using engine::json::JsonError;
using testsupport::Reply;
using testsupport::TournamentEndpointNamed;
using testsupport::TournamentEndpoints;

namespace {

// The sample reply as its record must write it back: the record's defaults, overlaid with the sample.
json ReadBack(const Operation& op, const nlohmann::ordered_json& reply) {
  json expected = op.defaults;
  // A merge patch goes into nested objects member by member but replaces a list as a whole.
  // Defaults are therefore not filled in inside list elements, and a sample has to spell those out
  // in full.
  expected.merge_patch(json(reply));
  return expected;
}

// Cuts the query off: "/v1/gettournamentdetails?start_filter=0&end_filter=0" becomes
// "/v1/gettournamentdetails". Without a question mark find returns npos and the whole target is
// kept.
std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

TEST_F(TournamentTest, EveryOperationSendsItsExactRequestAndReadsItsSampleReply) {
  const auto ops = Operations("tok-1");
  std::set<std::string> covered;
  for (const auto& op : ops) {
    SCOPED_TRACE(op.endpoint + " " + op.target);
    // A new client has seen no list request, so a join's body does not depend on which operations
    // ran before it.
    NewClient();
    const std::size_t before = service.server.count();
    Outcome out = Run(op.call);
    // Exactly one request per call; this also makes sure that the last request read below belongs
    // to this operation.
    ASSERT_EQ(service.server.count(), before + 1);
    const auto seen = service.server.last();
    EXPECT_EQ(seen.method, TournamentEndpointNamed(op.endpoint).method);
    EXPECT_EQ(seen.target, op.target);
    EXPECT_EQ(seen.OwnHeaders(), Expected("tok-1", op.header));
    EXPECT_EQ(seen.body, op.body);
    ASSERT_TRUE(out.record) << Tessil::Server::MessageOf(out.error);
    EXPECT_EQ(*out.record, ReadBack(op, TournamentEndpointNamed(op.endpoint).sample));
    covered.insert(op.endpoint);
  }
  // The set holds each endpoint name once, however many operations use it. Equal sizes mean that
  // no endpoint was left out, so a new endpoint needs an operation here.
  EXPECT_EQ(covered.size(), TournamentEndpoints().size());
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(service.refusals().empty()) << service.refusals().front();
}

// Every operation's reply with its first member missing, with a member the record lacks, and with
// its first member of the wrong kind: defaults, skipped, and a failure naming the member.
TEST_F(TournamentTest, RepliesWithMissingUnknownAndWrongKindMembers) {
  const auto ops = Operations("tok-1");
  // Picks a value of another JSON kind for each kind: text becomes a number, numbers and booleans
  // become quoted text, a list becomes an object, and whatever is left becomes a list.
  auto wrongKind = [](const nlohmann::ordered_json& v) -> nlohmann::ordered_json {
    if (v.is_string()) return 5;
    if (v.is_number()) return "12";  // a quoted number is not a number
    if (v.is_boolean()) return "true";
    if (v.is_array()) return nlohmann::ordered_json::object();
    return nlohmann::ordered_json::array();
  };
  for (const auto& endpoint : TournamentEndpoints()) {
    const Operation& op = OperationFor(ops, endpoint.name);
    // The samples keep their written order, so this is the first member as spelled there. A sample
    // must have at least one member.
    const std::string first = endpoint.sample.begin().key();
    SCOPED_TRACE(endpoint.name + ", member " + first);

    auto missing = endpoint.sample;
    missing.erase(first);
    service.server.Once(endpoint.method, PathOf(op.target), Reply::Json(200, missing.dump()));
    Outcome out = Run(op.call);
    ASSERT_TRUE(out.record) << Tessil::Server::MessageOf(out.error);
    json expected = ReadBack(op, endpoint.sample);
    // The table is const here, and indexing const JSON with an absent key is undefined, so the
    // record's defaults must contain each sample's first member.
    expected[first] = op.defaults[first];
    EXPECT_EQ(*out.record, expected);

    auto unknown = endpoint.sample;
    unknown["no_such_member"] = {{"rank", "x"}};
    service.server.Once(endpoint.method, PathOf(op.target), Reply::Json(200, unknown.dump()));
    out = Run(op.call);
    ASSERT_TRUE(out.record) << Tessil::Server::MessageOf(out.error);
    EXPECT_EQ(*out.record, ReadBack(op, endpoint.sample));

    auto wrong = endpoint.sample;
    // The right-hand side reads the old value before the assignment replaces it.
    wrong[first] = wrongKind(wrong[first]);
    service.server.Once(endpoint.method, PathOf(op.target), Reply::Json(200, wrong.dump()));
    out = Run(op.call);
    EXPECT_FALSE(out.record);
    // The error's location must be the member's own name, not just any reading failure.
    EXPECT_TRUE(out.FailedWith<JsonError>([&](const JsonError& e) { EXPECT_EQ(e.where(), first); }));
  }
}

// The reading rules at depth, straight through each record's reader.
TEST_F(TournamentTest, MembersAtDepthReadByTheirRules) {
  const auto ops = Operations("t");
  // Each case either reads and lists expected values, or names the place where reading must fail.
  // Numbers are strict: quoted text, null and values out of range fail, such as 3000000000, which
  // is above the 32-bit limit of 2147483647. Null is accepted for text, records and lists, but not
  // for an element of a list.
  struct Case {
    std::string endpoint;
    std::string reply;
    std::vector<std::pair<std::string, json>> expect;  // JSON pointer into the record written back
    std::string failsAt = "";                          // where the reading fails; empty: it reads
  } cases[] = {
      {"getTourneyDetail",
       R"({"duellist":[{"tourney_id":"d1","entry_fee":50,"metadata":"{\"level\":\"3\"}"}]})",
       {{"/duellist/0/tourney_id", "d1"},
        {"/duellist/0/entry_fee", 50},
        {"/duellist/0/metadata", R"({"level":"3"})"},
        {"/duellist/0/rewardlist/distribution", json::array()},
        {"/tourneylist", json::array()},
        {"/privatelist", json::array()}}},
      {"getTourneyDetail", R"({"tourneylist":[{"detail":{"tourney_id":"t1"}}]})",
       {{"/tourneylist/0/joined", json(engine::json::ToJson(Tessil::Tourney::Data::ApiJoinedTourneyDetail{}))}}},
      {"submitDuelScore", R"({"game_result":{"result":"WON","rank":1}})",
       {{"/game_result/result", "WON"}, {"/game_result/rank", 1}, {"/game_result/reward_info/virtual/value", 0}}},
      {"submitDuelScore", R"({"leaderboard":[{"score":"12"}]})", {}, "leaderboard[0].score"},
      {"submitDuelScore", R"({"leaderboard":[{"rank":null}]})", {}, "leaderboard[0].rank"},
      {"submitDuelScore", R"({"leaderboard":[null]})", {}, "leaderboard[0]"},
      {"submitScore", R"({"rank":3000000000})", {}, "rank"},
      {"PlayDuel", R"({"opponents":[{"replay_data":{"time_type":null}}]})", {}, "opponents[0].replay_data.time_type"},
      {"PlayDuel", R"({"opponents":[{"replay_data":{"game_data":{"level":3}}}]})", {}, "opponents[0].replay_data.game_data.level"},
      // Null text, records and lists read as absent.
      {"getLeaderBoard", R"({"leaderboard":[{"player_name":null,"reward_info":null}],"headers":null})",
       {{"/leaderboard/0/player_name", ""}, {"/leaderboard/0/reward_info/ingame/key", ""}, {"/headers/rank", ""}}},
      {"getCurrencyData", R"({"currencylist":null})", {{"/currencylist", json::array()}}},
      // Keys are read as the service spells them, and only so.
      {"getLeaderBoard", R"({"leaderboard":[{"plauer_url":"u1"},{"player_url":"u2"}]})",
       {{"/leaderboard/0/plauer_url", "u1"}, {"/leaderboard/1/plauer_url", ""}}},
      {"JoinTourney", R"({"totol_player":"20","Tourney_id":"x"})", {{"/totol_player", "20"}, {"/tourney_id", ""}}},
      {"getCompletedTourneyData", R"({"tourneylist":[{"value":75,"key":"gems","reward_info":{"ingame":{"key":"hint","value":2}}}]})",
       {{"/tourneylist/0/value", 75}, {"/tourneylist/0/key", "gems"}, {"/tourneylist/0/reward_info/ingame/value", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endpoint + " " + c.reply);
    const Operation& op = OperationFor(ops, c.endpoint);
    if (!c.failsAt.empty()) {
      try {
        op.read(c.reply);
        // Reached only when the reader did not throw. Without it, a reply that is wrongly accepted
        // would pass unnoticed.
        ADD_FAILURE() << "read";
      } catch (const JsonError& e) {
        EXPECT_EQ(e.where(), c.failsAt);
      }
      continue;
    }
    const json record = op.read(c.reply);
    // The checked lookup throws if the path is absent, so a misspelt pointer cannot pass as an
    // empty value. In "/leaderboard/1/plauer_url" the 1 is the list index.
    for (const auto& [pointer, value] : c.expect) EXPECT_EQ(record.at(json::json_pointer(pointer)), value) << pointer;
  }
}

// The member names do not match the JSON keys: reward_amt fills TournamentName and reward_currency
// fills Attempts. EndTime must stay empty, even with reward_currency present.
TEST_F(TournamentTest, TheFriendlyRecordReadsItsSharedKeyIntoTheAttemptsOnly) {
  auto list = Tessil::Tourney::Data::ReadRecord<Tessil::Tourney::Data::APIFriendlyTourneyList>(
      R"({"friendlyTournaments":[{"reward_amt":"Friends Cup","reward_currency":"3"}]})");
  ASSERT_EQ(list.friendlyTournaments().size(), 1u);
  EXPECT_EQ(list.friendlyTournaments()[0].TournamentName, "Friends Cup");
  EXPECT_EQ(list.friendlyTournaments()[0].Attempts, "3");
  EXPECT_EQ(list.friendlyTournaments()[0].EndTime, "");
}

// One client runs all the steps. Before any list request a join sends an empty level; after the
// window 5 to 12 both kinds of join send "5", and after 0 to 0 they send "0", which is not the
// same as having no window.
TEST_F(TournamentTest, JoinsSendTheStartOfTheLatestListWindow) {
  const auto ops = Operations("tok-1");
  struct Step {
    Call call;
    std::string body;  // of the join; empty for a list request
  };
  auto list = [](int from, int to) -> Call {
    // The numbers are captured by value because the returned call runs after this lambda has
    // ended.
    return [from, to](TournamentClient& c, Written out, Tessil::Server::OnFailure f) {
      c.GetTourneyList("tok-1", from, to, WriteBack<Tessil::Tourney::Data::IApiTourneyList>(out), f);
    };
  };
  const Step steps[] = {
      {OperationFor(ops, "JoinTourney").call, R"({"user_level":""})"},
      {list(5, 12), ""},
      {OperationFor(ops, "JoinDuel").call, R"({"user_level":"5"})"},
      {OperationFor(ops, "JoinTourney").call, R"({"user_level":"5"})"},
      {list(0, 0), ""},
      {OperationFor(ops, "JoinDuel").call, R"({"user_level":"0"})"},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(Run(step.call).record);
    if (!step.body.empty()) {
      EXPECT_EQ(service.server.last().body, step.body);
    }
  }
  // Index 4 is the fifth step, the list from 0 to 0, since each step sends one request. Zero
  // filters are written into the query, not left out.
  EXPECT_EQ(service.server.requests()[4].target, "/v1/gettournamentdetails?start_filter=0&end_filter=0");
}

TEST_F(TournamentTest, AnIdThatWouldWalkThePathIsRefusedBeforeSending) {
  for (const char* id : {"..", "."}) {
    SCOPED_TRACE(id);
    const std::size_t before = service.server.count();
    Outcome out = Run([id](TournamentClient& c, Written w, Tessil::Server::OnFailure f) {
      c.PlayDuel("tok-1", id, 3, WriteBack<Tessil::Tourney::Data::IAPIPlayDuel>(w), f);
    });
    // The refusal arrives through the failure callback, like any other error, and the unchanged
    // count shows that nothing was sent.
    EXPECT_TRUE(out.FailedWith<std::invalid_argument>());
    EXPECT_EQ(service.server.count(), before);
  }
  // Dots inside an id are plain text.
  Outcome out = Run([](TournamentClient& c, Written w, Tessil::Server::OnFailure f) {
    c.getLeaderBoard("tok-1", "../x", WriteBack<Tessil::Tourney::Data::IApiLeaderRecordList>(w), f);
  });
  ASSERT_TRUE(out.record);
  // The slash is percent-encoded, so the whole id stays one path segment, while the header carries
  // it as given.
  EXPECT_EQ(service.server.last().target, "/v1/leaderboard/..%2Fx");
  EXPECT_EQ(service.server.last().Header("LeaderBoardId"), "../x");
}

TEST_F(TournamentTest, ServiceErrorsReachTheCallerUnchanged) {
  const auto ops = Operations("tok-1");
  const Operation& play = OperationFor(ops, "PlayDuel");
  // A reply with status 200 still fails if its body holds an error, and the code then comes from
  // the body: 404 here. A body that is not JSON gives code -1 and the default message.
  struct Case {
    int status;
    const char* body;
    int code;
    std::string message;
  } cases[] = {
      {200, R"({"error":"no duel","errorcode":404})", 404, "no duel"},
      {500, "<html>down</html>", -1, Tessil::Server::TessilException::DefaultMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // The path is spelled out, so it has to match the id that the PlayDuel operation uses.
    service.server.Once("POST", "/v1/playduel/d1", Reply::Json(c.status, c.body));
    Outcome out = Run(play.call);
    EXPECT_TRUE(out.FailedWith<Tessil::Server::TessilException>([&](const Tessil::Server::TessilException& e) {
      EXPECT_EQ(e.ErrorCode, c.code);
      EXPECT_EQ(e.ErrorMsg, c.message);
    }));
  }
  // A request the service refuses (here: the token holds a line break, which the transport will
  // not send) fails too, never reaching the service.
  const std::size_t before = service.server.count();
  Outcome out = Run([](TournamentClient& c, Written w, Tessil::Server::OnFailure f) {
    c.GetCurrencyData("tok\r\nX-Evil: 1", WriteBack<Tessil::Tourney::Data::IAPICurrencyList>(w), f);
  });
  EXPECT_TRUE(out.error);
  EXPECT_EQ(service.server.count(), before);
}

// The duel-score and completed-tournament replies log why they could not be read; all fail.
TEST_F(TournamentTest, UnreadableRepliesFailAndTwoOfThemSayWhy) {
  DebugLog::LogLevel = LogLevel::All;
  const auto ops = Operations("tok-1");
  struct Case {
    std::string endpoint;
    std::string reply;
    std::string line;  // the log line; empty for none
    engine::LogChannel channel = engine::LogChannel::Log;
  } cases[] = {
      {"submitDuelScore", R"({"delay":"soon"})", "Inside Parsing Duel result data : delay: expected a whole number, got a string"},
      {"getCompletedTourneyData", R"({"tourneylist":{}})",
       "getCompletedTourneyData data parsing exception :  tourneylist: expected a list, got an object",
       engine::LogChannel::Error},
      {"getClaimData", R"({"reward_info":[]})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endpoint);
    const Operation& op = OperationFor(ops, c.endpoint);
    service.server.Once(TournamentEndpointNamed(c.endpoint).method, PathOf(op.target), Reply::Json(200, c.reply));
    // A new capture for each case keeps the count below to the lines of this one call.
    engine::ConsoleCapture log;
    Outcome out = Run(op.call);
    EXPECT_FALSE(out.record);
    EXPECT_TRUE(out.FailedWith<JsonError>());
    int lines = 0;
    for (const auto& l : log.lines())
      lines += l.text.find("parsing exception") != std::string::npos || l.text.find("Inside Parsing") != std::string::npos;
    EXPECT_EQ(lines, c.line.empty() ? 0 : 1);
    if (!c.line.empty()) {
      // The channel is checked too: the completed-tournament failure goes to the error channel,
      // the duel-score one to the ordinary log.
      EXPECT_TRUE(log.Contains(c.channel, c.line));
    }
  }
}

TEST_F(TournamentTest, TokensAndBodiesStayOutOfTheLog) {
  DebugLog::LogLevel = LogLevel::All;
  engine::ConsoleCapture log;
  // The token contains a marker word that the loop below searches for. Every operation has to
  // succeed, so that both its request and its reply had the chance to be logged.
  for (const auto& op : Operations("tok-SECRET")) ASSERT_TRUE(Run(op.call).record) << op.endpoint;
  // These four checks prove that the content lines were written at all; on an empty log the
  // searches below would pass without showing anything.
  EXPECT_TRUE(log.Contains("Content from JoinDuel -> <"));
  EXPECT_TRUE(log.Contains("Content from PlayDuel -> <"));
  EXPECT_TRUE(log.Contains("Data Sending : <"));
  EXPECT_TRUE(log.Contains("Data Sending 2222 : <"));
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("Player p-2"), std::string::npos) << line.text;  // a reply's contents
    EXPECT_EQ(line.text.find("level_status"), std::string::npos) << line.text;  // a body's contents
  }
}

// Bypasses the client and sends hand-made requests, to show that the local service really notices
// misfits. The other tests lean on this when they expect its list of refusals to be empty.
TEST_F(TournamentTest, TheServiceRefusesRequestsThatDoNotFit) {
  // The service's own checks, seen from the raw transport: each request differs from its
  // endpoint's in one way.
  auto adapter = Tessil::Server::HttpRequestAdapter::WithGzip(false, false);
  const engine::net::Uri base("http", "127.0.0.1", service.server.port());
  // Builds the usual headers plus the endpoint's own. Dropping the first one relies on Expected
  // putting Accept there.
  auto headers = [&](std::vector<std::pair<std::string, std::string>> own) {
    auto all = Expected("t", own);
    all.erase(all.begin());  // the adapter puts Accept first itself
    return all;
  };
  auto bytes = [](const std::string& s) { return std::optional<Tessil::Server::Bytes>(Tessil::Server::Bytes(s.begin(), s.end())); };
  // The last member is how the refusal message must begin. Order counts as well as presence: the
  // query case sends both filters, only swapped, and is refused.
  struct Case {
    std::string method;
    engine::net::Uri uri;
    Tessil::Server::Headers headers;
    std::optional<Tessil::Server::Bytes> body;
    std::string why;
  } cases[] = {
      {"GET", base.WithPath("/v1/playduel/d1"), headers({}), std::nullopt, "no such endpoint"},
      {"POST", base.WithPath("/v1/playduel/d1"), headers({}), bytes(R"({"opponents":3})"),
       "PlayDuel: body member \"opponents\" should be a string"},
      {"POST", base.WithPath("/v1/playduel/d1"), headers({}), bytes(R"({"opponents":"3","x":1})"),
       "PlayDuel: body member \"x\" it does not take"},
      {"POST", base.WithPath("/v1/createtournament"), headers({}), bytes(R"({"name":"n","attempts":5,"duration":60})"),
       "createFriendly: body member \"duration\" missing or out of order"},
      {"GET", base.WithPath("/v1/gettournamentdetails").WithQuery({{"end_filter", "1"}, {"start_filter", "0"}}),
       headers({}), std::nullopt, "getTourneyDetail: the query"},
      {"GET", base.WithPath("/v1/leaderboard/lb-1"), headers({{"LeaderBoardId", "lb-2"}}), std::nullopt,
       "getLeaderBoard: LeaderBoardId should be the path's id"},
      {"GET", base.WithPath("/v1/getcurrencylist"),
       {{"Authorization", "Bearer t"}, {"userid", "t"}, {"platform", "p"}, {"version", "v"}}, std::nullopt,
       "getCurrencyData: headers [Accept, Authorization, userid, platform, version]"},
      {"POST", base.WithPath("/v1/claimreward/lb-1"), headers({{"LeaderBoardId", "lb-1"}}), bytes("{}"),
       "getClaimData: a body it does not take"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::exception_ptr error;
    bool answered = false;
    // Both callbacks set the flag, so the wait ends on success as well. An accepted request then
    // leaves the error null and fails the check after the wait. The callbacks write to locals of
    // this loop pass, so the pass has to wait for them.
    adapter->SendAsync(c.method, c.uri, c.headers, c.body, 15, false, [&](const std::string&) { answered = true; },
                       [&](std::exception_ptr e) {
                         answered = true;
                         error = e;
                       });
    ASSERT_TRUE(StepUntilAnswered([&] { return answered; }));
    ASSERT_TRUE(error);
    try {
      std::rethrow_exception(error);
    } catch (const Tessil::Server::TessilException& e) {
      // Searching backwards from position 0 can only match at the very start, so this tests for a
      // prefix and allows further detail after it.
      EXPECT_EQ(e.ErrorMsg.rfind(c.why, 0), 0u) << e.ErrorMsg;
    } catch (...) {
      ADD_FAILURE() << "not refused";
    }
  }
  // One refusal per case: none was missed and none was recorded twice.
  EXPECT_EQ(service.refusals().size(), std::size(cases));
}

// Reads a file and parses it, with no client or service, so it needs no fixture.
TEST(TournamentRecords, TheBuiltInResultTemplateIsADuelScoreReply) {
  const std::string text = [] {
    std::ifstream in(testsupport::SourceDir() + "/assets/Levels/TutorialResult.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // A file that cannot be opened gives an empty text, which stops the test here instead of in the
  // parser.
  ASSERT_FALSE(text.empty());
  // The reader skips members it does not know, so a misspelt key in the template would silently
  // turn into a default. This comparison reports such keys by name.
  EXPECT_EQ(testsupport::UnknownKeys<Tessil::Tourney::Data::ApiSubmitDuelScore>(text), std::vector<std::string>{});
  const auto reply = Tessil::Tourney::Data::ReadRecord<Tessil::Tourney::Data::ApiSubmitDuelScore>(text);
  // The size has to be certain before the first record is indexed below.
  ASSERT_EQ(reply.LeaderRecords().size(), 4u);
  EXPECT_EQ(reply.LeaderRecords()[0].rewardList().Virtual().Value, 50);
  EXPECT_EQ(reply.result().resultDisplay, "won");
  EXPECT_EQ(reply.result().Rank, 1);
}

}  // namespace
