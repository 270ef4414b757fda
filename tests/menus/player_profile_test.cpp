#include <gtest/gtest.h>

#include "engine/platform/stored_settings.h"
#include "menus/profile/player_profile.h"
#include "shell/core/encrypted_prefs.h"
#include "tests/support/world_fixture.h"

namespace {

class PlayerProfileTest : public testsupport::WorldTest {};

TEST_F(PlayerProfileTest, FirstRunStartsEmptyAndTamperedValuesReadAsDefaults) {
  EncryptedPrefs::SetInt("racesplayed", 4);
  engine::PlayerPrefs::SetInt("racesplayed", 400);  // edited by hand
  EncryptedPrefs::SetString("username", "Mira");
  PlayerProfile* p = PlayerProfile::Instance();
  EXPECT_EQ(p->username, "Mira");
  EXPECT_TRUE(p->CheckIfUsernameExists());
  EXPECT_EQ(p->racesPlayed, 0);
  EXPECT_FALSE(p->IsTutorialDone);
  EXPECT_EQ(p->singlePlayerLevelsPlayed, 0);
  EXPECT_EQ(p->singlePlayerBestScore, 0);
  EXPECT_FALSE(p->torvelinTutorialCompleted);
}

TEST_F(PlayerProfileTest, EveryChangeIsStoredGuardedAndOutlastsACrash) {
  PlayerProfile* p = PlayerProfile::Instance();
  EXPECT_FALSE(p->CheckIfUsernameExists());
  p->RacePlayed();
  p->RacePlayed();
  p->TutorialCompleted();
  p->TorvelinTutorialCompleted();
  p->SetSinglePlayerBest(33);
  p->SetSinglePlayerLevelsPlayed(12);
  p->IncSinglePlayerLevelsPlayed();
  p->ChangeEnvironment();
  RestartWorld();  // no clean quit: only what was written to disk counts
  p = PlayerProfile::Instance();
  EXPECT_EQ(p->racesPlayed, 2);
  EXPECT_TRUE(p->IsTutorialDone);
  EXPECT_TRUE(p->torvelinTutorialCompleted);
  EXPECT_EQ(p->singlePlayerBestScore, 33);
  EXPECT_EQ(p->singlePlayerLevelsPlayed, 13);
  EXPECT_EQ(EncryptedPrefs::GetInt("env"), 1);
  p->ChangeEnvironment();
  EXPECT_EQ(EncryptedPrefs::GetInt("env"), 0);
}

}  // namespace
