#pragma once
// The tournament service's sixteen endpoints and the leaderboard service's six
// (LeaderboardEndpoints()), on a loopback server. Each request is checked as the service would
// check it: the method and path (an id is one escaped segment), the query (its keys in order, each
// with a whole number, or for the leaderboard with any text escaped as one value), the headers in
// their order ("Accept", "Authorization" with the "userid" token, the endpoint's own header,
// "version", "platform", or the leaderboard's own header last; nothing else), and the body (none
// at all, or a JSON object with exactly the endpoint's members, in order, each of its kind). A
// request that passes is answered
// with its endpoint's sample reply, unless a route of the server says otherwise; one that does not
// is answered 400 {"error": why, "errorcode": 400} and its reason kept in refusals(). Sign-in
// ("POST /v1/authenticate") is answered with kSessionReply.
//
// The samples hold every member of their records with a value other than the default (a reply
// with "error" never reaches a record, so the two records with that member have it absent).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/loopback_server.h"

namespace testsupport {

enum class JsonKind { String, Number, WholeNumber, Boolean, ObjectOrNull };

struct BodyMember {
  std::string name;
  JsonKind kind;
  bool optional = false;  // may be left out
};

struct TournamentEndpoint {
  std::string name;  // the API client's operation
  std::string method;
  std::string path;  // without the id
  bool id = false;   // the path ends in one more segment: the id, escaped
  std::vector<std::string> query;  // keys in order, each with a whole number (queryText: any text)
  std::string header;              // the endpoint's own header; empty for none
  bool headerIsId = false;         // its value is the id (or the first query value), unescaped
  std::optional<std::vector<BodyMember>> body;  // none: no body at all
  nlohmann::ordered_json sample;                // the sample reply
  bool queryText = false;   // query values are text, each escaped as one value
  bool headerLast = false;  // the endpoint's own header comes after "platform"
};

const std::vector<TournamentEndpoint>& TournamentEndpoints();
const TournamentEndpoint& TournamentEndpointNamed(std::string_view name);
// The leaderboard service's endpoints, checked and answered by the same rules.
const std::vector<TournamentEndpoint>& LeaderboardEndpoints();
const TournamentEndpoint& LeaderboardEndpointNamed(std::string_view name);

// Why the request does not fit the endpoint; empty when it does.
std::string ProblemWith(const TournamentEndpoint& endpoint, const RecordedRequest& request);

// The sign-in reply the service gives unless a test routes "/v1/authenticate" otherwise.
inline constexpr const char* kSessionReply =
    R"({"created":true,"refresh_token":"refresh-SECRET","player_id":"p-1","avatar_url":"https://pics.example/a.png",)"
    R"("avatar_group_id":"human","avatar_index_id":4,"token":"tok-SECRET","userName":"Ann"})";

class TournamentService {
 public:
  TournamentService();
  TournamentService(const TournamentService&) = delete;
  TournamentService& operator=(const TournamentService&) = delete;

  std::vector<std::string> refusals() const;

  LoopbackServer server;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace testsupport
