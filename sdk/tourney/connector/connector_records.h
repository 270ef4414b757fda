#pragma once
// The match handed to the game when a duel starts, and its opponents. Plain records, set once by
// their constructors.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/tourney/tournament/tournament_records.h"

namespace Tessil {

enum class EMatchType : std::int32_t { EMatchTypeTourney = 1, EMatchTypeDuel = 2, EMatchTypeFriendly = 3, NONE = 4 };

// One opponent of a duel. A sprite is named by its asset path (empty for none).
struct OpponentData {
  std::string OpponentImage;  // avatar URL
  std::string OpponentName;
  std::string OpponentAvatarSprite;
  std::string OppPlayerID;
  float score = 0;
  std::shared_ptr<Tourney::Data::IAPIReplayData> replayData;  // none for a bot

  OpponentData(std::string PlayerID, std::string OppImage, std::string OppName,
               std::shared_ptr<Tourney::Data::IAPIReplayData> replay, std::string oppAvatarSprite)
      : OpponentImage(std::move(OppImage)),
        OpponentName(std::move(OppName)),
        OpponentAvatarSprite(std::move(oppAvatarSprite)),
        OppPlayerID(std::move(PlayerID)),
        replayData(std::move(replay)) {}
};

// One leaderboard row; the matches built here carry none.
struct leaderBoardData {
  std::int32_t AttemptCount = 0;
  std::string PlayerId;
  std::int32_t Rank = 0;
  std::int32_t Score = 0;
  std::string DisplayScore;
  std::string Username;
  std::string PlayerImageURL;
};

class Match {
 public:
  Match(std::string _tourneyID, std::string _matchID, std::map<std::string, std::string> _metadata,
        std::int32_t _category, std::vector<leaderBoardData> dataLB, std::string _userImage, std::string _userName,
        std::string userAvatarSprite, std::vector<OpponentData> _opponents, std::string _origMetaData)
      : matchType(static_cast<EMatchType>(_category)),
        tournamentID(std::move(_tourneyID)),
        matchID(std::move(_matchID)),
        metadata(std::move(_metadata)),
        originalMetaData(std::move(_origMetaData)),
        Leaderboard(std::move(dataLB)),
        UserImage(std::move(_userImage)),
        UserName(std::move(_userName)),
        UserAvatarSprite(std::move(userAvatarSprite)),
        OpponentsDetail(std::move(_opponents)) {}

  const EMatchType matchType;
  const std::string tournamentID;
  const std::string matchID;  // the play-duel reply's leaderboard id; empty for a bot race
  const std::map<std::string, std::string> metadata;
  const std::string originalMetaData;  // the level description
  const std::vector<leaderBoardData> Leaderboard;
  const std::string UserImage;
  const std::string UserName;
  const std::string UserAvatarSprite;
  const std::vector<OpponentData> OpponentsDetail;

  std::string GetMatchTypeString() const {
    switch (matchType) {
      case EMatchType::EMatchTypeTourney: return "tournament";
      case EMatchType::EMatchTypeDuel: return "duel";
      case EMatchType::EMatchTypeFriendly: return "friendly";
      default: return "None";
    }
  }
};

}  // namespace Tessil
