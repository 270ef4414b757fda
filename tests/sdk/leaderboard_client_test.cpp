// The leaderboard client against the loopback service: every request exactly as sent, and every
// reply record read from the samples and from replies with absent, null, unknown and wrong-kind
// members (the catalogue leniently, the rest strictly).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/json/json.h"
#include "engine/platform/device.h"
#include "sdk/leaderboard/server/tsl_leaderboard_client.h"
#include "sdk/tourney/platform/common_client.h"
#include "sdk/tourney/tournament/record_reader.h"
#include "sdk/tourney/transport/tessil_exception.h"
#include "shell/core/debug_log.h"
#include "tests/support/tournament_service.h"
#include "tests/support/world_fixture.h"

namespace Data = TSL::Leaderboard::Data;
using engine::json::JsonError;
using nlohmann::json;
using Tessil::Server::OnFailure;
using TSL::Leaderboard::Server::TSLLeaderboardClient;
using testsupport::LeaderboardEndpointNamed;
using testsupport::LeaderboardEndpoints;
using testsupport::Reply;

namespace {

// A reply record as JSON, written back by its own field list.
using Written = std::function<void(json record)>;
using Call = std::function<void(TSLLeaderboardClient&, Written, OnFailure)>;

// One row of the request table: a client call together with what it has to put on the wire. The
// reader and the defaults come from the same record type as the call, so tests can treat records
// of different types alike, as JSON.
struct Operation {
  std::string endpoint;  // its name in LeaderboardEndpoints()
  Call call;
  std::string target;  // path and query as sent
  std::vector<std::pair<std::string, std::string>> header;  // the endpoint's own, after the four
  std::string body;                                         // exact bytes
  std::function<json(std::string_view)> read;               // the strict reader of its record
  // The JSON of a freshly constructed record. Expected values start from it, so a member that a
  // reply leaves out is compared with its default.
  json defaults;
};

// Builds a row and hides the record type in it. The typed callback of the client is wrapped in one
// that takes JSON, so Run and the tables need no template of their own. Interface may be a const
// type; the constness is removed because the reader and the defaults need a plain record.
template <class Interface>
Operation Op(std::string endpoint,
             std::function<void(TSLLeaderboardClient&, TSL::Leaderboard::Server::OnRecord<Interface>, OnFailure)> call,
             std::string target, std::vector<std::pair<std::string, std::string>> header = {}, std::string body = "") {
  using Record = std::remove_const_t<Interface>;
  Operation op;
  op.endpoint = std::move(endpoint);
  op.call = [call = std::move(call)](TSLLeaderboardClient& c, Written out, OnFailure failed) {
    // A null record is handed on as JSON null instead of being dereferenced. Such an outcome still
    // holds a record, but its comparison with the expected object fails.
    call(c, [out](std::shared_ptr<Interface> r) { out(r ? json(engine::json::ToJson(*r)) : json()); }, std::move(failed));
  };
  op.target = std::move(target);
  op.header = std::move(header);
  op.body = std::move(body);
  // Reads text directly with the record's reader, without client or service. This is what lets
  // StrictRecordsAtDepth try many replies without a request for each.
  op.read = [](std::string_view text) { return json(engine::json::ToJson(Tessil::Tourney::Data::ReadRecord<Record>(text))); };
  op.defaults = json(engine::json::ToJson(Record{}));
  return op;
}

// Ids and partition keys with blanks and slashes travel as one escaped value each.
std::vector<Operation> Operations() {
  // The same token appears in Expected, so the two have to change together. The lambdas capture it
  // by copy because they are called after this function has returned.
  const std::string t = "tok-1";
  return {
      Op<Data::ILeaderboardList>(
          "LeaderboardList", [t](TSLLeaderboardClient& c, auto done, OnFailure f) { c.GetLeaderboardList(t, done, f); },
          "/v1/leaderboards/list"),
      Op<Data::IApiLeaderRecordList>(
          "LBRecord",
          [t](TSLLeaderboardClient& c, auto done, OnFailure f) { c.GetLeaderBoardRecord(t, "lb 1/a", "I N/x&y=z", done, f); },
          "/v1/leaderboards/members?lb_id=lb%201%2Fa&partition_key=I%20N%2Fx%26y%3Dz"),
      Op<Data::IApiLeaderRecordList>(
          "LBRecord", [t](TSLLeaderboardClient& c, auto done, OnFailure f) { c.GetLeaderBoardRecord(t, "lb-g", "", done, f); },
          "/v1/leaderboards/members?lb_id=lb-g&partition_key="),
      // Above the signed 64-bit range: the unsigned value, as a JSON number.
      Op<Data::ISubmitScore>(
          "SubmitLBRecord",
          [t](TSLLeaderboardClient& c, auto done, OnFailure f) {
            // This is 2^64 - 1. Passed through a signed 64-bit value it would be sent as -1, and
            // through a double it would lose its last digits. The display score is text and keeps
            // its quotes in the body.
            c.SubmitLBRecord(t, "lb 1/a", "global", 18446744073709551615ull, "18446744073709551615", done, f);
          },
          "/v1/leaderboards/score?lb_id=lb%201%2Fa&partition_key=global", {},
          R"({"score":18446744073709551615,"display_score":"18446744073709551615"})"),
      Op<Data::IApiLeaderRecordList>(
          "PreviousLeaderBoard",
          [t](TSLLeaderboardClient& c, auto done, OnFailure f) { c.GetPreviousLeaderBoard(t, "lb 1/a", done, f); },
          "/v1/leaderboards/lastplayed?lb_id=lb%201%2Fa"),
      Op<Data::IPendingReward>(
          "PendingLBReward", [t](TSLLeaderboardClient& c, auto done, OnFailure f) { c.GetPendingLBReward(t, done, f); },
          "/v1/leaderboards/unclaimedreward"),
      Op<Data::IClaimReward>(
          "ClaimLBReward", [t](TSLLeaderboardClient& c, auto done, OnFailure f) { c.ClaimLBReward(t, "lb 1/a", true, done, f); },
          "/v1/leaderboards/claimreward?lb_id=lb%201%2Fa", {{"lb_id", "lb 1/a"}}, R"({"claim_type":"all"})"),
      Op<Data::IClaimReward>(
          "ClaimLBReward", [t](TSLLeaderboardClient& c, auto done, OnFailure f) { c.ClaimLBReward(t, "lb-l", false, done, f); },
          "/v1/leaderboards/claimreward?lb_id=lb-l", {{"lb_id", "lb-l"}}, R"({"claim_type":"one"})"),
  };
}

// Returns the first row of that name, so "LBRecord" gives the row with the escaped id and not the
// one with the empty partition. The result refers into ops, which therefore has to outlive it. An
// unknown name throws, so that a misspelt table entry ends the test.
const Operation& OperationFor(const std::vector<Operation>& ops, const std::string& endpoint) {
  for (const auto& op : ops)
    if (op.endpoint == endpoint) return op;
  throw std::invalid_argument(endpoint);
}

// Scripted replies are registered by path alone: "/v1/leaderboards/score?lb_id=a" becomes
// "/v1/leaderboards/score". Without a '?' the find gives npos and the whole target is returned.
std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

// What one call led to. The success callback fills record and the failure callback fills error;
// answered is set by both, so the wait in Run ends either way.
struct Outcome {
  bool answered = false;
  std::optional<json> record;
  std::exception_ptr error;
  // Where the reader failed; empty when it did not fail with a JsonError.
  std::string failedAt() const {
    // An exception_ptr shows its type only by being thrown again. A JsonError without a place
    // gives "(text)", which keeps it apart from the empty string for no error or an error of
    // another type.
    try {
      if (error) std::rethrow_exception(error);
    } catch (const JsonError& e) {
      return e.where().empty() ? "(text)" : e.where();
    } catch (...) {
    }
    return "";
  }
};

class LeaderboardClientTest : public testsupport::WorldTest {
 protected:
  // The world is set up first and the client last, since it is constructed from the platform
  // client. The port is asked from the running service, so no fixed number is needed.
  void SetUp() override {
    WorldTest::SetUp();
    platform = std::make_unique<Tessil::Common::CommonClient>("http", "127.0.0.1", service.server.port(), "app-SECRET", true);
    client = std::make_unique<TSLLeaderboardClient>(*platform);
  }
  // The reverse of SetUp: the client goes before the platform client it was made from, and the
  // world last. The log level is shared by all tests of the process, so a test that raised it to
  // All must not pass it on.
  void TearDown() override {
    client.reset();
    platform.reset();
    DebugLog::LogLevel = LogLevel::None;
    WorldTest::TearDown();
  }
  // Starts the call and steps the world until one of the two callbacks has run. Both write into
  // the local out by reference, which is why the wait has to come before the return.
  Outcome Run(const Call& call) {
    Outcome out;
    call(
        *client,
        [&out](json record) {
          out.answered = true;
          out.record = std::move(record);
        },
        [&out](std::exception_ptr e) {
          out.answered = true;
          out.error = e;
        });
    // An answer may come only from a later step, never from inside the call itself. A caller can
    // thus finish its own setup after starting a request.
    EXPECT_FALSE(out.answered) << "answered within the call";
    EXPECT_TRUE(StepUntilAnswered([&] { return out.answered; }));
    return out;
  }
  // The headers that the endpoints share, followed by the endpoint's own. They are compared as a
  // vector, so their order counts as well as their values. The version is read from the device of
  // this world and not written down here.
  std::vector<std::pair<std::string, std::string>> Expected(const std::vector<std::pair<std::string, std::string>>& own) {
    std::vector<std::pair<std::string, std::string>> h{{"Accept", "application/json"},
                                                       {"Authorization", "Bearer tok-1"},
                                                       {"userid", "tok-1"},
                                                       {"version", engine::ExtensionOf<engine::DeviceInfo>(*world).version()},
                                                       {"platform", "LinuxPlayer"}};
    h.insert(h.end(), own.begin(), own.end());
    return h;
  }
  // The sample as its record must write it back: the record's defaults overlaid with the sample.
  static json ReadBack(const Operation& op, const nlohmann::ordered_json& reply) {
    json expected = op.defaults;
    // merge_patch merges objects member by member but replaces an array as a whole. A row inside a
    // sample's array therefore gets no defaults: it has to be written back just as the sample
    // states it. A null member in the sample would remove the default.
    expected.merge_patch(json(reply));
    return expected;
  }

  // Members are destroyed in reverse order, so the service declared first outlives both clients
  // that talk to it.
  testsupport::TournamentService service;
  std::unique_ptr<Tessil::Common::CommonClient> platform;
  std::unique_ptr<TSLLeaderboardClient> client;
};

TEST_F(LeaderboardClientTest, EveryOperationSendsItsExactRequestAndReadsItsSampleReply) {
  DebugLog::LogLevel = LogLevel::All;
  engine::ConsoleCapture log;
  // A set, because LBRecord and ClaimLBReward have two rows each and must count once.
  std::set<std::string> covered;
  for (const auto& op : Operations()) {
    SCOPED_TRACE(op.endpoint + " " + op.target);
    const std::size_t before = service.server.count();
    Outcome out = Run(op.call);
    // Exactly one request per call: a repeated or an additional one would fail here. It also makes
    // sure that last() below is the request of this row.
    ASSERT_EQ(service.server.count(), before + 1);
    const auto seen = service.server.last();
    EXPECT_EQ(seen.method, LeaderboardEndpointNamed(op.endpoint).method);
    EXPECT_EQ(seen.target, op.target);
    EXPECT_EQ(seen.OwnHeaders(), Expected(op.header));
    EXPECT_EQ(seen.body, op.body);
    ASSERT_TRUE(out.record) << Tessil::Server::MessageOf(out.error);
    EXPECT_EQ(*out.record, ReadBack(op, LeaderboardEndpointNamed(op.endpoint).sample));
    covered.insert(op.endpoint);
  }
  // Ties the table to the service's list of endpoints. An endpoint added there fails this line
  // until Operations() has a row for it.
  EXPECT_EQ(covered.size(), LeaderboardEndpoints().size());
  // The message after << is evaluated only when the expectation fails, so front() is not reached
  // on an empty list.
  EXPECT_TRUE(service.refusals().empty()) << service.refusals().front();
  EXPECT_TRUE(log.Contains(R"(SENDING : {"claim_type":"one"})"));
  EXPECT_TRUE(log.Contains("GetLeaderBoardRecord Hit >>>>>>"));
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("1.9"), std::string::npos) << line.text;
}

// Each strict reply with its first member missing, with a member the record lacks, and with its
// first member of the wrong kind: the default, skipped, and a failure naming the member.
TEST_F(LeaderboardClientTest, StrictRepliesWithMissingUnknownAndWrongKindMembers) {
  const auto ops = Operations();
  // Gives a value of another JSON kind: text becomes 5, a number the text "12", an array an empty
  // object, and the remaining kinds an empty array.
  auto wrongKind = [](const nlohmann::ordered_json& v) -> nlohmann::ordered_json {
    if (v.is_string()) return 5;
    if (v.is_number()) return "12";  // a quoted number is not a number
    if (v.is_array()) return nlohmann::ordered_json::object();
    return nlohmann::ordered_json::array();
  };
  for (const auto& endpoint : LeaderboardEndpoints()) {
    if (endpoint.name == "LeaderboardList") continue;  // read leniently, below
    const Operation& op = OperationFor(ops, endpoint.name);
    // The sample keeps the order in which it was written, so begin() is its first member as stated
    // and not the first by alphabet.
    const std::string first = endpoint.sample.begin().key();
    SCOPED_TRACE(endpoint.name + ", member " + first);

    auto missing = endpoint.sample;
    missing.erase(first);
    // The reply is set for a single request, so each of the three variants registers its own just
    // before its call.
    service.server.Once(endpoint.method, PathOf(op.target), Reply::Json(200, missing.dump()));
    Outcome out = Run(op.call);
    ASSERT_TRUE(out.record) << Tessil::Server::MessageOf(out.error);
    json expected = ReadBack(op, endpoint.sample);
    // Only the erased member falls back; the others still have to match the sample. The table row
    // is const, so this lookup adds nothing and the member must be one that the record writes.
    expected[first] = op.defaults[first];
    EXPECT_EQ(*out.record, expected);

    auto unknown = endpoint.sample;
    // The unknown member holds an object with a known name and a wrong kind inside. A reader that
    // looked into it instead of skipping it would take "x" for a rank.
    unknown["no_such_member"] = {{"rank", "x"}};
    service.server.Once(endpoint.method, PathOf(op.target), Reply::Json(200, unknown.dump()));
    out = Run(op.call);
    ASSERT_TRUE(out.record) << Tessil::Server::MessageOf(out.error);
    EXPECT_EQ(*out.record, ReadBack(op, endpoint.sample));

    auto wrong = endpoint.sample;
    wrong[first] = wrongKind(wrong[first]);
    service.server.Once(endpoint.method, PathOf(op.target), Reply::Json(200, wrong.dump()));
    out = Run(op.call);
    EXPECT_FALSE(out.record);
    // For a top-level member the place is its bare name, without a prefix.
    EXPECT_EQ(out.failedAt(), first);
  }
}

// The strict readers at depth: exact 64-bit values, nulls, absent nested members, and the numbers
// a 64-bit member refuses.
TEST_F(LeaderboardClientTest, StrictRecordsAtDepth) {
  const auto ops = Operations();
  // The numbers sit at the edges. 4294967296 is 2^32 and 5000000000 lies above it, so a 32-bit
  // step on the way would show. 3000000000 exceeds the signed 32-bit maximum of 2147483647 and is
  // refused for curr_players. 9007199254740993 is 2^53 + 1, which a double would round to ...992.
  // 9223372036854775808 is one more than the signed 64-bit maximum.
  struct Case {
    std::string endpoint;
    std::string reply;
    // A null is taken as the default for a nested object such as headers or claimed_rewards, but
    // refused for a number or a flag, as the rank and is_claimed rows show.
    std::vector<std::pair<std::string, json>> expect;  // JSON pointer into the record written back
    // Chooses the branch of the loop: when it is set, the read has to throw at this place and
    // expect is not looked at.
    std::string failsAt = "";
  } cases[] = {
      {"LBRecord", R"({"user_records":[{"rank":9223372036854775807,"score":-9223372036854775808}]})",
       {{"/user_records/0/rank", json(9223372036854775807LL)}, {"/user_records/0/score", json(INT64_MIN)}}},
      // No rows, no captions, no tiers: all empty, never absent.
      {"LBRecord", R"({"name":"Global"})",
       {{"/user_records", json::array()}, {"/headers/rank", ""}, {"/headers/score", ""}, {"/headers/name", ""}}},
      {"LBRecord", R"({"user_records":[{"player_id":"p"}],"headers":null})",
       {{"/user_records/0/reward_info/distribution", json::array()}, {"/headers/name", ""}}},
      {"PreviousLeaderBoard", R"({"user_records":[{"reward_info":{"distribution":[{"start":2}]}}]})",
       {{"/user_records/0/reward_info/distribution/0/virtual/key", ""},
        {"/user_records/0/reward_info/distribution/0/virtual/value", 0}}},
      {"ClaimLBReward", "{}", {{"/claimed_rewards/leaderboard_id", ""}, {"/claimed_rewards/rewards", json::array()}}},
      {"ClaimLBReward", R"({"claimed_rewards":null})", {{"/claimed_rewards/rewards", json::array()}}},
      {"PendingLBReward", R"({"unclaimed_records":[{"rewards":[{"score":4294967296,"rank":5000000000}]}]})",
       {{"/unclaimed_records/0/rewards/0/score", 4294967296LL}, {"/unclaimed_records/0/rewards/0/rank", 5000000000LL}}},
      {"SubmitLBRecord", R"({"best_score":9876543210123,"rank":null})", {}, "rank"},
      {"SubmitLBRecord", R"({"curr_players":3000000000})", {}, "curr_players"},
      // A decimal would go through a double; too large a value does not fit.
      {"LBRecord", R"({"user_records":[{"score":9007199254740993.0}]})", {}, "user_records[0].score"},
      {"LBRecord", R"({"user_records":[{"rank":1e3}]})", {}, "user_records[0].rank"},
      {"LBRecord", R"({"user_records":[{"score":9223372036854775808}]})", {}, "user_records[0].score"},
      {"PendingLBReward", R"({"unclaimed_records":[{"rewards":[{"is_claimed":null}]}]})", {},
       "unclaimed_records[0].rewards[0].is_claimed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endpoint + " " + c.reply);
    const Operation& op = OperationFor(ops, c.endpoint);
    if (!c.failsAt.empty()) {
      try {
        op.read(c.reply);
        // Reached only when the read returned. An exception other than JsonError is not caught
        // here and fails the test through the framework.
        ADD_FAILURE() << "read";
      } catch (const JsonError& e) {
        EXPECT_EQ(e.where(), c.failsAt);
      }
      continue;
    }
    const json record = op.read(c.reply);
    // at() throws for a pointer that leads nowhere, so a member missing from the record fails the
    // test instead of comparing as null.
    for (const auto& [pointer, value] : c.expect) EXPECT_EQ(record.at(json::json_pointer(pointer)), value) << pointer;
  }
}

TEST_F(LeaderboardClientTest, TextFormsOfRowsAndBoards) {
  const auto rows = Tessil::Tourney::Data::ReadRecord<Data::ApiLeaderRecordList>(
      R"({"refresh_time":"t0","leaderboard_id":"lb-g","user_records":[{"player_id":"p-1","rank":4294967296,"score":7},{"player_name":"Zed"}]})");
  // Each row's text ends in a comma and a blank, and the rows are joined by another pair. That is
  // why two commas stand between the empty avatar of the first row and the second OwnerId.
  EXPECT_EQ(rows.ToString(),
            "refreshTime: t0, leaderboardId: lb-g, OwnerRecords: [OwnerId: p-1, Rank: 4294967296, Score: 7, Username: , "
            "AvatarUrl: , , OwnerId: , Rank: 0, Score: 0, Username: Zed, AvatarUrl: , ], ");
  EXPECT_EQ(Data::ApiLeaderRecordList{}.ToString(), "refreshTime: , leaderboardId: , OwnerRecords: [], ");
}

// The catalogue keeps every board it can read: a member of the wrong kind, out of range, or a
// reset time that is not a date reads as its default with a log line naming where.
TEST_F(LeaderboardClientTest, TheCatalogueReadsFaultyMembersAsDefaultsAndKeepsTheRest) {
  // In the first case, 3000000000 and 1e20 do not fit their members and read as 0, while the -1
  // and the sort order 4 are kept. The bare 7 is no board and is left out. The third case logs
  // nothing: absent members, and null for a string or an object, are no faults, whereas the null
  // operator in the first case is one.
  struct Case {
    const char* name;
    std::string reply;
    // These indexes count the boards that were kept. Board "c" is entry 3 of the reply but index 2
    // here, since the 7 before it was dropped.
    std::vector<std::pair<std::string, json>> expect;  // into the record written back
    // These indexes count the entries of the reply, so the bad date of board "c" is logged under
    // [3]. Reset times come after the other faults: [1].reset_time follows [2].
    std::vector<std::string> logged;                   // where each log line points, in order
  } cases[] = {
      {"WrongKindsAndRanges",
       R"({"leaderboard_list":[{"leaderboard_id":"a","name":5,"is_active":"yes","max_user_count":"10","sort_order":4,)"
       R"("rewardlist":{"distribution":[{"start":1,"end":3000000000,"virtual":{"key":"key_gems","value":1e20}},)"
       R"({"start":4,"end":-1,"ingame":{"key":7,"value":2}}]}},)"
       R"({"leaderboard_id":"b","reset_time":"next week","operator":null},7,{"leaderboard_id":"c","reset_time":"2099-02-30T00:00:00Z"}]})",
       {{"/leaderboard_list/0/leaderboard_id", "a"},
        {"/leaderboard_list/0/name", ""},
        {"/leaderboard_list/0/is_active", false},
        {"/leaderboard_list/0/max_user_count", 0},
        {"/leaderboard_list/0/sort_order", 4},
        {"/leaderboard_list/0/rewardlist/distribution/0/start", 1},
        {"/leaderboard_list/0/rewardlist/distribution/0/end", 0},
        {"/leaderboard_list/0/rewardlist/distribution/0/virtual/key", "key_gems"},
        {"/leaderboard_list/0/rewardlist/distribution/0/virtual/value", 0},
        {"/leaderboard_list/0/rewardlist/distribution/1/end", -1},
        {"/leaderboard_list/0/rewardlist/distribution/1/ingame/key", ""},
        {"/leaderboard_list/0/rewardlist/distribution/1/ingame/value", 2},
        {"/leaderboard_list/1/leaderboard_id", "b"},
        {"/leaderboard_list/1/reset_time", ""},
        {"/leaderboard_list/1/operator", 0},
        {"/leaderboard_list/2/leaderboard_id", "c"},
        {"/leaderboard_list/2/reset_time", ""}},
       {"leaderboard_list[0].name", "leaderboard_list[0].is_active", "leaderboard_list[0].max_user_count",
        "leaderboard_list[0].rewardlist.distribution[0].end", "leaderboard_list[0].rewardlist.distribution[0].virtual.value",
        "leaderboard_list[0].rewardlist.distribution[1].ingame.key", "leaderboard_list[1].operator", "leaderboard_list[2]",
        "leaderboard_list[1].reset_time", "leaderboard_list[3].reset_time"}},
      {"NotAList", R"({"leaderboard_list":{"leaderboard_id":"a"}})", {{"/leaderboard_list", json::array()}},
       {"leaderboard_list"}},
      {"AbsentAndNullMembers", R"({"leaderboard_list":[{"rewardlist":null,"name":null},{}],"unknown":[1]})",
       {{"/leaderboard_list/0/rewardlist/distribution", json::array()}, {"/leaderboard_list/0/name", ""},
        {"/leaderboard_list/1/leaderboard_id", ""}},
       {}},
      {"ResetTimeForms",
       R"({"leaderboard_list":[{"reset_time":"2099-01-04T18:00:00Z"},{"reset_time":"2099-01-04 18:00:00.250+05:30"},)"
       R"({"reset_time":"2099-01-04T18:00:00"},{"reset_time":"2099-01-04T18:00"},{"reset_time":"2099-01-04T18:00:00Z junk"}]})",
       {{"/leaderboard_list/0/reset_time", "2099-01-04T18:00:00Z"},
        {"/leaderboard_list/1/reset_time", "2099-01-04 18:00:00.250+05:30"},
        {"/leaderboard_list/2/reset_time", "2099-01-04T18:00:00"},
        {"/leaderboard_list/3/reset_time", ""},
        {"/leaderboard_list/4/reset_time", ""}},
       {"leaderboard_list[3].reset_time", "leaderboard_list[4].reset_time"}},
  };
  DebugLog::LogLevel = LogLevel::All;
  const auto ops = Operations();
  const Operation& op = OperationFor(ops, "LeaderboardList");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the lines of one case are not counted in the next.
    engine::ConsoleCapture log;
    service.server.Once("GET", "/v1/leaderboards/list", Reply::Json(200, c.reply));
    Outcome out = Run(op.call);
    ASSERT_TRUE(out.record) << Tessil::Server::MessageOf(out.error);
    for (const auto& [pointer, value] : c.expect) EXPECT_EQ(out.record->at(json::json_pointer(pointer)), value) << pointer;
    std::vector<std::string> logged;
    for (const auto& line : log.lines()) {
      const std::string prefix = "Board catalogue member read as its default : ";
      // With a start position of 0, rfind can match only at the beginning, which makes this a test
      // for the prefix.
      if (line.text.rfind(prefix, 0) != 0) continue;
      // Takes the text between the prefix and the next colon, for example
      // "leaderboard_list[0].name". The places contain no colon themselves.
      logged.push_back(line.text.substr(prefix.size(), line.text.find(':', prefix.size()) - prefix.size()));
      EXPECT_EQ(line.text.find("next week"), std::string::npos) << "a log line quotes the reply";
    }
    // The whole list is compared, so a missing, additional or reordered log line fails, and a case
    // with an empty list demands silence.
    EXPECT_EQ(logged, c.logged);
  }
}

TEST_F(LeaderboardClientTest, ACatalogueThatIsNotAJsonObjectFailsAndManyFaultsAreCounted) {
  const auto ops = Operations();
  // Refers into ops, which has to stay alive for as long as list is used.
  const Call& list = OperationFor(ops, "LeaderboardList").call;
  // Text that breaks off, then two valid JSON values that are no object. Leniency is for members:
  // without an outer object there is nothing to keep, and the call fails.
  for (const char* reply : {R"({"leaderboard_list":[)", "[]", "\"list\""}) {
    SCOPED_TRACE(reply);
    service.server.Once("GET", "/v1/leaderboards/list", Reply::Json(200, reply));
    Outcome out = Run(list);
    EXPECT_FALSE(out.record);
    EXPECT_TRUE(out.error);
  }
  nlohmann::ordered_json boards = nlohmann::ordered_json::array();
  // Boards b0 to b24 with one fault each, a text where sort_order expects a number.
  for (int i = 0; i < 25; ++i) {
    std::string id(1, 'b');
    id += std::to_string(i);
    boards.push_back({{"leaderboard_id", id}, {"sort_order", "x"}});
  }
  DebugLog::LogLevel = LogLevel::All;
  engine::ConsoleCapture log;
  service.server.Once("GET", "/v1/leaderboards/list", Reply::Json(200, nlohmann::ordered_json{{"leaderboard_list", boards}}.dump()));
  Outcome out = Run(list);
  ASSERT_TRUE(out.record);
  EXPECT_EQ(out.record->at("leaderboard_list").size(), 25u);
  int lines = 0;
  for (const auto& line : log.lines()) lines += line.text.rfind("Board catalogue", 0) == 0;
  // Of the 25 faults, ten are logged one by one and the other 15 share a closing line. That line
  // starts with the same words, so the count is 11.
  EXPECT_EQ(lines, 11);
  EXPECT_TRUE(log.Contains("Board catalogue : 15 more members read as their defaults"));
}

// Uses no fixture, as the parser is called directly and no world or service is set up.
TEST(LeaderboardResetTime, ReadsTheServicesDateAndTimeFormsAsUtcSeconds) {
  constexpr std::int64_t kJan4 = 4071232800;  // 2099-01-04 18:00:00 UTC
  // A time without a zone counts as UTC and a fraction is dropped. Offsets are taken off: 23:30 at
  // +05:30 and 13:00 at -0500 are both 18:00 UTC. The start of 1970 gives 0, which is why failure
  // is an empty optional and not a number. Refused are days and hours that do not exist, a point
  // without digits, a one-digit offset hour and a leading blank.
  const std::vector<std::pair<const char*, std::optional<std::int64_t>>> cases = {
      {"2099-01-04T18:00:00Z", kJan4},
      {"2099-01-04T18:00:00", kJan4},
      {"2099-01-04 18:00:00.5Z", kJan4},
      {"2099-01-04T23:30:00+05:30", kJan4},
      {"2099-01-04T13:00:00-0500", kJan4},
      {"1970-01-01T00:00:00Z", 0},
      {"2024-02-29T00:00:00Z", 1709164800},
      {"2023-02-29T00:00:00Z", std::nullopt},
      {"2099-13-01T00:00:00Z", std::nullopt},
      {"2099-01-04T24:00:00Z", std::nullopt},
      {"2099-01-04T18:00:00.Z", std::nullopt},
      {"2099-01-04T18:00:00+5:30", std::nullopt},
      {" 2099-01-04T18:00:00Z", std::nullopt},
      {"04/01/2099 18:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, seconds] : cases) EXPECT_EQ(Data::ParseResetTime(text), seconds) << text;
}

}  // namespace
