/*
 * Builds a Match from its parts, reducing the opponents to one per player id on the way, and names
 * its type as text.
 */
#include "sdk/tourney/connector/match.h"

#include <set>

namespace Tessil {

namespace {

// The insert copies the id before the opponent is moved away and reports whether it was new. Ids
// a, b, a keep the first a and b; an empty id counts like any other.
std::vector<OpponentData> FirstOfEachId(std::vector<OpponentData> opponents) {
  std::set<std::string> seen;
  std::vector<OpponentData> kept;
  kept.reserve(opponents.size());
  for (auto& opponent : opponents)
    if (seen.insert(opponent.OppPlayerID).second) kept.push_back(std::move(opponent));
  return kept;
}

}  // namespace

Match::Match(std::string _tourneyID, std::string _matchID, std::map<std::string, std::string> _metadata,
             std::int32_t _category, std::vector<Tourney::Connector::leaderBoardData> dataLB, std::string _userImage,
             std::string _userName, std::string userAvatarSprite, std::vector<OpponentData> _opponents,
             std::string _origMetaData)
    : matchType(static_cast<EMatchType>(_category)),
      tournamentID(std::move(_tourneyID)),
      matchID(std::move(_matchID)),
      metadata(std::move(_metadata)),
      originalMetaData(std::move(_origMetaData)),
      Leaderboard(std::move(dataLB)),
      UserImage(std::move(_userImage)),
      UserName(std::move(_userName)),
      UserAvatarSprite(std::move(userAvatarSprite)),
      OpponentsDetail(FirstOfEachId(std::move(_opponents))) {}

std::string Match::GetMatchTypeString() const {
  switch (matchType) {
    case EMatchType::EMatchTypeTourney: return "tournament";
    case EMatchType::EMatchTypeDuel: return "duel";
    case EMatchType::EMatchTypeFriendly: return "friendly";
    // The constructor casts any number, so a category of 7 is stored unchanged and ends up here.
    default: return "None";
  }
}

}  // namespace Tessil
