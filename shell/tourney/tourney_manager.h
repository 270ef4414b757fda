#pragma once
// TourneyManager: where the game meets the tournament SDK. At start it signs the player in under
// the stored display name (a random one is made and stored when there is none), starts the
// leaderboard part and listens to the SDK hub. A play on a duel loads the race with the match's
// level and match id; once the race has begun, InitReplay hands the opponents' replays to the
// playback. It keeps the running duel's match for the race, the result screen and the score
//
// A duel play without opponents forgets the previous match: a new race never meets the opponents
// or replays of an old one. The tournament list is asked for again when it brings no duel, as often
// as the user data allows (once); after that the dialogue says there is no race. The hub's
// subscriptions go with the bridge.
//
// While enabled it listens to the leaderboard part: each time it is ready the bridge asks for the
// tournament list and the pending leaderboard rewards, and keeps their summary in rewardData; a
// leaderboard server error hides the loading overlay. That list is asked for in passing: its
// failure (or a list without duels) is only logged, never shown over what the player is doing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/leaderboard/server/leaderboard_records.h"
#include "sdk/tourney/connector/communication_controller.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/connector/panel_records.h"
#include "shell/core/singleton.h"

class MainScreen;

class TourneyManager : public Singleton<TourneyManager> {
 public:
  static constexpr const char* GlobalLeaderboardID = "06564ae4-f51a-43e8-bdd4-8b8b59c8275d";
  static constexpr const char* PartitionLeaderboardID = "a82f452f-8448-47c2-9d24-eb1dd3ed73a7";
  static constexpr const char* LeagueLeaderBoardID = "1a2ed318-d329-4069-890f-c5c094f0e230";
  static constexpr const char* kUsernameKey = "username";
  static constexpr int kGameIdMin = 1000000;
  static constexpr int kGameIdEnd = 9999999;  // not included
  static constexpr const char* kNoDuelMessage = "No race is available right now";

  bool inTourney = false;
  std::string TourneyID;  // sent as "korul_id" with the race's analytics
  Tessil::EMatchType matchType = Tessil::EMatchType::NONE;
  // The running duel's match with at least one opponent; none before the first and after a duel
  // without opponents.
  // The race stores its bots' scores in it.
  std::optional<Tessil::Match> tempMatchData;
  // The running duel's metadata, with a "gameID" added when the match brought none.
  std::map<std::string, std::string> matchMetadata;
  std::string matchID;  // the running duel's match id; empty for a bot race
  std::int64_t gameID = 0;
  bool tourneyPurchaseRequired = false;
  engine::Ref<MainScreen> MainMenuScreen;
  // No screen places a duel widget: the time-stamp playback, which moves the opponents' runners,
  // is the one a duel uses.
  bool UseDuelWidget = false;
  bool DuelWidgetGradualScoreIncrease = true;
  float WidgetOffsetFromTop = 0;
  bool InsideTourneyUI = false;
  float timer = 0;
  float interstitialAdShowThreshold = 30;
  bool RewardButtonShow = false;
  // The pending leaderboard rewards' summary; none until a reply with at least one board.
  std::optional<::RewardDataSaver> rewardData;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void InitializeKorul();
  void RegisterEvents();
  // Asks for the tournament and duel list (counted in tourneyRequests).
  virtual void getTourneys();
  virtual bool IsKorulInitialized();
  // The race has begun and records: the opponents' replays start.
  virtual void InitReplay();
  void OnPlayHit(const Tessil::Match& match);
  void OpenMainPanel();
  void ReceivedRewardData(bool show) { RewardButtonShow = show; }
  void PlayOnPlaceID(const std::string& placeId);
  void OnBackToLobbyFromReward() { OpenMainPanel(); }
  // Hooks the hub's money and ad events reach, and two more; none has anything to do here.
  void WatchADSpinWheel() {}
  void AddDummyReplayData() {}
  void OnUpdateMoney(int, const std::string&, bool) {}
  void OnFinishedRewardedAd(bool) {}
  // The leaderboard part is ready: the tournament list, then the pending leaderboard rewards.
  void CheckForUnclaimedReward();
  // The smallest positive rank (-1 for none), the virtual and in-game amounts of 1 or more summed
  // (held at the largest 32-bit value), won when that is at least 1, and the last board's id.
  static ::RewardDataSaver ExtractRewardData(const TSL::Leaderboard::Data::IPendingReward& pending);
  static constexpr const char* kRewardButton = "Okay";

  int tourneyRequests = 0;

 private:
  void OnBackToLobbyHit();
  void OnStoreClick(int coinsRequired, const std::string& currency);
  engine::Routine WatchVideoClicked();
  void ServerErrorLog(const std::map<std::string, std::string>& errors);
  void OnServerError(const std::map<std::string, std::string>& errors);
  // The list; `quiet`: its failures are only logged.
  void RequestTourneys(bool quiet);
  void RemoveLeaderboardEvents();

  std::vector<std::function<void()>> unsubscribe_;
  std::vector<std::function<void()>> leaderboardUnsubscribe_;
};
