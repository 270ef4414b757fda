/*
 * Checks how the settings get their values: built-in defaults, then stored values read on
 * creation, then fetched ones, which are stored and read back when the fetch event reports
 * success. Recording subclasses take the place of components that depend on the settings and note
 * each call with the state seen at that moment. The tests raise the fetch event by hand, and a
 * file in the data folder supplies the remote values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/stored_settings.h"
#include "engine/services/remote_config.h"
#include "menus/home/main_screen.h"
#include "race/bots/bot_manager.h"
#include "race/powerups/power_ups_manager.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/services/cloud_services_helper.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using nlohmann::json;
using Tessil::Tourney::Connector::UserDataContainer;

namespace {

// What each dependent saw when it was told: the refreshed lives and the duel sequence's length.
std::vector<std::string> g_calls;
// Both values are read when the call comes, so an entry shows which parts of the refresh were done
// by then, not just the order of the calls.
void Record(const std::string& what) {
  g_calls.push_back(what + " lives=" + std::to_string(Configurations::Instance()->LivesPerRace) +
                    " duels=" + std::to_string(UserDataContainer::Instance()->DuelListRemote.size()));
}

struct RecordingGameManager : GameManager {
  void LoadShopData() override { Record("LoadShopData"); }
  void LoadDCRewards() override { Record("LoadDCRewards"); }
};
struct RecordingMainScreen : MainScreen {
  void UpdateButtonsConfig() override { Record("UpdateButtonsConfig"); }
};
struct RecordingPowerUps : PowerUpsManager {
  void UpdateValues() override { Record("UpdateValues"); }
};
struct RecordingBots : BotManager {
  void LoadBotData() override { Record("LoadBotData"); }
};

class ConfigurationsTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The list is global and outlives a test, so calls left by an earlier one are dropped here.
    g_calls.clear();
  }
  void PlaceDependents() {
    auto* gm = engine::NewGameObject("GameManager")->AddComponent<RecordingGameManager>();
    gm->mainMenu = engine::NewGameObject("Home")->AddComponent<RecordingMainScreen>();
    engine::NewGameObject("PowerUps")->AddComponent<RecordingPowerUps>();
    engine::NewGameObject("Bots")->AddComponent<RecordingBots>();
    // Created before the fetch, so it holds the ten built-in duels at first; the change to three
    // in the recorded calls then shows when the list is rebuilt.
    UserDataContainer::Instance();
    g_calls.clear();  // the home screen orders its buttons as it is enabled
  }
  void WriteRemote(const std::string& text) { std::ofstream(dataDir + "/remote-config.json") << text; }
};

TEST_F(ConfigurationsTest, FirstRunHoldsTheBuiltInDefaults) {
  Configurations* c = Configurations::Instance();
  EXPECT_EQ(c->GlobalLevelTime, 180.f);
  EXPECT_EQ(c->LivesPerRace, 3);
  EXPECT_TRUE(c->torvelinMode);
  EXPECT_FALSE(c->GoButton);
  EXPECT_EQ(c->torvelinLevels, 187);
  EXPECT_EQ(c->HintCooldownTime, 20.f);
  EXPECT_EQ(c->FreezeCooldownTime, 30.f);
  EXPECT_EQ(c->ExtraLifeCost, 150);
  EXPECT_EQ(c->DailyBonusDelay, 86400);
  EXPECT_EQ(c->MainScreenRace, "Let's Race");
  EXPECT_EQ(c->DBName, "word_list");
  EXPECT_EQ(c->DuelBotGameRewards, "50,30,15,0");
  EXPECT_EQ(c->ShopData, "");
  EXPECT_EQ(c->BotData, "");
  // The JSON defaults parse and carry what their readers look for.
  json home = json::parse(c->HomeButtonsOrder);
  ASSERT_EQ(home["home_buttons"].size(), 3u);
  EXPECT_EQ(home["home_buttons"][2], json::parse(R"({"type":2,"text":"Daily Challenge"})"));
  EXPECT_EQ(json::parse(c->SPWrongCount)["wrongcount"][3], json::parse(R"({"lc":50,"wc":4})"));
  // These comparisons ignore key order and spacing but not types: is_ad_enabled is the text
  // "false", not a boolean.
  EXPECT_EQ(json::parse(c->dailyChallengeRewards)["rewards"][2], json::parse(R"({"no":25,"is_ad_enabled":"false"})"));
  EXPECT_EQ(json::parse(c->dailyChallengeCoinRewards)["rewards"], json::parse("[10,40,100,200]"));
  EXPECT_EQ(json::parse(c->dailyChallengeCalendarRewards)["rewards"][1], json::parse(R"({"target":50,"coin":2000})"));
  EXPECT_EQ(json::parse(c->LevelData)["leveldata"]["2022-10-10"]["reward"]["3"], 100);
  json bonus = json::parse(c->DailyBonusData)["bonus"];
  ASSERT_EQ(bonus.size(), 7u);
  EXPECT_EQ(bonus[6], json::parse(R"({"day":7,"coins":80,"powerups":[{"name":"hintPower","count":2},
                                                                       {"name":"bullPower","count":2}]})"));
  EXPECT_EQ(bonus[1]["powerups"][1]["count"], 2);
  // The duel sequence is built from the list just read.
  auto& duels = UserDataContainer::Instance()->DuelListRemote;
  ASSERT_EQ(duels.size(), 10u);
  EXPECT_EQ(duels.front(), "137656");
  EXPECT_EQ(duels.back(), "137697");
}

TEST_F(ConfigurationsTest, StoredValuesAreReadOnCreationUnlessTampered) {
  // Stored before the first Instance(), because the values are read when the component is created.
  EncryptedPrefs::SetInt("lives_per_race", 7);
  EncryptedPrefs::SetFloat("global_level_time", 95.5f);
  EncryptedPrefs::SetBool("torvelin", false);
  // An empty list text gives no duels at all, while an empty entry inside a list is kept, as
  // "1,,2" shows in the next test.
  EncryptedPrefs::SetString("duelplaylist", "");
  EncryptedPrefs::SetInt("maxlevel", 4);
  // The plain write bypasses EncryptedPrefs. The result is neither 40 nor the earlier 4 but the
  // default, 10.
  PlayerPrefs::SetInt("maxlevel", 40);  // edited by hand
  Configurations* c = Configurations::Instance();
  EXPECT_EQ(c->LivesPerRace, 7);
  EXPECT_EQ(c->GlobalLevelTime, 95.5f);
  EXPECT_FALSE(c->torvelinMode);
  EXPECT_EQ(c->DuelMaxLevel, 10);
  EXPECT_TRUE(UserDataContainer::Instance()->DuelListRemote.empty());
}

TEST_F(ConfigurationsTest, FetchStoresKnownKeysRereadsAndTellsDependentsInOrder) {
  // The types in the file need not match the fields: the text "false" becomes a boolean, the
  // number 42 a text and the shop object its JSON text. A key that no setting has is logged and
  // not stored.
  WriteRemote(R"({"lives_per_race": 5, "hint_cooldown_timer": 12.5, "maxlevel": 4,
                  "torvelin": "false", "duelplaylist": "1,,2", "not_a_setting": "x",
                  "shopdata": {"purchase_power": []}, "mainname": 42})");
  PlaceDependents();
  Configurations* c = Configurations::Instance();
  EXPECT_EQ(c->LivesPerRace, 3);  // the file is only taken on a fetch
  DebugLog::LogLevel = LogLevel::Debug;
  ConsoleCapture log;
  CloudServicesHelper::OnRemoteConfigFetchCompleted.Invoke(true);

  EXPECT_EQ(c->LivesPerRace, 5);
  EXPECT_EQ(c->HintCooldownTime, 12.5f);
  EXPECT_EQ(c->DuelMaxLevel, 4);
  EXPECT_FALSE(c->torvelinMode);
  EXPECT_EQ(json::parse(c->ShopData), json::parse(R"({"purchase_power": []})"));
  EXPECT_EQ(c->MainScreenRace, "42");
  EXPECT_EQ(c->GlobalLevelTime, 180.f);  // not fetched: unchanged
  EXPECT_EQ(UserDataContainer::Instance()->DuelListRemote, (std::vector<std::string>{"1", "", "2"}));
  EXPECT_FALSE(PlayerPrefs::HasKey("not_a_setting"));
  EXPECT_TRUE(log.Contains(LogChannel::Log, "not_a_setting"));
  // The fields are read again before the first call, so each entry has 5 lives. The duel list goes
  // from ten to three between UpdateButtonsConfig and UpdateValues, so the first three calls still
  // see the old one.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"LoadShopData lives=5 duels=10", "LoadDCRewards lives=5 duels=10",
                                               "UpdateButtonsConfig lives=5 duels=10", "UpdateValues lives=5 duels=3",
                                               "LoadBotData lives=5 duels=3"}));

  // The fetched values hold from the next start on, before any fetch, even after a crash.
  RestartWorld();
  // The old pointer belonged to the world before the restart, so the component is looked up again.
  c = Configurations::Instance();
  EXPECT_EQ(c->LivesPerRace, 5);
  EXPECT_EQ(c->HintCooldownTime, 12.5f);
  EXPECT_EQ(UserDataContainer::Instance()->DuelListRemote.size(), 3u);
}

TEST_F(ConfigurationsTest, FetchedNumberOutsideItsTypeIsRefusedLogged) {
  struct Case {
    const char* key;
    const char* remote;
    bool inRange;
  };
  // 4294967301 is 2^32 + 5 and would become 5 if cut to 32 bits; -2147483649 is one below the
  // lowest int32. 1e39 and -3.5e38 lie beyond the float range, which ends near 3.4028e38, and
  // 3.4e38 is just inside it. 1e-50 is not refused, since it only rounds to 0.
  const Case cases[] = {
      {"maxlevel", "4294967301", false},          {"botlevel", "-2147483649", false},
      {"lives_per_race", "2147483647", true},     {"pw_bull_free", "-2147483648", true},
      {"hint_cooldown_timer", "1e39", false},     {"bullseye_cooldown_timer", "-3.5e38", false},
      {"freeze_cooldown_timer", "3.4e38", true},  {"global_level_time", "1e-50", true},
  };
  json remote = json::object();
  for (const Case& k : cases) remote[k.key] = json::parse(k.remote);
  WriteRemote(remote.dump());
  Configurations* c = Configurations::Instance();
  // Kept from before the fetch, as the refused keys must leave these four fields unchanged.
  const auto maxLevel = c->DuelMaxLevel, botLevels = c->DuelBotLevels;
  const float hint = c->HintCooldownTime, bull = c->BullseyeCooldownTime;
  ConsoleCapture log;
  CloudServicesHelper::OnRemoteConfigFetchCompleted.Invoke(true);

  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    EXPECT_EQ(log.Contains(LogChannel::Warning, std::string("\"") + k.key + "\" is outside"), !k.inRange);
  }
  EXPECT_EQ(c->DuelMaxLevel, maxLevel);
  EXPECT_EQ(c->DuelBotLevels, botLevels);
  EXPECT_EQ(c->LivesPerRace, 2147483647);
  // Written as a difference because 2147483648 does not fit in a 32-bit int.
  EXPECT_EQ(c->FreeBullPower, -2147483647 - 1);
  EXPECT_EQ(c->HintCooldownTime, hint);
  EXPECT_EQ(c->BullseyeCooldownTime, bull);
  EXPECT_EQ(c->FreezeCooldownTime, 3.4e38f);
  EXPECT_EQ(c->GlobalLevelTime, 0.f);  // too small for a float: rounds to 0, no fault
  // A refused number is not stored either, so it cannot come back at the next start.
  EXPECT_FALSE(EncryptedPrefs::HasKey("maxlevel"));
}

TEST_F(ConfigurationsTest, FailedFetchOrDisabledComponentChangesNothing) {
  WriteRemote(R"({"lives_per_race": 5})");
  PlaceDependents();
  Configurations* c = Configurations::Instance();
  CloudServicesHelper::OnRemoteConfigFetchCompleted.Invoke(false);
  c->SetEnabled(false);
  CloudServicesHelper::OnRemoteConfigFetchCompleted.Invoke(true);
  EXPECT_EQ(c->LivesPerRace, 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("lives_per_race"));
  EXPECT_TRUE(g_calls.empty());
  // Enabling does not make up for the event missed while disabled: the five calls at the end are
  // one round of the dependents, not two.
  c->SetEnabled(true);
  CloudServicesHelper::OnRemoteConfigFetchCompleted.Invoke(true);
  EXPECT_EQ(c->LivesPerRace, 5);
  EXPECT_EQ(g_calls.size(), 5u);
}

// The type of the value chooses how it is stored. The largest unsigned 64-bit number is kept as
// its decimal text, since an int32 setting could not hold it, and an empty value writes no key at
// all.
TEST_F(ConfigurationsTest, SetValueStoresByTypeAndIgnoresEmpty) {
  Configurations* c = Configurations::Instance();
  c->SetValue("a", std::string("text"));
  c->SetValue("b", std::int32_t{-3});
  c->SetValue("c", 1.25f);
  c->SetValue("d", true);
  c->SetValue("e", std::uint64_t{18446744073709551615ull});
  c->SetValue("f", std::monostate{});
  EXPECT_EQ(EncryptedPrefs::GetString("a"), "text");
  EXPECT_EQ(EncryptedPrefs::GetInt("b"), -3);
  EXPECT_EQ(EncryptedPrefs::GetFloat("c"), 1.25f);
  EXPECT_TRUE(EncryptedPrefs::GetBool("d", false));
  EXPECT_EQ(EncryptedPrefs::GetString("e"), "18446744073709551615");
  EXPECT_FALSE(EncryptedPrefs::HasKey("f"));
  EXPECT_EQ(c->LivesPerRace, 3);  // the fields are not touched
}

}  // namespace
