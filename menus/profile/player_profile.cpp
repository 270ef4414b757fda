#include "menus/profile/player_profile.h"

#include <limits>

#include "shell/core/encrypted_prefs.h"
#include "shell/services/cloud_services_helper.h"

void PlayerProfile::Awake() {
  username = EncryptedPrefs::GetString(kUsernameKey, "");
  racesPlayed = EncryptedPrefs::GetInt(kRacesPlayedKey, 0);
  IsTutorialDone = EncryptedPrefs::GetBool(kTutorialKey, false);
  singlePlayerLevelsPlayed = EncryptedPrefs::GetInt(kSinglePlayerLevelKey, 0);
  singlePlayerBestScore = EncryptedPrefs::GetInt(kSinglePlayerScoreKey, 0);
  torvelinTutorialCompleted = EncryptedPrefs::GetBool(kTorvelinTutorialKey, false);
}

namespace {
// A counter at the top of the range stays there rather than wrapping to a negative count.
int Incremented(int v) { return v == std::numeric_limits<int>::max() ? v : v + 1; }
}  // namespace

void PlayerProfile::RacePlayed() {
  racesPlayed = Incremented(racesPlayed);
  EncryptedPrefs::SetInt(kRacesPlayedKey, racesPlayed);
  EncryptedPrefs::Save();
}

void PlayerProfile::TutorialCompleted() {
  IsTutorialDone = true;
  EncryptedPrefs::SetBool(kTutorialKey, true);
  EncryptedPrefs::Save();
}

void PlayerProfile::TorvelinTutorialCompleted() {
  torvelinTutorialCompleted = true;
  EncryptedPrefs::SetBool(kTorvelinTutorialKey, true);
  EncryptedPrefs::Save();
}

void PlayerProfile::ChangeEnvironment() {
  EncryptedPrefs::SetInt(kEnvironmentKey, EncryptedPrefs::GetInt(kEnvironmentKey, 0) == 0 ? 1 : 0);
  EncryptedPrefs::Save();
}

void PlayerProfile::IncSinglePlayerLevelsPlayed() {
  SetSinglePlayerLevelsPlayed(Incremented(singlePlayerLevelsPlayed));
}

void PlayerProfile::SetSinglePlayerLevelsPlayed(int wordIndex) {
  singlePlayerLevelsPlayed = wordIndex;
  EncryptedPrefs::SetInt(kSinglePlayerLevelKey, singlePlayerLevelsPlayed);
  EncryptedPrefs::Save();
  CloudServicesHelper::Instance()->CheckForData(wordIndex);
}

void PlayerProfile::SetSinglePlayerBest(int score) {
  singlePlayerBestScore = score;
  EncryptedPrefs::SetInt(kSinglePlayerScoreKey, score);
  EncryptedPrefs::Save();
}
