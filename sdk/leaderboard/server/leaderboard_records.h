#pragma once
// The leaderboard service's reply records, seen through their read-only faces. The score reply's
// rank and the unclaimed-reward reply exist so far; the catalogue, member and claim replies come
// with the rest of the leaderboard SDK.
//
// The unclaimed-reward records are plain records with one public member per JSON member, listed
// once in their `Fields`, read by the SDK's record reader; their face is the record made const.
// Nested records and lists are held by value, so an absent one reads as an empty one. Some names
// repeat the tournament service's records; these are other classes and are never converted.
#include <cstdint>
#include <string>
#include <vector>

namespace TSL::Leaderboard::Data {

class ISubmitScore {
 public:
  virtual ~ISubmitScore() = default;
  // The player's rank after the submission.
  virtual std::int64_t Rank() const = 0;
};

// One reward: a single key and amount. An absent one has an empty key and amount 0.
struct ApiReward {
  std::string Key;
  std::int32_t Value = 0;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("key", self.Key);
    io.Field("value", self.Value);
  }
};
using IApiReward = const ApiReward;

// The rewards one entry won.
struct APIRewardDet {
  ApiReward _virtualRewards;
  ApiReward _inGameRewards;

  IApiReward& VirtualRewards() const { return _virtualRewards; }
  IApiReward& InGameRewards() const { return _inGameRewards; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("virtual", self._virtualRewards);
    io.Field("ingame", self._inGameRewards);
  }
};
using IReward = const APIRewardDet;

// One reward entry of a board: the score that earned it, its final rank and what it won.
struct APIFullReward {
  std::string MetaData;
  APIRewardDet _rewardData;
  std::int64_t score = 0;
  std::string PartitionKey;
  std::string DisplayScore;
  std::int64_t Rank = 0;
  bool IsClaimed = false;
  std::string CreateTime;

  IReward& RewardData() const { return _rewardData; }
  // "score: ..., PartitionKey: ..., DisplayScore: ..., Rank: ..., IsClaimed: True, CreateTime: ..., "
  std::string ToString() const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("metadata", self.MetaData);
    io.Field("reward_info", self._rewardData);
    io.Field("score", self.score);
    io.Field("partition_key", self.PartitionKey);
    io.Field("display_score", self.DisplayScore);
    io.Field("rank", self.Rank);
    io.Field("is_claimed", self.IsClaimed);
    io.Field("create_time", self.CreateTime);
  }
};
using IFullReward = const APIFullReward;

// A board with its unclaimed reward entries.
struct APIRewardData {
  std::string LeaderboardID;
  std::string LeaderBoardName;
  std::vector<APIFullReward> _fullRewardData;  // in the service's order

  const std::vector<APIFullReward>& FullRewardData() const { return _fullRewardData; }
  // "LeaderboardID: ..., "
  std::string ToString() const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("leaderboard_id", self.LeaderboardID);
    io.Field("name", self.LeaderBoardName);
    io.Field("rewards", self._fullRewardData);
  }
};
using IRewardData = const APIRewardData;

// The unclaimed-reward reply: one entry per board with rewards to claim.
struct ApiPendingReward {
  std::vector<APIRewardData> _PendingData;

  const std::vector<APIRewardData>& PendingRewardList() const { return _PendingData; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("unclaimed_records", self._PendingData);
  }
};
using IPendingReward = const ApiPendingReward;

}  // namespace TSL::Leaderboard::Data
