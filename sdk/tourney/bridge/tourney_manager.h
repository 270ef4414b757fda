#pragma once
// TourneyManager: the bridge between the game and the tournament SDK. Placeholder until the
// bridge is built: the tournament id of the match being played, the three board ids, the start
// of the opponents' replays and the tournament-list request (both do nothing yet), and whether
// the SDK has a session.
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/connector/match.h"
#include "shell/core/singleton.h"

class TourneyManager : public Singleton<TourneyManager> {
 public:
  std::string TourneyID;  // sent as "korul_id" with the race's analytics
  // The match being played, once one is handed over.
  std::optional<Tessil::Match> tempMatchData;

  static constexpr const char* GlobalLeaderboardID = "06564ae4-f51a-43e8-bdd4-8b8b59c8275d";
  static constexpr const char* PartitionLeaderboardID = "a82f452f-8448-47c2-9d24-eb1dd3ed73a7";
  static constexpr const char* LeagueLeaderBoardID = "1a2ed318-d329-4069-890f-c5c094f0e230";

  // Placeholder: starts the opponents' replays once a race has started.
  virtual void InitReplay() {}
  // Placeholder: asks for the tournament and duel list (counted; nothing is sent yet).
  virtual void getTourneys() { ++tourneyRequests; }
  // The SDK controller has a session.
  virtual bool IsKorulInitialized();

  int tourneyRequests = 0;
};
