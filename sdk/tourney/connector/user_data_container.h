#pragma once
// UserDataContainer: what the game knows of the tournament service between requests, and the
// player's duel progression.
//
// The caches are rebuilt from each tournament list (UpdateTourneyData) and changed by the replies
// of single requests; every map keeps the service's order, and a later entry with an id already
// present replaces the earlier one in its place. Updates by an id that is not cached are ignored.
//
// The duel progression is the stored text "duellevel" (default "0.01"), read in single precision:
// below 1 it is a position p / 100 in the duel sequence (p = 1, 2, ...), from 1 on a whole duel
// level. It picks the next duel, decides whether a race is against bots and sets the level window
// of the list request. Numbers are written with a '.' and read with '.' or ','.
//
// What the progression needs of the game goes out through the class's events, which the game
// subscribes (shell/tourney/tourney_events.h): a new duel list, and the analytics of a chosen start
// level and of each milestone. Their subscribers belong to one world.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/ordered_map.h"
#include "sdk/tourney/connector/tournamnet_data.h"
#include "sdk/tourney/tournament/tournament_records.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Tourney::Connector {

class UserDataContainer : public Tessil::Common::Utility::MonoSingleton<UserDataContainer> {
 public:
  OrderedMap<TourneyDetail> UpdatedTourneyData;  // tournaments still running
  OrderedMap<TournamnetData> MyDuels;            // in the order the service listed them
  OrderedMap<TourneyDetail> UpdatedFriendlyData;
  std::vector<std::shared_ptr<CompletedTourneyDetail>> CompletedTourney;
  std::map<std::string, std::string> currencyList;  // currency key -> display name
  std::vector<std::string> DuelListRemote;          // the duel sequence: tournament ids in play order
  std::string tempDuelOpponentSprite;               // the avatar every duel opponent is shown with
  int tempRewardsCount = 0;
  OrderedMap<FriendlyTournamentData> myFriendlyTournaments;

  // The progression needs a new duel list.
  static engine::Event<> OnDuelListNeeded;
  // After the sequence a random start level was chosen.
  static engine::Event<int> OnStartLevelSelected;
  // A milestone was reached: its analytics event ("Race_3_done"), the count's name and the count.
  static engine::Event<const std::string&, const std::string&, int> OnMilestone;

  int UnclaimedRewardsCount() const { return unclaimedRewardsCount; }
  void UnclaimedRewardsCount(int count) { unclaimedRewardsCount = count; }

  // Builds the duel sequence from the configuration as it is created.
  void Awake() override;

  // The level window of the list request: 0..0 during the sequence, L..min(L + 5, max) after it.
  int getStartLevel() const;
  int getEndLevel() const;
  // Back to the start of the sequence (true), or to a random level below half the maximum.
  void ResetLevel(bool fromTutorial);
  // Rebuilds the duel sequence from the configured comma-separated list (pieces kept as they are).
  void UpdateDuelSequence();
  // The duel to play next; none when nothing is cached.
  std::optional<TournamnetData> GetNextDuelFromList();
  // The bot-race position: the progression × 100 in single precision, cut toward zero.
  int CheckLevelForBotGame() const;
  // A race (not the tutorial) has ended: counts it and moves the progression on, asking for a new
  // list when the cache has no duel for the next level.
  void IncAndSaveUserlevel();
  // A list reply held no duel: the first time the progression starts the sequence again and the
  // list is to be asked for once more (true); after that the caller takes its error path (false),
  // until a list with duels arrives.
  bool ListBroughtNoDuel();
  static constexpr int kEmptyListRetries = 1;

  void UpdateTourneyData(Data::IApiTourneyList& tourneys);
  void ResetDuelData();
  void UpdateTourneyDataOnJoin(const std::string& tourneyID, Data::IAPIJoinTourney& JoinedData);
  void UpdateTourneyDataOnPlay(const std::string& tourneyID, Data::IApiPlayTourney& PlayData);
  void UpdateTourneyDataOnScore(const std::string& tourneyId, Data::IApiSubmitScore& data);
  void UpdateFriendlyDataOnScore(const std::string& tourneyId, Data::IApiSubmitScore& data);
  void UpdateCompTourneyData(Data::IAPICompTourneyList& dataRcvd);
  // The friendly list carries nothing the cache keeps.
  void UpdateFriendlyDetails(Data::IAPIFriendlyTourneyList&) {}
  void UpdateFriendlyTourneyDataOnPlay(const std::string& tourneyID, Data::IApiPlayFriendlyTourney& PlayData);
  void UpdateRewardsClaimed(const CompletedTourneyDetail* data);
  // The entry fee of a cached duel; 0 (logged) for one not cached.
  int GetEntryFee(const std::string& TourneyID) const;

  void UpdateCurrencyList(Data::IAPICurrencyList& dataRcvd);
  std::string GetCurrencyName(const std::string& key) const;
  std::string GetCurrencyDisplayTextForKey(const std::string& key) const { return GetCurrencyName(key); }
  std::map<std::string, std::int64_t>& getUserMoney() { return userMoney; }
  void setUserMoney(const std::map<std::string, std::int64_t>& MoneyDet);
  void UpdateUserMoney(std::int64_t val, const std::string& CurrencyKey, bool isIncrease);
  // "name amount" per balance, joined by ", "; a balance without a display name is skipped.
  std::string GetDisplayCurrencyText() const;

  void SendSearchEvent();
  void SendTorvelinEvent();

  // Read-only views of the private caches (for the panels and tests).
  const OrderedMap<TournamnetData>& totalTourneys() const { return MyTotalTourney; }
  const OrderedMap<JoinedTourneyDetail>& joinedTourneys() const { return MyJoinedTourney; }

  static constexpr const char* kDuelLevelKey = "duellevel";
  static constexpr const char* kDuelLevelDefault = "0.01";
  static constexpr const char* kStartLevelKey = "start_level";

  // The stored form of sequence position q: q / 100 in single precision, written in full.
  static std::string SequenceText(int q);
  // The position of a sequence value: value × 100 in single precision, to seven digits.
  static int SequencePosition(float value);

 private:
  void SendRaceEvent();
  void CheckAndGetNewTourney(int level);
  void SendMilestone(const char* counterKey, const char* prefix, const char* countName);
  float Progression() const;
  void StoreProgression(const std::string& text);
  void RequestNewList();

  OrderedMap<TournamnetData> MyTotalTourney;
  OrderedMap<JoinedTourneyDetail> MyJoinedTourney;
  std::map<std::string, std::int64_t> userMoney;
  int unclaimedRewardsCount = 0;
  int emptyLists_ = 0;
};

// A date and time as the service writes it ("2024-05-01T10:00:00", a space for the "T", optional
// seconds, fraction and zone "Z" or "+hh:mm"), as seconds since 1970 UTC; a text without a zone is
// local time, `localOffsetMinutes` east of UTC. None when it cannot be read.
std::optional<std::int64_t> ParseServiceTime(const std::string& text, int localOffsetMinutes);

// A decimal number written with '.' or ','; none for anything else.
std::optional<double> ParseDecimal(const std::string& text);

}  // namespace Tessil::Tourney::Connector
