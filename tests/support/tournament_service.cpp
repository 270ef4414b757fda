/*
 * Plays the tournament and leaderboard service for tests, over a loopback server. Two constant
 * lists describe the endpoints: method, path, query, header, body members and a sample reply. Each
 * incoming request is compared with those descriptions on the server's threads. One that fits is
 * let through to a route set by the test or, failing that, gets the sample; one that fits none is
 * refused with an error reply, and the reason is kept under a mutex for the test to read through
 * refusals(). The checks run as path, query, headers, body, and the later ones rely on what the
 * earlier ones established.
 */
#include "tests/support/tournament_service.h"

#include <cctype>
#include <mutex>
#include <stdexcept>

#include "engine/core/text.h"

namespace testsupport {

namespace {

using nlohmann::ordered_json;

// ---------------------------------------------------------------- sample replies

ordered_json Reward(const char* key, int value) { return {{"key", key}, {"value", value}}; }

// A brace list whose items are all pairs led by a string becomes a JSON object, so this is
// {"virtual": {...}, "ingame": {...}} and not a list of two rewards.
ordered_json RewardPair() { return {{"virtual", Reward("coins", 50)}, {"ingame", Reward("hint", 2)}}; }

// Ranks 1 to 3 and 4 to 10: counted with both ends, the bands meet without a gap or an overlap.
ordered_json Bands() {
  return {{"distribution",
           {{{"start", 1}, {"end", 3}, {"virtual", Reward("coins", 100)}, {"ingame", Reward("bull", 1)}},
            {{"start", 4}, {"end", 10}, {"virtual", Reward("coins", 20)}, {"ingame", Reward("hint", 1)}}}}};
}

// A tournament definition; a created friendly one has no entry type and a plain reward list.
ordered_json Definition(const std::string& id, bool friendly = false) {
  // The end lies far ahead so that the cup does not run out under a reader that compares it with
  // the clock. "metadata" is JSON text inside a string, so a reader has to parse it a second time.
  ordered_json d = {{"tourney_id", id},
                    {"name", "Cup " + id},
                    {"max_players", 50},
                    {"entry_fee", 25},
                    {"currency", "coins"},
                    {"start_time", "2024-05-01T10:00:00"},
                    {"end_time", "2099-05-08T10:00:00"},
                    {"status", "running"},
                    {"max_entry_count", 3},
                    {"description", "A week of races"},
                    {"current_players", 17},
                    {"category", 2},
                    {"play_with_ads", true},
                    {"metadata", R"({"level":7,"lives":3,"global_level_time":90,"word_list":[]})"}};
  if (friendly) {
    // The items are objects, not pairs led by a string, so the braces make an array here, where
    // Bands() gives an object holding "distribution".
    d["rewardlist"] = {Reward("coins", 30), Reward("hint", 1)};
  } else {
    d["entry_type"] = "ADV";
    d["rewardlist"] = Bands();
  }
  return d;
}

// The leaderboard and join code derive from the id: "t1" gives "lb-t1" and "JC-t1". Replies in
// MakeEndpoints spell "lb-t1" out, so a change of the pattern has to be made there too.
ordered_json Joined(const std::string& id) {
  return {{"tourney_id", id}, {"rank", 4},           {"curr_players", 17},         {"score", 1200},
          {"subscore", 3},    {"curr_entry_count", 2}, {"leaderboard_id", "lb-" + id}, {"join_code", "JC-" + id}};
}

// The score follows the rank, so rows can be told apart: rank 1 has 4001, rank 2 has 4002. The
// picture's key is "plauer_url" here, "avatar_url" in Opponent and "player_url" in MemberRow; a
// reader finds members by these exact keys.
ordered_json LeaderRow(const std::string& id, int rank) {
  return {{"score_entry_count", 2},         {"player_id", id},
          {"rank", rank},                   {"score", 4000 + rank},
          {"display_score", "4.0s"},        {"player_name", "Player " + id},
          {"plauer_url", "https://pics.example/" + id + ".png"}, {"reward_info", RewardPair()}};
}

ordered_json Interval(const char* at, const char* data) { return {{"i", at}, {"d", data}}; }

// "time_type" appears twice on purpose of shape: as the string "true" inside "game_data" and as a
// boolean beside it. The first interval carries JSON text in a string, the second an empty string.
ordered_json Replay() {
  return {{"game_data", {{"level", "7"}, {"time_type", "true"}}},
          {"time_type", true},
          {"interval_data", {Interval("2500", R"({"sa":1,"correctWord":"lace","wordLength":4})"), Interval("4100", "")}}};
}

ordered_json Opponent(const std::string& id) {
  return {{"player_id", id},
          {"player_name", "Player " + id},
          {"avatar_url", "https://pics.example/" + id + ".png"},
          {"metadata", R"({"note":"x"})"},
          {"replay_data", Replay()}};
}

ordered_json FriendlyEntry() { return {{"reward_amt", "Friends Cup"}, {"reward_currency", "3"}}; }

using K = JsonKind;

// The entries are filled by position, so a value added or dropped in the middle shifts the meaning
// of those after it. Body members stand in the order BodyProblem demands, and std::nullopt means
// that the request must have no body at all. Where two entries share a method and path, their
// query or body has to tell them apart.
std::vector<TournamentEndpoint> MakeEndpoints() {
  const std::vector<BodyMember> userLevel{{"user_level", K::String}};
  std::vector<TournamentEndpoint> e;
  // Both query values must be whole numbers, in this order. getFriendlyDetails has the same method
  // and path but takes no query, so "?start_filter=1&end_filter=5" fits only this entry.
  e.push_back({"getTourneyDetail", "GET", "/v1/gettournamentdetails", false, {"start_filter", "end_filter"}, "", false,
               std::nullopt,
               {{"tourneylist", {{{"detail", Definition("t1")}, {"joined", Joined("t1")}}}},
                {"duellist", {Definition("d1")}},
                {"privatelist", {{{"detail", Definition("p1")}, {"joined", Joined("p1")}}}}}});
  // The numbers of this reply are strings ("4", "20"), while Joined gives its rank and player
  // count as JSON numbers.
  e.push_back({"JoinTourney", "POST", "/v1/jointournament", true, {}, "", false, userLevel,
               {{"tourney_id", "t1"}, {"lb_id", "lb-t1"}, {"my_rank", "4"}, {"totol_player", "20"}}});
  e.push_back({"JoinDuel", "POST", "/v1/joinduel", true, {}, "", false, userLevel,
               {{"leaderboard_id", "lb-d1"}, {"opponent", Opponent("p-2")}}});
  e.push_back({"PlayDuel", "POST", "/v1/playduel", true, {}, "", false, std::vector<BodyMember>{{"opponents", K::String}},
               {{"leaderboard_id", "match-9"}, {"opponents", {Opponent("p-2"), Opponent("p-3")}}}});
  // The body separates this from PlayFriendlyTourney on the same path: {"buy_type": "coins"} fits
  // here, an empty body fits there.
  e.push_back({"PlayTourney", "POST", "/v1/playtournament", true, {}, "", false,
               std::vector<BodyMember>{{"buy_type", K::String}},
               {{"leaderboard_id", "lb-t1"},
                {"attempt_type", "coins"},
                {"attempt_done", "1"},
                {"total_attempt", "3"},
                {"leaderboard", {LeaderRow("p-1", 1)}}}});
  // "replay_data" may be null but may not be left out, since only members marked optional can be
  // absent.
  e.push_back({"submitScore", "POST", "/v1/submitscore", true, {}, "", false,
               std::vector<BodyMember>{{"score", K::String}, {"displayscore", K::String}, {"replay_data", K::ObjectOrNull}},
               {{"curr_score", 10},
                {"best_score", 12},
                {"operator", 1},
                {"rank", 2},
                {"curr_players", 30},
                {"leaderboard_id", "lb-t1"},
                {"entry_count", 2},
                {"replay_data", Interval("16", "x")}}});
  // "metadata" is the one optional member: the body passes without it, but when present it must
  // stand between "displayscore" and "replay_data".
  e.push_back({"submitDuelScore", "POST", "/v1/submitduelscore", true, {}, "", false,
               std::vector<BodyMember>{{"score", K::String},
                                       {"displayscore", K::String},
                                       {"metadata", K::String, true},
                                       {"replay_data", K::ObjectOrNull},
                                       {"replay_valid", K::Boolean}},
               {{"leaderboard", {LeaderRow("p-1", 1), LeaderRow("p-2", 2)}},
                {"delay", 3},
                {"game_result", {{"result", "WON"}, {"reward_info", RewardPair()}, {"rank", 1}, {"replay_data", Interval("16", "y")}}}}});
  // The header has to repeat the id of the path: a GET of /v1/leaderboard/lb-7 needs
  // LeaderBoardId: lb-7.
  e.push_back({"getLeaderBoard", "GET", "/v1/leaderboard", true, {}, "LeaderBoardId", true, std::nullopt,
               {{"refresh_time", "2024-05-02T00:00:00"},
                {"leaderboard_id", "lb-7"},
                {"headers", {{"score", "Score"}, {"rank", "Rank"}, {"name", "Name"}}},
                {"leaderboard", {LeaderRow("p-1", 1), LeaderRow("p-4", 2)}}}});
  // The "category" header must be present in its place, but its value is not compared with
  // anything.
  e.push_back({"getCompletedTourneyData", "GET", "/v1/completedtournaments", false, {}, "category", false, std::nullopt,
               {{"tourneylist",
                 {{{"tourney_id", "t0"},
                   {"tourney_name", "Winter Cup"},
                   {"leaderboard_id", "lb-t0"},
                   {"rank", 2},
                   {"joined_player_count", 40},
                   {"score", 900},
                   {"subscore", 1},
                   {"value", 75},
                   {"key", "gems"},
                   {"reward_info", RewardPair()},
                   {"is_claimed", true},
                   {"end_time", "2024-01-31T23:00:00"},
                   {"rewardlist", Bands()}}}}}});
  // A POST without a body: Content-Length may be sent, as only a GET is refused for it, but the
  // content itself must be empty.
  e.push_back({"getClaimData", "POST", "/v1/claimreward", true, {}, "LeaderBoardId", true, std::nullopt,
               {{"reward_info", RewardPair()}}});
  e.push_back({"createFriendly", "POST", "/v1/createtournament", false, {}, "", false,
               std::vector<BodyMember>{{"name", K::String}, {"duration", K::Number}, {"attempts", K::Number}},
               Definition("f1", true)});
  e.push_back({"joinFriendly", "POST", "/v1/joinprivatetournament", false, {}, "", false,
               std::vector<BodyMember>{{"code", K::String}}, {{"leaderboard", {FriendlyEntry()}}}});
  e.push_back({"getFriendlyDetails", "GET", "/v1/gettournamentdetails", false, {}, "", false, std::nullopt,
               {{"friendlyTournaments", {FriendlyEntry(), FriendlyEntry()}}}});
  e.push_back({"PlayFriendlyTourney", "POST", "/v1/playtournament", true, {}, "", false, std::nullopt,
               {{"leaderboard_id", "lb-p1"}, {"attempt_done", "1"}, {"total_attempt", "5"}}});
  e.push_back({"getCurrencyData", "GET", "/v1/getcurrencylist", false, {}, "", false, std::nullopt,
               {{"currencylist", {{{"name", "Coins"}, {"key", "coins"}}, {{"name", "Gems"}, {"key", "gems"}}}}}});
  e.push_back({"UnclaimedRewards", "GET", "/v1/unclaimedrewards", false, {}, "", false, std::nullopt,
               {{"unclaimed",
                 {{{"name", "Spring Cup"}, {"leaderboard_id", "lb-t1"}, {"end_time", "2024-04-30T23:00:00"},
                   {"reward_info", RewardPair()}}}}}});
  return e;
}

// ---------------------------------------------------------------- leaderboard samples

ordered_json Tiers() {
  return {{"distribution",
           {{{"start", 1}, {"end", 3}, {"virtual", Reward("key_gems", 50)}, {"ingame", Reward("hint", 2)}},
            {{"start", 4}, {"end", 10}, {"virtual", Reward("key_gems", 10)}, {"ingame", Reward("bull", 1)}}}}};
}

ordered_json Board(const char* id, const char* name, const char* reset) {
  return {{"leaderboard_id", id},  {"name", name},           {"description", std::string(name) + " board"},
          {"is_active", true},     {"reset_time", reset},    {"test_only", true},
          {"max_user_count", 5000}, {"sort_order", 1},       {"operator", 2},
          {"rewardlist", Tiers()}};
}

// Ranks and scores beyond 32 bits, up to the largest 64-bit value.
ordered_json MemberRow(const char* id, long long rank, long long score) {
  // "reward_info" holds the whole tier table here, while RewardBoard gives a single virtual and
  // ingame pair under the same key.
  return {{"player_id", id},
          {"rank", rank},
          {"score", score},
          {"player_name", std::string("Player ") + id},
          {"player_url", std::string("https://pics.example/") + id + ".png"},
          {"metadata", R"({"note":"x"})"},
          {"reward_info", Tiers()}};
}

ordered_json Members(const char* id, const char* name, ordered_json rows) {
  return {{"refresh_time", "2099-01-01T00:00:00Z"},
          {"leaderboard_id", id},
          {"name", name},
          {"headers", {{"score", "Score"}, {"rank", "Rank"}, {"name", "Name"}}},
          {"user_records", std::move(rows)}};
}

ordered_json RewardBoard(const char* id, const char* name) {
  return {{"leaderboard_id", id},
          {"name", name},
          {"rewards",
           {{{"metadata", R"({"note":"x"})"},
             {"reward_info", {{"virtual", Reward("key_gems", 30)}, {"ingame", Reward("hint", 2)}}},
             {"score", 9876543210},
             {"partition_key", "IN"},
             {"display_score", "98.7"},
             {"rank", 3},
             {"is_claimed", true},
             {"create_time", "2024-05-01T10:00:00"}}}}};
}

std::vector<TournamentEndpoint> MakeLeaderboardEndpoints() {
  const std::vector<std::string> board{"lb_id"};
  const std::vector<std::string> boardAndPartition{"lb_id", "partition_key"};
  std::vector<TournamentEndpoint> e;
  // The reset times come in two notations, "Z" and an offset: 18:00 at +05:30 is 12:30 UTC, so a
  // reader that ignores the offset is five and a half hours out.
  e.push_back({"LeaderboardList", "GET", "/v1/leaderboards/list", false, {}, "", false, std::nullopt,
               {{"leaderboard_list",
                 {Board("06564ae4-f51a-43e8-bdd4-8b8b59c8275d", "Global", "2099-01-04T18:00:00Z"),
                  Board("1a2ed318-d329-4069-890f-c5c094f0e230", "League", "2099-01-07T18:00:00+05:30")}}},
               true});
  // The first score is 2^63 - 1, which a double cannot hold exactly: it would round to 2^63. The
  // second rank is 2^32, which becomes 0 when cut to 32 bits.
  e.push_back({"LBRecord", "GET", "/v1/leaderboards/members", false, boardAndPartition, "", false, std::nullopt,
               Members("lb-g", "Global",
                       {MemberRow("p-1", 1, 9223372036854775807LL), MemberRow("p-2", 4294967296LL, 9876543210123LL)}),
               true});
  e.push_back({"SubmitLBRecord", "POST", "/v1/leaderboards/score", false, boardAndPartition, "", false,
               std::vector<BodyMember>{{"score", K::WholeNumber}, {"display_score", K::String}},
               {{"best_score", 9876543210123LL},
                {"curr_players", 120},
                {"lb_master_id", "lb-g"},
                {"operator", 2},
                {"rank", 5000000000LL}},
               true});
  // array() keeps the single row a list. Plain braces around one JSON value may be taken as a copy
  // of that value, depending on the compiler.
  e.push_back({"PreviousLeaderBoard", "GET", "/v1/leaderboards/lastplayed", false, board, "", false, std::nullopt,
               Members("lb-l", "League", ordered_json::array({MemberRow("p-3", 2, 7000000000LL)})), true});
  e.push_back({"PendingLBReward", "GET", "/v1/leaderboards/unclaimedreward", false, {}, "", false, std::nullopt,
               {{"unclaimed_records", ordered_json::array({RewardBoard("lb-g", "Global")})}}, true});
  // The header comes after "platform" here and must match the query: "?lb_id=lb-l" goes with a
  // final header lb_id: lb-l.
  e.push_back({"ClaimLBReward", "POST", "/v1/leaderboards/claimreward", false, board, "lb_id", true,
               std::vector<BodyMember>{{"claim_type", K::String}}, {{"claimed_rewards", RewardBoard("lb-l", "League")}},
               true, true});
  return e;
}

// ---------------------------------------------------------------- checks

bool WholeNumber(std::string_view s) {
  // One leading minus is allowed, and digits must follow: "-5" and "007" pass; "", "-", "+5" and
  // "1.0" do not. Length is not limited, so a value may exceed 64 bits.
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Number takes 10 and 10.5. WholeNumber goes by how the text was parsed, so 10 passes but 10.0 is
// a floating value and fails, as does an integer too large for 64 bits.
bool OfKind(const ordered_json& v, JsonKind kind) {
  switch (kind) {
    case JsonKind::String: return v.is_string();
    case JsonKind::Number: return v.is_number();
    case JsonKind::WholeNumber: return v.is_number_integer();
    case JsonKind::Boolean: return v.is_boolean();
    case JsonKind::ObjectOrNull: return v.is_object() || v.is_null();
  }
  // Reached only by a value outside the cases above. A kind added to JsonKind needs a case here
  // and in KindName, or each body member of that kind is refused.
  return false;
}

const char* KindName(JsonKind kind) {
  switch (kind) {
    case JsonKind::String: return "a string";
    case JsonKind::Number: return "a number";
    case JsonKind::WholeNumber: return "a whole number";
    case JsonKind::Boolean: return "true or false";
    case JsonKind::ObjectOrNull: return "an object or null";
  }
  return "?";
}

// The id segment of the path; none when the path is not the endpoint's.
std::optional<std::string> IdOf(const TournamentEndpoint& e, const std::string& path) {
  // An empty string means that the path matches and has no id; nullopt means no match. Callers
  // must test the optional, not the text.
  if (!e.id) return path == e.path ? std::optional<std::string>("") : std::nullopt;
  // The slash keeps longer names apart: "/v1/leaderboards/list" does not begin with
  // "/v1/leaderboard/".
  const std::string prefix = e.path + "/";
  if (path.rfind(prefix, 0) != 0) return std::nullopt;
  std::string id = path.substr(prefix.size());
  // Exactly one segment may follow: "/v1/leaderboard/lb-7" gives "lb-7", while "/v1/leaderboard/"
  // and "/v1/leaderboard/a/b" give none. The id stays escaped as it was sent.
  if (id.empty() || id.find('/') != std::string::npos) return std::nullopt;
  return id;
}

// Text escaped as one query value: unreserved characters and %XX only.
bool EscapedValue(std::string_view s) {
  // A space must come as %20, since "+" is refused. An empty value passes, unlike in WholeNumber.
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The character functions are undefined for negative values, which a plain char can hold for
    // bytes above 127.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') continue;
    // The length test comes first so that both digits exist before they are read: in "%4" i + 2
    // equals the size and the value fails, in "%41" it does not.
    if (c != '%' || i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
      return false;
    // Steps over the two digits; the loop's own increment steps over the "%".
    i += 2;
  }
  return true;
}

// Expects a query that QueryProblem has accepted, with at least place + 1 parameters, each with
// its "=". For "lb_id=a&partition_key=IN" and place 1, the start is 8, the "=" is at 21 and the
// result is "IN".
std::string QueryValue(const std::string& query, std::size_t place) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < place; ++i) at = query.find('&', at) + 1;
  const std::size_t eq = query.find('=', at);
  // For the last parameter find gives npos, the count becomes huge and substr stops at the end of
  // the text.
  return query.substr(eq + 1, query.find('&', at) - eq - 1);
}

std::string QueryProblem(const TournamentEndpoint& e, const std::string& query) {
  if (e.query.empty()) return query.empty() ? "" : "a query it does not take";
  std::vector<std::string> parts;
  std::size_t at = 0;
  // The "<=" lets an empty last piece count: "a&" gives "a" and "", so a trailing "&" is noticed.
  // An empty query gives one empty piece, which then fails on its name. After the last piece, at
  // is size + 1 and the loop ends.
  while (at <= query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    parts.push_back(query.substr(at, end - at));
    at = end + 1;
  }
  // The counts must agree before the loop below, which indexes e.query by the place of the part.
  if (parts.size() != e.query.size()) return "the query \"" + query + "\" has the wrong parameters";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string key = e.query[i] + "=";
    // The key includes the "=", so "lb_idx=1" does not pass for "lb_id".
    if (parts[i].rfind(key, 0) != 0)
      return "the query \"" + query + "\" should have " + e.query[i] + " in place " + std::to_string(i + 1);
    const std::string value = parts[i].substr(key.size());
    if (e.queryText ? !EscapedValue(value) : !WholeNumber(value))
      return "the query \"" + query + "\" should have " + e.query[i] + "=<" +
             (e.queryText ? "escaped text" : "whole number") + "> in place " + std::to_string(i + 1);
  }
  return "";
}

// Requires the exact header names, in order and in the same letter case. Host and Content-Length
// are left out by OwnHeaders; any other extra header, such as User-Agent, is a problem. The query
// must have been checked before, as its first value may be read here.
std::string HeaderProblem(const TournamentEndpoint& e, const RecordedRequest& r, const std::string& id) {
  std::vector<std::string> want{"Accept", "Authorization", "userid"};
  if (!e.header.empty() && !e.headerLast) want.push_back(e.header);
  want.push_back("version");
  want.push_back("platform");
  if (!e.header.empty() && e.headerLast) want.push_back(e.header);
  const auto own = r.OwnHeaders();
  std::string got;
  for (const auto& h : own) got += (got.empty() ? "" : ", ") + h.first;
  // With the sizes equal and at least 5, the fixed positions used below all exist.
  if (own.size() != want.size()) return "headers [" + got + "] should be exactly the endpoint's, in order";
  for (std::size_t i = 0; i < want.size(); ++i)
    if (own[i].first != want[i]) return "headers [" + got + "] should be exactly the endpoint's, in order";
  if (own[0].second != "application/json") return "Accept is not application/json";
  // "userid" carries the same token as the bearer text: userid "abc" needs "Bearer abc". The test
  // for empty refuses a bare "Bearer " with no token.
  if (own[2].second.empty() || own[1].second != "Bearer " + own[2].second)
    return "Authorization should be \"Bearer \" and the userid token";
  // Position 3, right after "userid", is where the endpoint's own header stands when it is not
  // last. The header holds plain text and the path escaped text, so the header is encoded before
  // the two are compared.
  if (e.headerIsId && !e.headerLast && engine::text::PercentEncode(own[3].second) != id)
    return e.header + " should be the path's id";
  if (e.headerIsId && e.headerLast && engine::text::PercentEncode(own.back().second) != QueryValue(r.query, 0))
    return e.header + " should be the query's first value";
  // Finds "platform" in each layout: 5 headers give place 4, 6 with the extra one in the middle
  // give 5, and 6 with the extra one last give 4. "version" is always the one before.
  const std::size_t platform = own.size() - (e.headerLast && !e.header.empty() ? 2 : 1);
  if (own[platform - 1].second.empty() || own[platform].second.empty()) return "version and platform should be set";
  return "";
}

std::string BodyProblem(const TournamentEndpoint& e, const RecordedRequest& r) {
  if (!e.body) {
    if (!r.body.empty()) return "a body it does not take";
    // Even Content-Length: 0 is refused on a GET, which the test for an empty body alone would let
    // through.
    if (r.method == "GET" && r.HasHeader("Content-Length")) return "a GET with content";
    return "";
  }
  // The ordered type keeps the members as they were sent; plain nlohmann::json sorts them by name,
  // and their order could not be checked.
  ordered_json body;
  try {
    body = ordered_json::parse(r.body);
  } catch (const std::exception&) {
    return "a body that is not JSON";
  }
  if (!body.is_object()) return "a body that is not a JSON object";
  // Walks the sent members and the expected ones side by side. The iterator moves only on a match,
  // so a missing optional member is passed over: without "metadata" it stays on "replay_data",
  // which the next expected member then matches.
  auto it = body.begin();
  for (const auto& member : *e.body) {
    // The end is tested first, because key() may not be called on the end iterator.
    if (it == body.end() || it.key() != member.name) {
      if (member.optional) continue;
      return "body member \"" + member.name + "\" missing or out of order";
    }
    if (!OfKind(it.value(), member.kind)) return "body member \"" + member.name + "\" should be " + KindName(member.kind);
    ++it;
  }
  // Whatever is left was not matched by an expected member.
  if (it != body.end()) return "body member \"" + it.key() + "\" it does not take";
  return "";
}

}  // namespace

// Built on first use, which C++ guards against several threads arriving at once. The list never
// changes afterwards, so references and pointers into it hold until the program ends.
const std::vector<TournamentEndpoint>& TournamentEndpoints() {
  static const std::vector<TournamentEndpoint> endpoints = MakeEndpoints();
  return endpoints;
}

// The name must match exactly. An unknown one throws, so a misspelt name in a test stops there
// instead of giving some other endpoint.
const TournamentEndpoint& TournamentEndpointNamed(std::string_view name) {
  for (const auto& e : TournamentEndpoints())
    if (e.name == name) return e;
  throw std::invalid_argument("no tournament endpoint " + std::string(name));
}

const std::vector<TournamentEndpoint>& LeaderboardEndpoints() {
  static const std::vector<TournamentEndpoint> endpoints = MakeLeaderboardEndpoints();
  return endpoints;
}

// Searches the leaderboard list only: "getLeaderBoard" belongs to the tournament list and throws
// here.
const TournamentEndpoint& LeaderboardEndpointNamed(std::string_view name) {
  for (const auto& e : LeaderboardEndpoints())
    if (e.name == name) return e;
  throw std::invalid_argument("no leaderboard endpoint " + std::string(name));
}

// Empty when the request fits. The text "not this endpoint" is also a signal: the service compares
// it word for word to tell a foreign path from a malformed request, so both places must change
// together. The query goes before the headers because HeaderProblem reads a value from it.
std::string ProblemWith(const TournamentEndpoint& e, const RecordedRequest& r) {
  auto id = IdOf(e, r.path);
  if (r.method != e.method || !id) return "not this endpoint";
  std::string problem = QueryProblem(e, r.query);
  if (problem.empty()) problem = HeaderProblem(e, r, *id);
  if (problem.empty()) problem = BodyProblem(e, r);
  return problem;
}

// Written by the server's threads and read by the test's, both under mu. It is held by shared_ptr
// so that the server's check can own a share of it.
struct TournamentService::State {
  mutable std::mutex mu;
  std::vector<std::string> refusals;
};

// Sets up three steps: Check refuses what fits no endpoint, a route set with On or Once answers
// next, and Otherwise sends the sample when there is none. A test can therefore replace a reply
// without losing the check of the request.
TournamentService::TournamentService() : state_(std::make_shared<State>()) {
  // Two endpoints share a path (the list with and without its level window; playing a tournament
  // with and without a buy type): a request is theirs when it fits one of them.
  auto answer = [](const RecordedRequest& r, std::string* why) -> const TournamentEndpoint* {
    // Keeps the reason of the first entry whose method and path match. A bad body sent to
    // /v1/playtournament is thus reported as PlayTourney's, even though PlayFriendlyTourney
    // refuses it as well.
    std::string first;
    for (const auto* list : {&TournamentEndpoints(), &LeaderboardEndpoints()})
      for (const auto& e : *list) {
        std::string problem = ProblemWith(e, r);
        if (problem.empty()) return &e;
        if (problem != "not this endpoint" && first.empty()) first = e.name + ": " + problem;
      }
    *why = first.empty() ? "no such endpoint" : first;
    return nullptr;
  };
  // Owns its share of the state instead of pointing at the service. It runs under the server's
  // lock, so it keeps to the state and the constant lists and does not call the server.
  server.Check([state = state_, answer](const RecordedRequest& r) -> std::optional<Reply> {
    // Sign-in is the platform's endpoint: its route answers it.
    if (r.method == "POST" && r.path == "/v1/authenticate") return std::nullopt;
    std::string why;
    if (answer(r, &why)) return std::nullopt;
    {
      // Recorded before the reply is returned, so a client that has received the refusal finds it
      // in refusals().
      std::lock_guard<std::mutex> lock(state->mu);
      state->refusals.push_back(why);
    }
    return Reply::Json(why == "no such endpoint" ? 404 : 400, ordered_json{{"error", why}, {"errorcode", 400}}.dump());
  });
  server.On("POST", "/v1/authenticate", Reply::Json(200, kSessionReply));
  // Looks the endpoint up again, because Check can only pass a request on, not say which entry it
  // matched.
  server.Otherwise([answer](const RecordedRequest& r) {
    std::string why;
    const TournamentEndpoint* e = answer(r, &why);
    return e ? Reply::Json(200, e->sample.dump()) : Reply::Json(404, R"({"error":"no such endpoint"})");
  });
}

// Gives a copy made under the lock, so refusals that arrive later do not change what the caller
// holds.
std::vector<std::string> TournamentService::refusals() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->refusals;
}

}  // namespace testsupport
