/*
 * Turns the board catalogue reply into records and keeps going where single members do not read.
 * ReadLeaderboardList parses the text, then runs the record's own Fields list through
 * LenientReader, which walks down nested records and lists and adds a line to one shared problem
 * list for what it could not use. A second pass puts each reset time through ParseResetTime, which
 * also works alone to give UTC seconds. The ToString methods at the end build one-line texts of
 * some of the other reply records.
 */
#include "sdk/leaderboard/server/leaderboard_records.h"

#include <chrono>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/json/json.h"
#include "sdk/tourney/transport/reply_json.h"

namespace TSL::Leaderboard::Data {

namespace {

template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

// Borrows the engine's own wording: FailType throws, and its message is caught and returned as
// text. The bare path is the fallback.
std::string Problem(const engine::json::Path& at, const char* expected, const nlohmann::json& got) {
  try {
    engine::json::FailType(at, expected, got);
  } catch (const engine::json::JsonError& e) {
    return e.what();
  }
  return at.Text();
}

// Walks a record's fields like the engine's reader, but a value that does not read leaves its
// member at the default and is noted instead of failing the whole reply.
class LenientReader {
 public:
  LenientReader(const nlohmann::json& object, const engine::json::Path& at, std::vector<std::string>& problems)
      : object_(object), at_(at), problems_(problems) {}

  template <class V>
  void Field(std::string_view name, V& value) {
    auto it = object_.find(name);
    if (it == object_.end()) return;
    const engine::json::Path here{&at_, name};
    Read(*it, value, here, problems_);
  }

  // Picks its branch from the type of V at compile time: a record goes back through its Fields
  // with an inner reader, a vector goes item by item, anything else goes to the engine's codec. A
  // null record or list counts as absent and adds no problem.
  template <class V>
  static void Read(const nlohmann::json& j, V& out, const engine::json::Path& at, std::vector<std::string>& problems) {
    if constexpr (engine::json::Record<V>) {
      if (j.is_null()) return;
      if (!j.is_object()) {
        problems.push_back(Problem(at, "an object", j));
        return;
      }
      LenientReader inner(j, at, problems);
      V::Fields(inner, out);
    } else if constexpr (IsList<V>::value) {
      if (j.is_null()) return;
      if (!j.is_array()) {
        problems.push_back(Problem(at, "a list", j));
        return;
      }
      using Item = typename V::value_type;
      V items;
      for (std::size_t i = 0; i < j.size(); ++i) {
        const engine::json::Path here{&at, {}, i, true};
        // Read takes a null as absent and would leave a default record in the list, so the object
        // check has to come first.
        if constexpr (engine::json::Record<Item>) {
          // An item that is not an object holds no board or tier at all: it is dropped.
          if (!j[i].is_object()) {
            problems.push_back(Problem(here, "an object", j[i]));
            continue;
          }
        }
        Item item{};
        Read(j[i], item, here, problems);
        items.push_back(std::move(item));
      }
      out = std::move(items);
    } else {
      if (j.is_null()) {
        // Text reads a null as absent; a number or a flag has no null.
        if constexpr (std::is_arithmetic_v<V>) problems.push_back(Problem(at, std::is_same_v<V, bool> ? "true or false" : "a number", j));
        return;
      }
      try {
        // Read into a fresh value, so a throw halfway leaves the member as it was.
        V value{};
        engine::json::Codec<V>::Read(j, value, at);
        out = std::move(value);
      } catch (const engine::json::JsonError& e) {
        problems.push_back(e.what());
      }
    }
  }

 private:
  const nlohmann::json& object_;
  const engine::json::Path& at_;
  std::vector<std::string>& problems_;
};

// Reads exactly n digits starting at position at. A string that is too short fails before any
// character is touched, so callers need no length check of their own. After a false, out may hold
// a partial number and must not be used.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

ApiLeaderboardList ReadLeaderboardList(std::string_view reply, std::vector<std::string>& problems) {
  const nlohmann::json value = Tessil::Server::ParseReply(reply);
  const engine::json::Path root;
  // The root has no default to fall back on, so this one mismatch throws instead of being noted.
  if (!value.is_object()) engine::json::FailType(root, "an object", value);
  ApiLeaderboardList out;
  LenientReader reader(value, root, problems);
  ApiLeaderboardList::Fields(reader, out);
  // The boards read are the list's objects, in order; a problem names the board's place in the reply.
  auto list = value.find("leaderboard_list");
  if (list == value.end() || !list->is_array()) return out;
  // Dropped items make the two indexes drift apart: for [object, 5, object] the item at i = 2 is
  // board 1, and a problem with it is reported as leaderboard_list[2].
  std::size_t board = 0;
  for (std::size_t i = 0; i < list->size() && board < out._LeaderBoardList.size(); ++i) {
    if (!(*list)[i].is_object()) continue;
    std::string& reset = out._LeaderBoardList[board++].ResetTime;
    if (reset.empty() || ParseResetTime(reset)) continue;
    // The text itself is not repeated: a log line never quotes a reply.
    problems.push_back("leaderboard_list[" + std::to_string(i) + "].reset_time: not a date and time");
    reset.clear();
  }
  return out;
}

std::optional<std::int64_t> ParseResetTime(std::string_view s) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  // The year is read first and the length tested second, so the fixed indexes from s[4] on are in
  // range.
  if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
      !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
      !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, sec))
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
  // The date check knows month lengths and leap years, so 2026-02-30 is refused. Second 60 is
  // accepted and counts as the start of the next minute.
  if (!date.ok() || h > 23 || mi > 59 || sec > 60) return std::nullopt;
  std::size_t at = 19;
  if (at < s.size() && s[at] == '.') {
    const std::size_t digits = ++at;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
    // A point needs at least one digit after it. The fraction is then dropped, so 18:00:00.9
    // counts as 18:00:00.
    if (at == digits) return std::nullopt;
  }
  std::int64_t offset = 0;
  if (at < s.size() && s[at] == 'Z') {
    ++at;
  } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
    const int sign = s[at] == '+' ? 1 : -1;
    int oh = 0, om = 0;
    if (!Digits(s, at + 1, 2, oh)) return std::nullopt;
    at += 3;
    // The colon is optional: +05:30 and +0530 both give 19800 seconds.
    if (at < s.size() && s[at] == ':') ++at;
    if (!Digits(s, at, 2, om) || oh > 23 || om > 59) return std::nullopt;
    at += 2;
    offset = sign * (oh * 3600 + om * 60);
  }
  if (at != s.size()) return std::nullopt;
  const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
  // For 2026-12-31T18:00:00Z this is 20818 days * 86400 + 64800 = 1798740000. With +05:30 the
  // local clock is ahead of UTC, so 19800 is taken off, giving 1798720200.
  return days * 86400 + h * 3600 + mi * 60 + sec - offset;
}

std::string ApiLeaderRecord::ToString() const {
  return "OwnerId: " + PlayerId + ", " + "Rank: " + std::to_string(Rank) + ", " + "Score: " + std::to_string(Score) +
         ", " + "Username: " + Username + ", " + "AvatarUrl: " + AvatarUrl + ", ";
}

std::string ApiLeaderRecordList::ToString() const {
  std::string rows;
  // A row's text always holds its labels, so rows is empty only before the first row.
  for (const auto& row : _leaderboardRecords) rows += (rows.empty() ? "" : ", ") + row.ToString();
  return "refreshTime: " + refreshTime + ", " + "leaderboardId: " + leaderboardId + ", " + "OwnerRecords: [" + rows +
         "], ";
}

// The metadata and the rewards won are left out of the text.
std::string APIFullReward::ToString() const {
  return "score: " + std::to_string(score) + ", " + "PartitionKey: " + PartitionKey + ", " +
         "DisplayScore: " + DisplayScore + ", " + "Rank: " + std::to_string(Rank) + ", " +
         "IsClaimed: " + (IsClaimed ? "True" : "False") + ", " + "CreateTime: " + CreateTime + ", ";
}

std::string APIRewardData::ToString() const { return "LeaderboardID: " + LeaderboardID + ", "; }

}  // namespace TSL::Leaderboard::Data
