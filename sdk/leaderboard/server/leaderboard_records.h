#pragma once
// The leaderboard service's reply records, seen through their read-only faces (`I` + the record's
// face name: the record made const). Some names repeat the tournament service's records; these are
// other classes and are never converted into each other.
//
// Each record has one public member per JSON member, listed once in its `Fields`, and is read by
// the SDK's record reader: absent members keep their defaults, unknown ones are skipped, a member
// of the wrong kind makes the reply unreadable. Nested records and lists are held by value, so an
// absent one reads as an empty one and every view can be followed without checks. Ranks and scores
// are 64-bit and must be written as whole numbers (never read through a double); amounts, reward
// ranks and counts are 32-bit.
//
// The board catalogue alone is read leniently (ReadLeaderboardList): a member of the wrong kind or
// out of range, or a reset time that is not a date, reads as its default with a log line and the
// rest of the catalogue is kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TSL::Leaderboard::Data {

// ---------------------------------------------------------------- rewards

// One reward: a single key and amount. An absent one has an empty key and amount 0; consumers skip
// a reward whose key is empty.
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

// One reward tier: the ranks StartRank to EndRank, both included.
struct ApiRewardDistribution {
  std::int32_t StartRank = 0;
  std::int32_t EndRank = 0;
  ApiReward _virtualRewards;
  ApiReward _inGameRewards;

  IApiReward& VirtualRewards() const { return _virtualRewards; }
  IApiReward& InGameRewards() const { return _inGameRewards; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("start", self.StartRank);
    io.Field("end", self.EndRank);
    io.Field("virtual", self._virtualRewards);
    io.Field("ingame", self._inGameRewards);
  }
};
using IApiRewardDistribution = const ApiRewardDistribution;

struct ApiLeaderboardReward {
  std::vector<ApiRewardDistribution> _rewardsDistribution;  // in the service's order

  const std::vector<ApiRewardDistribution>& RewardsDistribution() const { return _rewardsDistribution; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("distribution", self._rewardsDistribution);
  }
};
using IApiLeaderboardReward = const ApiLeaderboardReward;

// ---------------------------------------------------------------- board catalogue

// One board of the game.
struct APILeaderboardElement {
  std::string LeaderboardID;  // what every board request passes as the board id
  std::string Name;
  std::string Description;
  bool isActive = false;
  std::string ResetTime;  // the board's next reset; a date and time (ParseResetTime), or empty
  bool TestOnly = false;
  std::int32_t MaximumUser = 0;
  std::int32_t SortingOrder = 0;
  std::int32_t Operator = 0;
  ApiLeaderboardReward _rewardList;

  IApiLeaderboardReward& RewardList() const { return _rewardList; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("leaderboard_id", self.LeaderboardID);
    io.Field("name", self.Name);
    io.Field("description", self.Description);
    io.Field("is_active", self.isActive);
    io.Field("reset_time", self.ResetTime);
    io.Field("test_only", self.TestOnly);
    io.Field("max_user_count", self.MaximumUser);
    io.Field("sort_order", self.SortingOrder);
    io.Field("operator", self.Operator);
    io.Field("rewardlist", self._rewardList);
  }
};
using ILeaderboardElement = const APILeaderboardElement;

// The board catalogue reply.
struct ApiLeaderboardList {
  std::vector<APILeaderboardElement> _LeaderBoardList;

  const std::vector<APILeaderboardElement>& LeaderBoardList() const { return _LeaderBoardList; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("leaderboard_list", self._LeaderBoardList);
  }
};
using ILeaderboardList = const ApiLeaderboardList;

// The catalogue reply read leniently: throws engine::json::JsonError only when the text is not
// JSON, nests too deep or is not an object. Each member that does not read (and each list item
// that is not an object, which is dropped) adds one line to `problems`, naming where.
ApiLeaderboardList ReadLeaderboardList(std::string_view reply, std::vector<std::string>& problems);

// A reset time as seconds since 1970 UTC: "2026-12-31T18:00:00Z", with a fraction, an offset
// ("+05:30") or neither (then UTC), "T" or a blank between date and time. None for anything else
// (also a day the month does not have).
std::optional<std::int64_t> ParseResetTime(std::string_view text);

// ---------------------------------------------------------------- board members

struct APILeaderBoardheaders {
  std::string ScoreText;
  std::string RankText;
  std::string NameText;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("score", self.ScoreText);
    io.Field("rank", self.RankText);
    io.Field("name", self.NameText);
  }
};
using IAPILeaderBoardheaders = const APILeaderBoardheaders;

// One member row of a board.
struct ApiLeaderRecord {
  std::string PlayerId;
  std::int64_t Rank = 0;
  std::int64_t Score = 0;
  std::string Username;
  std::string AvatarUrl;
  std::string MetaData;
  ApiLeaderboardReward _rewardList;

  IApiLeaderboardReward& rewardList() const { return _rewardList; }
  // "OwnerId: ..., Rank: ..., Score: ..., Username: ..., AvatarUrl: ..., "
  std::string ToString() const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("player_id", self.PlayerId);
    io.Field("rank", self.Rank);
    io.Field("score", self.Score);
    io.Field("player_name", self.Username);
    io.Field("player_url", self.AvatarUrl);
    io.Field("metadata", self.MetaData);
    io.Field("reward_info", self._rewardList);
  }
};
using IApiLeaderRecord = const ApiLeaderRecord;

// The members reply, and the last played board's.
struct ApiLeaderRecordList {
  std::string refreshTime;
  std::string leaderboardId;
  std::string leaderboardName;
  APILeaderBoardheaders LBHeaders;
  std::vector<ApiLeaderRecord> _leaderboardRecords;  // in the service's order

  IAPILeaderBoardheaders& LeaderBoardHeaders() const { return LBHeaders; }
  const std::vector<ApiLeaderRecord>& LeaderRecords() const { return _leaderboardRecords; }
  // "refreshTime: ..., leaderboardId: ..., OwnerRecords: [<row>, <row>], "
  std::string ToString() const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("refresh_time", self.refreshTime);
    io.Field("leaderboard_id", self.leaderboardId);
    io.Field("name", self.leaderboardName);
    io.Field("headers", self.LBHeaders);
    io.Field("user_records", self._leaderboardRecords);
  }
};
using IApiLeaderRecordList = const ApiLeaderRecordList;

// ---------------------------------------------------------------- score submission

struct ApiSubmitScore {
  std::int64_t BestScore = 0;  // the player's best on the board
  std::int32_t CurrentPlayers = 0;
  std::string LBID;
  std::int32_t Operator = 0;
  std::int64_t Rank = 0;  // the player's rank after the submission

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("best_score", self.BestScore);
    io.Field("curr_players", self.CurrentPlayers);
    io.Field("lb_master_id", self.LBID);
    io.Field("operator", self.Operator);
    io.Field("rank", self.Rank);
  }
};
using ISubmitScore = const ApiSubmitScore;

// ---------------------------------------------------------------- rewards won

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

// A board with its reward entries.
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

// The claim reply: the board entry with the rewards just claimed (one object, not a list).
struct ApiClaimReward {
  APIRewardData ClaimData;

  IRewardData& ClaimRewardList() const { return ClaimData; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("claimed_rewards", self.ClaimData);
  }
};
using IClaimReward = const ApiClaimReward;

}  // namespace TSL::Leaderboard::Data
