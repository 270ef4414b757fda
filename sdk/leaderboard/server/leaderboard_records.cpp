#include "sdk/leaderboard/server/leaderboard_records.h"

namespace TSL::Leaderboard::Data {

std::string APIFullReward::ToString() const {
  return "score: " + std::to_string(score) + ", " + "PartitionKey: " + PartitionKey + ", " +
         "DisplayScore: " + DisplayScore + ", " + "Rank: " + std::to_string(Rank) + ", " +
         "IsClaimed: " + (IsClaimed ? "True" : "False") + ", " + "CreateTime: " + CreateTime + ", ";
}

std::string APIRewardData::ToString() const { return "LeaderboardID: " + LeaderboardID + ", "; }

}  // namespace TSL::Leaderboard::Data
