/*
 * Checks how the player profile loads, changes and migrates its stored values, and which pictures
 * its avatar numbers lead to. A test writes values through the guarded store or the profile, then
 * reads them back from the profile object, in part after a simulated crash. The profile is mostly
 * fetched through Instance(), so stored values must be in place before its first use and the
 * pointer must be fetched again after RestartWorld(). The last test reads the picture files
 * themselves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/stored_settings.h"
#include "menus/profile/player_profile.h"
#include "shell/core/encrypted_prefs.h"
#include "tests/support/world_fixture.h"

namespace {

class PlayerProfileTest : public testsupport::WorldTest {};

TEST_F(PlayerProfileTest, FirstRunStartsEmptyAndTamperedValuesReadAsDefaults) {
  EncryptedPrefs::SetInt("racesplayed", 4);
  // This writes the same key beside the guarded store, so the value no longer fits its guard; the
  // profile then reads neither 4 nor 400 but the default 0.
  engine::PlayerPrefs::SetInt("racesplayed", 400);  // edited by hand
  EncryptedPrefs::SetString("username", "Mira");
  EncryptedPrefs::SetString("highestblock", "9");
  engine::PlayerPrefs::SetString("highestblock", "90000");
  PlayerProfile* p = PlayerProfile::Instance();
  EXPECT_EQ(p->username, "Mira");
  EXPECT_TRUE(p->CheckIfUsernameExists());
  EXPECT_EQ(p->avatarId, 1);
  EXPECT_EQ(p->avatarGroup, AvatarType::human);
  EXPECT_EQ(p->racesPlayed, 0);
  EXPECT_FALSE(p->IsTutorialDone);
  EXPECT_EQ(p->highestScore, 0u);
  EXPECT_EQ(p->highestBlock, 4u);
  EXPECT_EQ(p->singlePlayerLevelsPlayed, 0);
  EXPECT_EQ(p->singlePlayerBestScore, 0);
  EXPECT_FALSE(p->torvelinTutorialCompleted);
  EXPECT_FALSE(p->dailyChallengeTutorialCompleted);
  EXPECT_EQ(p->GetEnvironmentToLoad(), 0);
}

TEST_F(PlayerProfileTest, EveryChangeIsStoredGuardedAndOutlastsACrash) {
  PlayerProfile* p = PlayerProfile::Instance();
  EXPECT_FALSE(p->CheckIfUsernameExists());
  std::vector<std::string> told;
  p->OnNameChanged.Add([&](std::string name, int id) { told.push_back(name + "/" + std::to_string(id)); });
  p->UpdateProfile("Zed", 7, AvatarType::robot);
  EXPECT_EQ(told, std::vector<std::string>{"Zed/7"});
  p->RacePlayed();
  p->RacePlayed();
  p->TutorialCompleted();
  p->TorvelinTutorialCompleted();
  p->DailyChallengeTutorialCompleted();
  // 2 to the power of 64, less 1: the largest value of the field, far above a 32-bit integer, so
  // the store has to hold it as decimal text.
  p->NewHighScore(18446744073709551615ull);
  p->NewHighestBlock(12);
  p->SetSinglePlayerBest(33);
  p->SetSinglePlayerLevelsPlayed(12);
  p->IncSinglePlayerLevelsPlayed();
  // Environments alternate between 0 and 1: this call stores 1, the one after the restart goes
  // back to 0.
  p->ChangeEnvironment();
  RestartWorld();  // no clean quit: only what was written to disk counts
  p = PlayerProfile::Instance();
  EXPECT_EQ(p->username, "Zed");
  EXPECT_EQ(p->avatarId, 7);
  EXPECT_EQ(EncryptedPrefs::GetString("scoreclassic"), "18446744073709551615");
  EXPECT_EQ(p->highestScore, 18446744073709551615ull);
  EXPECT_EQ(p->highestBlock, 12u);
  EXPECT_EQ(p->racesPlayed, 2);
  EXPECT_TRUE(p->IsTutorialDone);
  EXPECT_TRUE(p->torvelinTutorialCompleted);
  EXPECT_TRUE(p->dailyChallengeTutorialCompleted);
  EXPECT_EQ(p->singlePlayerBestScore, 33);
  EXPECT_EQ(p->singlePlayerLevelsPlayed, 13);
  EXPECT_EQ(p->GetEnvironmentToLoad(), 1);
  p->ChangeEnvironment();
  EXPECT_EQ(p->GetEnvironmentToLoad(), 0);
  EncryptedPrefs::SetInt("env", 5);  // not an environment: the next one is the first
  p->ChangeEnvironment();
  EXPECT_EQ(p->GetEnvironmentToLoad(), 0);
}

struct MigrationCase {
  const char* name;
  const char* key;
  int storedInt;
  std::uint64_t PlayerProfile::*field;
  std::uint64_t expected;
};

class ScoreMigration : public PlayerProfileTest, public testing::WithParamInterface<MigrationCase> {};

TEST_P(ScoreMigration, AnOldIntegerBecomesItsDecimalTextOnce) {
  const MigrationCase& c = GetParam();
  EncryptedPrefs::SetInt(c.key, c.storedInt);
  // The old integer has to be stored before the first Instance() call, since loading the profile
  // is what converts it.
  EncryptedPrefs::Save();
  EXPECT_EQ(PlayerProfile::Instance()->*c.field, c.expected);
  // The fallback -1 differs from the stored numbers of the table, 1234, 17 and -8, so getting it
  // back means the integer entry is gone.
  EXPECT_EQ(EncryptedPrefs::GetInt(c.key, -1), -1);  // no integer left
  EXPECT_EQ(EncryptedPrefs::GetString(c.key), std::to_string(c.storedInt));
  RestartWorld();  // the move was saved, and the next start leaves the text alone
  EXPECT_EQ(EncryptedPrefs::GetString(c.key), std::to_string(c.storedInt));
  EXPECT_EQ(PlayerProfile::Instance()->*c.field, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ScoreMigration,
    testing::Values(MigrationCase{"BestRaceScore", "scoreclassic", 1234, &PlayerProfile::highestScore, 1234},
                    MigrationCase{"HighestBlock", "highestblock", 17, &PlayerProfile::highestBlock, 17},
                    // A negative number is no score: the text stays, the field takes its default.
                    MigrationCase{"NegativeScore", "scoreclassic", -8, &PlayerProfile::highestScore, 0}),
    [](const testing::TestParamInfo<MigrationCase>& p) { return std::string(p.param.name); });

struct AvatarCase {
  AvatarType type;
  int index;
  const char* sprite;
};

// Avatar numbers count from 1. With 56 people, 56 is the last valid number and 0 and 57 both fall
// back to the first picture; with 12 robots the same goes for 13 and -3.
TEST_F(PlayerProfileTest, AvatarNumbersOutsideTheirGroupGiveItsFirstPicture) {
  PlayerProfile* p = PlayerProfile::Instance();
  EXPECT_EQ(p->GetSprites(AvatarType::human).size(), static_cast<std::size_t>(Avatars::kHumanCount));
  EXPECT_EQ(p->GetSprites(AvatarType::robot).size(), static_cast<std::size_t>(Avatars::kRobotCount));
  for (const AvatarCase& c : {AvatarCase{AvatarType::human, 1, "Avatars/human_01"},
                              AvatarCase{AvatarType::human, 56, "Avatars/human_56"},
                              AvatarCase{AvatarType::human, 0, "Avatars/human_01"},
                              AvatarCase{AvatarType::human, 57, "Avatars/human_01"},
                              AvatarCase{AvatarType::robot, 12, "Avatars/robot_12"},
                              AvatarCase{AvatarType::robot, 13, "Avatars/robot_01"},
                              AvatarCase{AvatarType::robot, -3, "Avatars/robot_01"}}) {
    EXPECT_EQ(p->GetAvatar(c.type, c.index), c.sprite) << AvatarTypeName(c.type) << " " << c.index;
  }
  p->avatarId = 9;
  EXPECT_EQ(p->GetPlayerAvatar(), "Avatars/human_09");
  p->avatarGroup = AvatarType::robot;
  EXPECT_EQ(p->GetPlayerAvatar(), "Avatars/robot_09");
  // A random avatar is always a person, and any of them.
  std::set<std::string> drawn;
  // With 56 pictures and even, independent draws, a given picture is missed in all 600 with a
  // chance of about 2 in 100000; more pictures would need more draws.
  for (int i = 0; i < 600; ++i) drawn.insert(p->GetRandomAvatar());
  EXPECT_EQ(drawn.size(), static_cast<std::size_t>(Avatars::kHumanCount));
  EXPECT_EQ(drawn.begin()->rfind("Avatars/human_", 0), 0u);
}

TEST_F(PlayerProfileTest, AProfileWithPicturesOfItsOwnUsesThemAndAnEmptyGroupGivesNoPicture) {
  auto* go = engine::NewGameObject("Profile");
  // The object stays inactive while the component is added, so the pictures are set before the
  // profile is activated and starts to use them.
  go->SetActive(false);
  auto* p = go->AddComponent<PlayerProfile>();
  p->avatarDetails = {{AvatarType::human, {"a", "b"}}};
  go->SetActive(true);
  EXPECT_EQ(p->GetAvatar(AvatarType::human, 2), "b");
  EXPECT_EQ(p->GetAvatar(AvatarType::robot, 1), "");
  EXPECT_EQ(p->GetRandomAvatar().size(), 1u);
}

// The pictures are our own PNGs: square, of the size the code announces, each one different.
TEST_F(PlayerProfileTest, EveryAvatarHasItsPictureUnderAssets) {
  std::set<std::string> contents;
  for (const PlayerProfile::AvatarDetails& group : Avatars::Builtin()) {
    for (const std::string& sprite : group.avatarSprites) {
      std::ifstream file(testsupport::SourceDir() + "/assets/Sprites/" + sprite + ".png", std::ios::binary);
      ASSERT_TRUE(file) << sprite;
      std::stringstream bytes;
      bytes << file.rdbuf();
      const std::string png = bytes.str();
      // A PNG starts with an 8-byte signature and the header chunk's length and type, 4 bytes
      // each; width is at 16 to 19 and height at 20 to 23, so the reads below need 24 bytes.
      ASSERT_GT(png.size(), 24u);
      EXPECT_EQ(png.substr(1, 3), "PNG") << sprite;
      // Each byte is cast to unsigned char first, because a plain char may be signed: 0x80 would
      // otherwise widen to a negative number and spoil the bits above it.
      auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
      };
      EXPECT_EQ(be32(16), static_cast<unsigned>(Avatars::kPixels)) << sprite;
      EXPECT_EQ(be32(20), static_cast<unsigned>(Avatars::kPixels)) << sprite;
      EXPECT_TRUE(contents.insert(png).second) << sprite << " repeats another picture";
    }
  }
  EXPECT_GE(Avatars::kHumanCount, 49);  // a proposed avatar is one of the first 49 people
}

}  // namespace
