#pragma once
// PlayerProfile: who plays and how far, kept in memory and in the tamper-guarded stored values.
// Every change is stored and written to disk at once, so progress survives a crash.
#include <string>

#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class PlayerProfile : public Singleton<PlayerProfile> {
 public:
  std::string username;
  int racesPlayed = 0;
  bool IsTutorialDone = false;
  int singlePlayerLevelsPlayed = 0;  // endless words solved so far
  int singlePlayerBestScore = 0;
  bool torvelinTutorialCompleted = false;

  // Own creation step: reads every field from the stored values (the base's duplicate check does not run).
  void Awake() override;

  bool CheckIfUsernameExists() const { return !username.empty(); }
  void RacePlayed();
  void TutorialCompleted();
  void TorvelinTutorialCompleted();
  // Flips the stored environment between 0 and 1, so the next race loads the other one.
  void ChangeEnvironment();
  // Both tell the cloud services front, which fetches the next words when few are left.
  void IncSinglePlayerLevelsPlayed();
  void SetSinglePlayerLevelsPlayed(int wordIndex);
  // The caller decides whether the score is a new best.
  void SetSinglePlayerBest(int score);

  static constexpr const char* kUsernameKey = "username";
  static constexpr const char* kRacesPlayedKey = "racesplayed";
  static constexpr const char* kTutorialKey = "tutorial";
  static constexpr const char* kSinglePlayerLevelKey = "singleplayerlevel";
  static constexpr const char* kSinglePlayerScoreKey = "singleplayerscore";
  static constexpr const char* kTorvelinTutorialKey = "torvelintutorial";
  static constexpr const char* kEnvironmentKey = "env";
};
