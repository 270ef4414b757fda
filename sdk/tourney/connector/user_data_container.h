#pragma once
// UserDataContainer: the tournament service's data kept for the player (cached tournaments and
// duels, duel progress). Only the duel sequence and a plain cache of duels exist so far.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/tournamnet_data.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Tourney::Connector {

class UserDataContainer : public Tessil::Common::Utility::MonoSingleton<UserDataContainer> {
 public:
  // Tournament ids of the duel sequence, in play order.
  std::vector<std::string> duelPlayList;
  // Placeholder: the cached duels in the order the service listed them. Filled by the tournament
  // list reply once the connector exists (tests fill it by hand).
  std::vector<TournamnetData> MyDuels;

  // Builds the duel sequence from the configuration as it is created.
  void Awake() override;
  // Rebuilds the duel sequence from the configured comma-separated list.
  void UpdateDuelSequence();
  // Placeholder: the duel to play next. Until the duel progression exists this is the first
  // cached duel; none when nothing is cached.
  std::optional<TournamnetData> GetNextDuelFromList();

  // The player's duel level: the stored duel progress "duellevel" (a decimal text, "0.01" at
  // first) in hundredths, cut toward zero; a missing, rejected or unreadable value reads "0.01".
  int CheckLevelForBotGame() const;
  // Placeholder: a scored race has ended. Until the duel progression exists it only counts.
  void IncAndSaveUserlevel();
  // Placeholder: an endless game has ended. Until the milestone events exist it only counts.
  void SendTorvelinEvent();
  int scoredRacesCounted = 0;
  int endlessGamesCounted = 0;

  static constexpr const char* kDuelLevelKey = "duellevel";
  static constexpr const char* kDuelLevelDefault = "0.01";
};

}  // namespace Tessil::Tourney::Connector
