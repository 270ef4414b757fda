#pragma once
// LeaderboardDataContain: the board catalogue for the rest of the run, as the communicator last
// fetched it (each fetch replaces it whole), and the flat records the screens build from the
// service's replies: a board of the catalogue, one reward tier, one member row, one unclaimed
// reward.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sdk/leaderboard/server/leaderboard_records.h"
#include "shell/core/mono_singleton.h"

namespace TSL::Leaderboard::Controller {

// One reward tier: ranks StartRank to EndRank, both included, and at most one reward of each kind
// (a reward without a key adds nothing).
struct LeaderBoardRewardData {
  std::int32_t StartRank = 0;
  std::int32_t EndRank = 0;
  std::map<std::string, std::int32_t> VirtualRewards;  // the screen reads "key_gems"
  std::map<std::string, std::int32_t> InGameRewards;

  LeaderBoardRewardData() = default;
  explicit LeaderBoardRewardData(Data::IApiRewardDistribution& tier);
};

// One board of the catalogue.
struct LeaderBoardMasterData {
  std::string LeaderboardID;
  std::string Name;
  std::string Description;
  bool isActive = false;
  std::string ResetTime;  // a date and time (Data::ParseResetTime), or empty
  bool TestOnly = false;
  std::int32_t MaximumUser = 0;
  std::int32_t SortingOrder = 0;
  std::int32_t Operator = 0;
  std::vector<LeaderBoardRewardData> LBRewardList;  // in the catalogue's order

  LeaderBoardMasterData() = default;
  explicit LeaderBoardMasterData(Data::ILeaderboardElement& board);
};

// One member row of a board as a screen keeps it.
struct LeaderBoardData {
  std::string PlayerId;
  std::int64_t Rank = 0;
  std::int64_t Score = 0;
  std::string Username;
  std::string AvatarUrl;
  std::string MetaData;
  std::string avatarSprite;  // the downloaded picture's sprite name; empty until one is
  std::string LBId;          // the board the row belongs to

  LeaderBoardData() = default;
  LeaderBoardData(Data::IApiLeaderRecord& row, std::string boardId);
};

// One unclaimed reward, flattened. With several reward entries it describes the last one.
struct UIPendingRewardData {
  std::string LeaderboardId;
  std::string LeaderboardName;
  std::int64_t Score = 0;  // 64-bit, as the service sends it
  std::string PartitionKey;
  std::string DisplayScore;
  std::int64_t Rank = 0;
  bool IsClaimed = false;
  std::string CreateTime;
  std::map<std::string, std::int32_t> VirtualRewards;
  std::map<std::string, std::int32_t> InGameRewards;

  UIPendingRewardData() = default;
  explicit UIPendingRewardData(Data::IRewardData& board);
};

class LeaderboardDataContain : public Tessil::Common::Utility::MonoSingleton<LeaderboardDataContain> {
 public:
  std::vector<LeaderBoardMasterData> LBMasterData;  // empty until the first catalogue arrives

  // Replaces the catalogue by the list's boards, in order.
  void UpdateLBMasterData(Data::ILeaderboardList& list);
  // The first board with exactly this id; none before a catalogue or for an id it lacks.
  const LeaderBoardMasterData* GetMasterLBDatawithLBID(const std::string& LBId) const;
};

}  // namespace TSL::Leaderboard::Controller
