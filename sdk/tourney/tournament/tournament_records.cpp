/*
 * Turns tournament reply records into one-line text. Tournament definitions are written by
 * ScalarText, run through the record's own Fields, so their labels are the JSON keys. The other
 * records spell out their labels by hand, and lists go through Joined, which calls back into a
 * row's own text.
 */
#include "sdk/tourney/tournament/tournament_records.h"

#include <string_view>
#include <type_traits>

namespace Tessil::Tourney::Data {

namespace {

// Walks a record's fields and writes "key: value, " for each scalar one; nested ones are skipped.
class ScalarText {
 public:
  template <class V>
  void Field(std::string_view name, const V& value) {
    // bool must be tested before the arithmetic case: it counts as arithmetic too, and would
    // otherwise print as 1 or 0.
    if constexpr (std::is_same_v<V, std::string>) {
      Add(name, value);
    } else if constexpr (std::is_same_v<V, bool>) {
      Add(name, value ? "True" : "False");
    } else if constexpr (std::is_arithmetic_v<V>) {
      Add(name, std::to_string(value));
    }
  }
  std::string text;

 private:
  void Add(std::string_view name, std::string_view value) {
    text.append(name).append(": ").append(value).append(", ");
  }
};

// The rows' texts joined by ", ".
template <class T, class Text>
std::string Joined(const std::vector<T>& items, Text text) {
  // An empty list gives empty text, so callers print "[]".
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += text(items[i]);
  }
  return out;
}

std::string RowText(const ApiLeaderRecord& r) { return r.ToString(); }

}  // namespace

std::string ApiTournamnetData::ToString() const {
  ScalarText writer;
  // Base members come first, then entry_type; rewardlist matches no branch of Field and leaves no
  // trace.
  Fields(writer, *this);
  return writer.text;
}

std::string ApiTourneyList::ToString() const {
  // A full entry has no text of its own: it is named by its kind.
  auto entry = [](const ApiFullTourneyData&) { return std::string("ApiFullTourneyData"); };
  return "Tournaments: [" + Joined(_tournaments, entry) + "], " +
         "Duels: [" + Joined(_duels, [](const ApiTournamnetData& d) { return d.ToString(); }) + "], " +
         "Private Tourney : [" + Joined(_privateList, entry) + "], ";
}

// Labels here differ from the JSON keys: player_id prints as "OwnerId". The display score and
// reward are left out.
std::string ApiLeaderRecord::ToString() const {
  return "AttemptCount: " + std::to_string(AttemptCount) + ", " + "OwnerId: " + PlayerId + ", " +
         "Rank: " + std::to_string(Rank) + ", " + "Score: " + std::to_string(Score) + ", " + "Username: " + Username +
         ", " + "AvatarUrl: " + AvatarUrl + ", ";
}

std::string ApiLeaderRecordList::ToString() const {
  return "refreshTime: " + refreshTime + ", " + "leaderboardId: " + leaderboardId + ", " + "OwnerRecords: [" +
         Joined(_leaderboardRecords, RowText) + "], ";
}

// The replay is left out.
std::string ApiDuelOpponenet::ToString() const {
  return "OwnerId: " + PlayerId + ", " + "PlayerURL: " + PlayerURL + ", " + "Username: " + PlayerName + ", " +
         "Metadata: " + Metadata + ", ";
}

std::string ApiSubmitDuelScore::ToString() const {
  return "LeaderRecords: [" + Joined(_leaderboardRecords, RowText) + "], ";
}

}  // namespace Tessil::Tourney::Data
