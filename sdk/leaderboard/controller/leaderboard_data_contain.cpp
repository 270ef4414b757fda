/*
 * Turns the service's replies into plain value records and holds the board catalogue. The
 * constructors copy field by field, and rewards become maps from key to amount, with keyless ones
 * passed over. A catalogue reply goes through UpdateLBMasterData, which builds one record per
 * board, each building its own tiers, and later lookups read that stored list.
 */
#include "sdk/leaderboard/controller/leaderboard_data_contain.h"

#include <utility>

#include "shell/core/debug_log.h"

namespace TSL::Leaderboard::Controller {

namespace {

void AddReward(std::map<std::string, std::int32_t>& rewards, Data::IApiReward& reward) {
  if (!reward.Key.empty()) rewards[reward.Key] = reward.Value;
}

}  // namespace

LeaderBoardRewardData::LeaderBoardRewardData(Data::IApiRewardDistribution& tier)
    : StartRank(tier.StartRank), EndRank(tier.EndRank) {
  AddReward(VirtualRewards, tier.VirtualRewards());
  AddReward(InGameRewards, tier.InGameRewards());
}

LeaderBoardMasterData::LeaderBoardMasterData(Data::ILeaderboardElement& board)
    : LeaderboardID(board.LeaderboardID),
      Name(board.Name),
      Description(board.Description),
      isActive(board.isActive),
      ResetTime(board.ResetTime),
      TestOnly(board.TestOnly),
      MaximumUser(board.MaximumUser),
      SortingOrder(board.SortingOrder),
      Operator(board.Operator) {
  for (const auto& tier : board.RewardList().RewardsDistribution()) LBRewardList.emplace_back(tier);
}

LeaderBoardData::LeaderBoardData(Data::IApiLeaderRecord& row, std::string boardId)
    : PlayerId(row.PlayerId),
      Rank(row.Rank),
      Score(row.Score),
      Username(row.Username),
      AvatarUrl(row.AvatarUrl),
      MetaData(row.MetaData),
      LBId(std::move(boardId)) {}

// Each entry overwrites the one before it, so two entries with ranks 5 and 2 leave Rank at 2. With
// no entries, only the two board names are set and the rest keeps its defaults.
UIPendingRewardData::UIPendingRewardData(Data::IRewardData& board)
    : LeaderboardId(board.LeaderboardID), LeaderboardName(board.LeaderBoardName) {
  for (const auto& entry : board.FullRewardData()) {
    Score = entry.score;
    PartitionKey = entry.PartitionKey;
    DisplayScore = entry.DisplayScore;
    Rank = entry.Rank;
    IsClaimed = entry.IsClaimed;
    CreateTime = entry.CreateTime;
    // Assignment replaces the plain fields, but the maps would keep an earlier entry's keys, so
    // they are emptied for each entry.
    VirtualRewards.clear();
    InGameRewards.clear();
    DebugLog::Log("FullRewardData : " + entry.ToString());
    Data::IApiReward& virtualReward = entry.RewardData().VirtualRewards();
    if (!virtualReward.Key.empty()) {
      DebugLog::Log("Virtual Key : " + virtualReward.Key);
      DebugLog::Log("Virtual value : " + std::to_string(virtualReward.Value));
      VirtualRewards[virtualReward.Key] = virtualReward.Value;
    }
    AddReward(InGameRewards, entry.RewardData().InGameRewards());
  }
}

// The new list is complete before it replaces the old one, and a reply without boards leaves the
// catalogue empty.
void LeaderboardDataContain::UpdateLBMasterData(Data::ILeaderboardList& list) {
  DebugLog::Log("UpdateLBMasterData Hit >>>>>>");
  std::vector<LeaderBoardMasterData> boards;
  boards.reserve(list.LeaderBoardList().size());
  for (const auto& board : list.LeaderBoardList()) {
    DebugLog::Log("Updating master LbData Loop Hit >>>>>" + board.Name);
    boards.emplace_back(board);
  }
  LBMasterData = std::move(boards);
}

// The result points into the stored vector, so the next UpdateLBMasterData makes it dangle; copy
// the board to keep it longer.
const LeaderBoardMasterData* LeaderboardDataContain::GetMasterLBDatawithLBID(const std::string& LBId) const {
  for (const auto& board : LBMasterData)
    if (board.LeaderboardID == LBId) return &board;
  return nullptr;
}

}  // namespace TSL::Leaderboard::Controller
