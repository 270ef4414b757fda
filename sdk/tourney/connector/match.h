#pragma once
// What the game receives when a duel or tournament play starts: the Match, with its opponents.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/tourney/connector/tournamnet_data.h"
#include "sdk/tourney/tournament/tournament_records.h"

namespace Tessil {

enum class EMatchType : std::int32_t { EMatchTypeTourney = 1, EMatchTypeDuel = 2, EMatchTypeFriendly = 3, NONE = 4 };

// One opponent of a duel.
struct OpponentData {
  // `replay` is the opponent's recorded play (none for a bot); it is shared, not copied, so it may
  // point into the reply it came with.
  OpponentData(std::string PlayerID, std::string OppImage, std::string OppName,
               std::shared_ptr<Tourney::Data::IAPIReplayData> replay, std::string oppAvatarSprite)
      : OpponentImage(std::move(OppImage)),
        OpponentName(std::move(OppName)),
        OpponentAvatarSprite(std::move(oppAvatarSprite)),
        OppPlayerID(std::move(PlayerID)),
        replayData(std::move(replay)) {}

  std::string OpponentImage;         // avatar URL
  std::string OpponentName;
  std::string OpponentAvatarSprite;  // the picture's sprite; empty for none
  std::string OppPlayerID;
  float score = 0;
  std::shared_ptr<Tourney::Data::IAPIReplayData> replayData;
};

// Set once by its constructor.
class Match {
 public:
  // Opponents whose player id came before keep their place; a later one with the same id is
  // dropped, since the race gives each opponent id one track.
  Match(std::string _tourneyID, std::string _matchID, std::map<std::string, std::string> _metadata,
        std::int32_t _category, std::vector<Tourney::Connector::leaderBoardData> dataLB, std::string _userImage,
        std::string _userName, std::string userAvatarSprite, std::vector<OpponentData> _opponents,
        std::string _origMetaData);

  const EMatchType matchType;
  const std::string tournamentID;
  // For a duel against recorded opponents the play-duel reply's leaderboard id; empty for a bot race.
  const std::string matchID;
  const std::map<std::string, std::string> metadata;
  const std::string originalMetaData;  // the level description
  const std::vector<Tourney::Connector::leaderBoardData> Leaderboard;
  const std::string UserImage;
  const std::string UserName;
  const std::string UserAvatarSprite;
  // Not const: the race writes each bot's score into its opponent.
  std::vector<OpponentData> OpponentsDetail;

  // "tournament", "duel", "friendly"; "None" for NONE and any other value.
  std::string GetMatchTypeString() const;
};

}  // namespace Tessil
