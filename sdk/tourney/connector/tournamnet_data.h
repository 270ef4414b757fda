#pragma once
// The records in which the game side keeps what the tournament service sent: tournament and duel
// definitions (with the duel's level description), the player's standing, finished tournaments,
// reward bands, leaderboard rows and private tournaments. Each is copied from its service record;
// only TournamnetData reads something itself, its metadata text.
//
// Absent texts and maps are empty ones.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/tourney/tournament/tournament_records.h"

namespace Tessil::Tourney::Connector {

// One reward band.
struct RewardDistribution {
  RewardDistribution() = default;
  explicit RewardDistribution(Data::IApiRewardDistribution& band);

  std::int32_t Start_Rank = 0;
  std::int32_t End_Rank = 0;
  std::string CurrencyType;  // key of the currency reward
  std::int32_t WinAmount = 0;
  std::string InGameType;  // key of the item reward
  std::int32_t InGameAmount = 0;
};

struct RewardList {
  RewardList() = default;
  // One band per band of the service's record, in order.
  explicit RewardList(Data::IApiTournamentReward& bands);

  std::vector<RewardDistribution> RewardsDistribution;
};

// What a tournament's definition and a private tournament have in common.
struct TourneyInfo {
  TourneyInfo() = default;
  explicit TourneyInfo(const Data::TournamentBase& tournament);

  std::string Tourneyid;
  std::string TourneyName;
  std::int32_t MaxPlayers = 0;
  std::int32_t EntryFee = 0;  // coins
  std::string Currency;
  std::string StartTime;
  std::string EndTime;
  std::string Status;
  std::int32_t MaxEntry = 0;
  std::string Description;
  std::int32_t CurrentPlayers = 0;
};

// A tournament or a duel.
struct TournamnetData : TourneyInfo {
  TournamnetData() = default;
  // Copies the record and reads its metadata: the member texts into `metadata` and the level
  // description's "level" into TourneyLevel. Metadata that cannot be read is logged ("Exception ...")
  // and leaves TourneyLevel at 0.
  explicit TournamnetData(Data::IApiTournamentData& tournament);

  std::int32_t TourneyLevel = 0;  // the duel progression picks duels by it
  std::int32_t Category = 0;      // the match kind (EMatchType)
  bool JoinWithVideoAD = false;
  bool PlayWithVideoAD = false;
  std::string LeaderBoardID;  // never set from the record: the join, play and submit replies carry it
  // The metadata's members, strings as their text and other values as their JSON.
  std::map<std::string, std::string> metadata;
  std::string OriginalMetaData;  // the metadata text unchanged: the race level of a duel
  Connector::RewardList RewardList;
};

// The player's standing in one tournament.
struct JoinedTourneyDetail {
  JoinedTourneyDetail() = default;
  JoinedTourneyDetail(std::string tourneyid, std::int32_t myRank, std::int32_t currPlayer, std::int32_t score,
                      std::int32_t subScore, std::int32_t currAttempt, std::string lbID);
  explicit JoinedTourneyDetail(Data::IApiJoinedTourneyDetail& joined);
  explicit JoinedTourneyDetail(std::string lbID);

  std::string Tourneyid;
  std::int32_t MyRank = 0;
  std::int32_t CurrentPlayers = 0;
  std::int32_t Score = 0;
  std::int32_t SubScore = 0;
  std::int32_t CurrentAttempt = 0;
  std::string LeaderBoardID;
  std::string JoinCode;
};

struct TourneyDetail {
  TourneyDetail(TournamnetData tournament, std::optional<JoinedTourneyDetail> joined, bool joinedFlag)
      : _tournament(std::move(tournament)), _joinedTourneyData(std::move(joined)), isJoined(joinedFlag) {}

  TournamnetData _tournament;
  std::optional<JoinedTourneyDetail> _joinedTourneyData;  // none when not joined
  bool isJoined = false;
};

// A finished tournament.
struct CompletedTourneyDetail {
  CompletedTourneyDetail() = default;
  explicit CompletedTourneyDetail(Data::IAPICompletedTourney& completed);

  std::string Tourneyid;
  std::int32_t MyRank = 0;
  std::int32_t JoinedPlayer = 0;
  std::int32_t Score = 0;
  std::int32_t SubScore = 0;
  std::string LeaderBoardID;
  std::string TourneyName;
  std::int32_t RewardAmnt = 0;
  std::string RewardCurrency;
  std::int32_t IngameItemCount = 0;
  std::string IngameItemType;
  bool IsClaimed = false;
  std::string EndTime;
  Connector::RewardList RewardList;
};

// One leaderboard row.
struct leaderBoardData {
  leaderBoardData() = default;
  explicit leaderBoardData(Data::IApiLeaderRecord& row);
  leaderBoardData(std::string userName, std::int32_t score);

  std::int32_t AttemptCount = 0;
  std::string PlayerId;
  std::int32_t Rank = 0;
  std::int32_t Score = 0;
  std::string DisplayScore;
  std::string Username;
  std::string PlayerImageURL;
};

// A private tournament.
struct FriendlyTournamentData : TourneyInfo {
  FriendlyTournamentData() = default;
  // Takes what the service record holds: the name, the end time, and the attempts (as MaxEntry,
  // when they are a whole number).
  explicit FriendlyTournamentData(Data::IAPIFriendlyTournamentData& tournament);

  std::string Category;
  bool PlayWithVideoAD = false;
  std::int32_t CurrentAttempt = 0;
  std::string LeaderboardID;
};

struct FriendlyTourneyDetail {
  explicit FriendlyTourneyDetail(FriendlyTournamentData tournament) : _tournament(std::move(tournament)) {}

  FriendlyTournamentData _tournament;
};

}  // namespace Tessil::Tourney::Connector
