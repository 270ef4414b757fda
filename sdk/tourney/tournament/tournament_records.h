#pragma once
// The tournament service's reply records. Each is a plain record with one public member per JSON
// member, listed once in its `Fields`; the reader fills it and the rest of the game sees it only
// through its read-only face, `I` + its name (the record made const).
//
// Nested records, lists and maps are held by value, so an absent one is an empty one: the views of
// nested members (RewardList(), Duels(), ...) can be followed without checks. Scores in replies
// are 32-bit, times and several counts are text as the service sends them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tessil::Tourney::Data {

// ---------------------------------------------------------------- rewards

struct ApiReward {
  std::string Key;          // currency or item key
  std::int32_t Value = 0;   // amount

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("key", self.Key);
    io.Field("value", self.Value);
  }
};
using IApiReward = const ApiReward;

// One reward band.
struct ApiRewardDistribution {
  std::int32_t StartRank = 0;
  std::int32_t EndRank = 0;
  ApiReward _virtualRewards;  // currency reward
  ApiReward _inGameRewards;   // in-game item reward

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

struct ApiTournamentReward {
  std::vector<ApiRewardDistribution> _rewardsDistribution;  // in the service's order

  const std::vector<ApiRewardDistribution>& RewardsDistribution() const { return _rewardsDistribution; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("distribution", self._rewardsDistribution);
  }
};
using IApiTournamentReward = const ApiTournamentReward;

// A reward pair: currency and item.
struct ApiRewardObject {
  ApiReward _virtual;
  ApiReward _ingame;

  IApiReward& Virtual() const { return _virtual; }
  IApiReward& InGame() const { return _ingame; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("virtual", self._virtual);
    io.Field("ingame", self._ingame);
  }
};
using IApiRewardObject = const ApiRewardObject;

// ---------------------------------------------------------------- tournaments and duels

// The members a tournament definition shares with a created friendly tournament.
struct TournamentBase {
  std::string Tourneyid;  // used in the request paths
  std::string TourneyName;
  std::int32_t MaxPlayers = 0;
  std::int32_t EntryFee = 0;  // coins taken on entry
  std::string Currency;       // currency key of the fee
  std::string StartTime;
  std::string EndTime;
  std::string Status;
  std::int32_t MaxEntry = 0;  // attempts allowed
  std::string Description;
  std::int32_t CurrentPlayers = 0;
  std::int32_t Category = 0;  // kind of match (EMatchType)
  bool PlayWithAd = false;
  std::string MetaData;  // a JSON object written as a string: the duel's level description

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("tourney_id", self.Tourneyid);
    io.Field("name", self.TourneyName);
    io.Field("max_players", self.MaxPlayers);
    io.Field("entry_fee", self.EntryFee);
    io.Field("currency", self.Currency);
    io.Field("start_time", self.StartTime);
    io.Field("end_time", self.EndTime);
    io.Field("status", self.Status);
    io.Field("max_entry_count", self.MaxEntry);
    io.Field("description", self.Description);
    io.Field("current_players", self.CurrentPlayers);
    io.Field("category", self.Category);
    io.Field("play_with_ads", self.PlayWithAd);
    io.Field("metadata", self.MetaData);
  }
};

// A tournament or duel definition.
struct ApiTournamnetData : TournamentBase {
  std::string EntryType;  // "adv" (any case): entry by watching a video ad
  ApiTournamentReward _rewardList;

  IApiTournamentReward& RewardList() const { return _rewardList; }
  // "label: value, " over the scalar members.
  std::string ToString() const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    TournamentBase::Fields(io, self);
    io.Field("entry_type", self.EntryType);
    io.Field("rewardlist", self._rewardList);
  }
};
using IApiTournamentData = const ApiTournamnetData;

// The player's standing in a tournament.
struct ApiJoinedTourneyDetail {
  std::string Tourneyid;
  std::int32_t MyRank = 0;
  std::int32_t CurrentPlayers = 0;
  std::int32_t Score = 0;
  std::int32_t SubScore = 0;
  std::int32_t CurrentAttempt = 0;  // attempts used
  std::string LeaderBoardID;
  std::string JoinCode;  // invite code of a private tournament

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("tourney_id", self.Tourneyid);
    io.Field("rank", self.MyRank);
    io.Field("curr_players", self.CurrentPlayers);
    io.Field("score", self.Score);
    io.Field("subscore", self.SubScore);
    io.Field("curr_entry_count", self.CurrentAttempt);
    io.Field("leaderboard_id", self.LeaderBoardID);
    io.Field("join_code", self.JoinCode);
  }
};
using IApiJoinedTourneyDetail = const ApiJoinedTourneyDetail;

struct ApiFullTourneyData {
  ApiTournamnetData _TourneyDetail;
  ApiJoinedTourneyDetail _JoinedData;  // all defaults when the player has not joined

  IApiTournamentData& TourneyDetail() const { return _TourneyDetail; }
  IApiJoinedTourneyDetail& JoinedData() const { return _JoinedData; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("detail", self._TourneyDetail);
    io.Field("joined", self._JoinedData);
  }
};
using IApiFullTourneyData = const ApiFullTourneyData;

// Reply of the tournament list.
struct ApiTourneyList {
  std::vector<ApiFullTourneyData> _tournaments;
  std::vector<ApiTournamnetData> _duels;
  std::vector<ApiFullTourneyData> _privateList;

  const std::vector<ApiFullTourneyData>& Tournaments() const { return _tournaments; }
  const std::vector<ApiTournamnetData>& Duels() const { return _duels; }
  const std::vector<ApiFullTourneyData>& PrivateTourney() const { return _privateList; }
  std::string ToString() const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("tourneylist", self._tournaments);
    io.Field("duellist", self._duels);
    io.Field("privatelist", self._privateList);
  }
};
using IApiTourneyList = const ApiTourneyList;

// ---------------------------------------------------------------- leaderboards

struct ApiLeaderRecord {
  std::int32_t AttemptCount = 0;
  std::string PlayerId;
  std::int32_t Rank = 0;
  std::int32_t Score = 0;
  std::string DisplayScore;
  std::string Username;
  std::string AvatarUrl;
  ApiRewardObject _rewardList;  // this row's reward

  IApiRewardObject& rewardList() const { return _rewardList; }
  std::string ToString() const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("score_entry_count", self.AttemptCount);
    io.Field("player_id", self.PlayerId);
    io.Field("rank", self.Rank);
    io.Field("score", self.Score);
    io.Field("display_score", self.DisplayScore);
    io.Field("player_name", self.Username);
    io.Field("plauer_url", self.AvatarUrl);  // the service's spelling
    io.Field("reward_info", self._rewardList);
  }
};
using IApiLeaderRecord = const ApiLeaderRecord;

// Column titles.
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

struct ApiLeaderRecordList {
  std::string refreshTime;
  std::string leaderboardId;
  APILeaderBoardheaders LBHeaders;
  std::vector<ApiLeaderRecord> _leaderboardRecords;  // in the service's order

  IAPILeaderBoardheaders& LeaderBoardHeaders() const { return LBHeaders; }
  const std::vector<ApiLeaderRecord>& LeaderRecords() const { return _leaderboardRecords; }
  std::string ToString() const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("refresh_time", self.refreshTime);
    io.Field("leaderboard_id", self.leaderboardId);
    io.Field("headers", self.LBHeaders);
    io.Field("leaderboard", self._leaderboardRecords);
  }
};
using IApiLeaderRecordList = const ApiLeaderRecordList;

// ---------------------------------------------------------------- replays as received

struct APIIntervalData {
  std::string interval;  // the entry's time stamp, as text
  std::string data;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("i", self.interval);
    io.Field("d", self.data);
  }
};
using IAPIIntervalData = const APIIntervalData;

struct APIReplayData {
  std::map<std::string, std::string> _gameData;
  bool TimeInMilliseconds = false;
  std::vector<APIIntervalData> _intervalData;  // in recording order

  const std::map<std::string, std::string>& GameData() const { return _gameData; }
  const std::vector<APIIntervalData>& IntervalData() const { return _intervalData; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("game_data", self._gameData);
    io.Field("time_type", self.TimeInMilliseconds);
    io.Field("interval_data", self._intervalData);
  }
};
using IAPIReplayData = const APIReplayData;

// ---------------------------------------------------------------- joining and playing

struct APIJoinTourney {
  std::string TourneyId;
  std::string LeaderBoardID;
  std::string MyRank;       // text
  std::string TotalPlayer;  // text

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("tourney_id", self.TourneyId);
    io.Field("lb_id", self.LeaderBoardID);
    io.Field("my_rank", self.MyRank);
    io.Field("totol_player", self.TotalPlayer);  // the service's spelling
  }
};
using IAPIJoinTourney = const APIJoinTourney;

struct ApiPlayTourney {
  std::string LeaderBoardID;
  std::string AttemptType;
  std::string AttemptDone;   // text
  std::string TotalAttempt;  // text
  std::vector<ApiLeaderRecord> _leaderboardRecords;
  std::string Error;

  const std::vector<ApiLeaderRecord>& LeaderRecords() const { return _leaderboardRecords; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("leaderboard_id", self.LeaderBoardID);
    io.Field("attempt_type", self.AttemptType);
    io.Field("attempt_done", self.AttemptDone);
    io.Field("total_attempt", self.TotalAttempt);
    io.Field("leaderboard", self._leaderboardRecords);
    io.Field("error", self.Error);
  }
};
using IApiPlayTourney = const ApiPlayTourney;

// A recorded opponent of a duel.
struct ApiDuelOpponenet {
  std::string PlayerId;
  std::string PlayerName;
  std::string PlayerURL;  // avatar image address; may be empty
  std::string Metadata;
  APIReplayData _replayData;

  IAPIReplayData& ReplayData() const { return _replayData; }
  std::string ToString() const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("player_id", self.PlayerId);
    io.Field("player_name", self.PlayerName);
    io.Field("avatar_url", self.PlayerURL);
    io.Field("metadata", self.Metadata);
    io.Field("replay_data", self._replayData);
  }
};
using IApiDuelOpponenet = const ApiDuelOpponenet;

struct APIJoinDuel {
  std::string LeaderBoardID;
  ApiDuelOpponenet duelOpponenet;

  IApiDuelOpponenet& OpponenetData() const { return duelOpponenet; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("leaderboard_id", self.LeaderBoardID);
    io.Field("opponent", self.duelOpponenet);
  }
};
using IAPIJoinDuel = const APIJoinDuel;

struct APIPlayDuel {
  std::string LeaderBoardID;  // the match id the score submission sends back
  std::vector<ApiDuelOpponenet> duelOpponenet;  // in the service's order

  const std::vector<ApiDuelOpponenet>& AllOpponenetData() const { return duelOpponenet; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("leaderboard_id", self.LeaderBoardID);
    io.Field("opponents", self.duelOpponenet);
  }
};
using IAPIPlayDuel = const APIPlayDuel;

// ---------------------------------------------------------------- scores and duel results

struct ApiSubmitScore {
  std::int32_t CurrentScore = 0;
  std::int32_t BestScore = 0;
  std::int32_t Operator = 0;
  std::int32_t MyRank = 0;
  std::int32_t CurrentPlayer = 0;
  std::string LeaderBoardID;
  std::int32_t EntryCount = 0;
  APIIntervalData _replayData;

  IAPIIntervalData& replayData() const { return _replayData; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("curr_score", self.CurrentScore);
    io.Field("best_score", self.BestScore);
    io.Field("operator", self.Operator);
    io.Field("rank", self.MyRank);
    io.Field("curr_players", self.CurrentPlayer);
    io.Field("leaderboard_id", self.LeaderBoardID);
    io.Field("entry_count", self.EntryCount);
    io.Field("replay_data", self._replayData);
  }
};
using IApiSubmitScore = const ApiSubmitScore;

// The player's outcome of a duel.
struct APIDuelResult {
  std::string resultDisplay;  // "won", "lose" or "draw", in the service's case
  ApiRewardObject _rewardList;
  std::int32_t Rank = 0;
  APIIntervalData _replayData;

  IApiRewardObject& rewardList() const { return _rewardList; }
  IAPIIntervalData& replayData() const { return _replayData; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("result", self.resultDisplay);
    io.Field("reward_info", self._rewardList);
    io.Field("rank", self.Rank);
    io.Field("replay_data", self._replayData);
  }
};
using IAPIDuelResult = const APIDuelResult;

struct ApiSubmitDuelScore {
  std::vector<ApiLeaderRecord> _leaderboardRecords;  // the duel's players
  std::int32_t delayInResultDisplay = 0;
  APIDuelResult resultData;

  const std::vector<ApiLeaderRecord>& LeaderRecords() const { return _leaderboardRecords; }
  IAPIDuelResult& result() const { return resultData; }
  std::string ToString() const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("leaderboard", self._leaderboardRecords);
    io.Field("delay", self.delayInResultDisplay);
    io.Field("game_result", self.resultData);
  }
};
using IApiSubmitDuelScore = const ApiSubmitDuelScore;

// ---------------------------------------------------------------- completed tournaments and claims

struct APICompletedTourney {
  std::string TourneyID;
  std::string TourneyName;
  std::string LeaderBoardID;
  std::int32_t Rank = 0;
  std::int32_t JoinedPlayer = 0;
  std::int32_t Score = 0;
  std::int32_t SubScore = 0;
  std::int32_t RewardAmnt = 0;   // the entry's own "value"
  std::string RewardCurrency;    // the entry's own "key"
  ApiRewardObject _rewardInfo;
  bool isClaimed = false;
  std::string EndTime;
  ApiTournamentReward _rewardList;

  IApiRewardObject& RewardInfo() const { return _rewardInfo; }
  IApiTournamentReward& RewardList() const { return _rewardList; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("tourney_id", self.TourneyID);
    io.Field("tourney_name", self.TourneyName);
    io.Field("leaderboard_id", self.LeaderBoardID);
    io.Field("rank", self.Rank);
    io.Field("joined_player_count", self.JoinedPlayer);
    io.Field("score", self.Score);
    io.Field("subscore", self.SubScore);
    io.Field("value", self.RewardAmnt);
    io.Field("key", self.RewardCurrency);
    io.Field("reward_info", self._rewardInfo);
    io.Field("is_claimed", self.isClaimed);
    io.Field("end_time", self.EndTime);
    io.Field("rewardlist", self._rewardList);
  }
};
using IAPICompletedTourney = const APICompletedTourney;

struct APICompTourneyList {
  std::vector<APICompletedTourney> _tournaments;

  const std::vector<APICompletedTourney>& CompTournaments() const { return _tournaments; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("tourneylist", self._tournaments);
  }
};
using IAPICompTourneyList = const APICompTourneyList;

struct APIClaimData {
  ApiRewardObject _rewardInfo;  // the reward granted

  IApiRewardObject& RewardInfo() const { return _rewardInfo; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("reward_info", self._rewardInfo);
  }
};
using IAPIClaimData = const APIClaimData;

struct APIUnclaimedRewardObject {
  std::string TourneyName;
  std::string LeaderBoardID;  // what the claim request takes
  std::string EndTime;
  ApiRewardObject _rewardInfo;

  IApiRewardObject& RewardInfo() const { return _rewardInfo; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("name", self.TourneyName);
    io.Field("leaderboard_id", self.LeaderBoardID);
    io.Field("end_time", self.EndTime);
    io.Field("reward_info", self._rewardInfo);
  }
};
using IAPIUnclaimedRewardObject = const APIUnclaimedRewardObject;

struct APIUnclaimedRewards {
  std::vector<APIUnclaimedRewardObject> _unclaimedRewards;

  const std::vector<APIUnclaimedRewardObject>& UnclaimedRewards() const { return _unclaimedRewards; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("unclaimed", self._unclaimedRewards);
  }
};
using IAPIUnclaimedRewards = const APIUnclaimedRewards;

// ---------------------------------------------------------------- friendly (private) tournaments

// A created friendly tournament: a tournament definition without an entry type, with a plain list
// of rewards in place of reward bands.
struct APICreateFriendly : TournamentBase {
  std::vector<ApiReward> _rewards;

  const std::vector<ApiReward>& Rewards() const { return _rewards; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    TournamentBase::Fields(io, self);
    io.Field("rewardlist", self._rewards);
  }
};
using IAPICreateFriendly = const APICreateFriendly;

struct APIFriendlyTournamentData {
  std::string TournamentName;
  std::string Attempts;
  std::string EndTime;

  // The keys the service uses for these are not settled. The ones it has named give "reward_currency"
  // to both the attempts and the end time; one key can fill one member only, so it fills the
  // attempts and the end time keeps its default.
  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("reward_amt", self.TournamentName);
    io.Field("reward_currency", self.Attempts);
  }
};
using IAPIFriendlyTournamentData = const APIFriendlyTournamentData;

struct APIJoinFriendly {
  std::vector<APIFriendlyTournamentData> _friendlyTournamentDetails;

  const std::vector<APIFriendlyTournamentData>& friendlyTournamentDetails() const { return _friendlyTournamentDetails; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("leaderboard", self._friendlyTournamentDetails);
  }
};
using IAPIJoinFriendly = const APIJoinFriendly;

struct APIFriendlyTourneyList {
  std::vector<APIFriendlyTournamentData> _friendlyTournaments;

  const std::vector<APIFriendlyTournamentData>& friendlyTournaments() const { return _friendlyTournaments; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("friendlyTournaments", self._friendlyTournaments);
  }
};
using IAPIFriendlyTourneyList = const APIFriendlyTourneyList;

struct ApiPlayFriendlyTourney {
  std::string LeaderBoardID;
  std::string AttemptDone;   // text
  std::string TotalAttempt;  // text
  std::string Error;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("leaderboard_id", self.LeaderBoardID);
    io.Field("attempt_done", self.AttemptDone);
    io.Field("total_attempt", self.TotalAttempt);
    io.Field("error", self.Error);
  }
};
using IApiPlayFriendlyTourney = const ApiPlayFriendlyTourney;

// ---------------------------------------------------------------- currencies

struct APICurrencyData {
  std::string CurrentName;  // display name
  std::string CurrentKey;   // the "key" of rewards and fees

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("name", self.CurrentName);
    io.Field("key", self.CurrentKey);
  }
};
using IAPICurrencyData = const APICurrencyData;

struct APICurrencyList {
  std::vector<APICurrencyData> _currencyList;

  const std::vector<APICurrencyData>& CurrencyList() const { return _currencyList; }

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("currencylist", self._currencyList);
  }
};
using IAPICurrencyList = const APICurrencyList;

}  // namespace Tessil::Tourney::Data
