#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/platform/app_config.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

class StoredSettingsTest : public testsupport::WorldTest {
 protected:
  std::string file() const { return (std::filesystem::path(dataDir) / StoredSettings::kFileName).string(); }
  void WriteRaw(const std::string& text) {
    std::ofstream(file()) << text;
  }
};

TEST_F(StoredSettingsTest, RoundTripAcrossWorlds) {
  const float floats[] = {0.1f, 1.f / 3.f, -2.5e-8f, 123456.78f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min()};
  PlayerPrefs::SetInt("int", -42);
  PlayerPrefs::SetString("text", "zw\xC3\xB6lf \"quoted\"\n");
  for (int i = 0; i < 6; ++i) PlayerPrefs::SetFloat(std::string("f").append(std::to_string(i)), floats[i]);
  PlayerPrefs::Save();
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("int"), -42);
  EXPECT_EQ(PlayerPrefs::GetString("text"), "zw\xC3\xB6lf \"quoted\"\n");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PlayerPrefs::GetFloat(std::string("f").append(std::to_string(i))), floats[i]) << i;
}

TEST_F(StoredSettingsTest, WrongKindOrMissingGivesTheDefault) {
  PlayerPrefs::SetInt("n", 7);
  PlayerPrefs::SetString("s", "7");
  EXPECT_EQ(PlayerPrefs::GetFloat("n", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("s", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
  EXPECT_TRUE(PlayerPrefs::HasKey("n"));
  PlayerPrefs::DeleteKey("n");
  EXPECT_FALSE(PlayerPrefs::HasKey("n"));
}

TEST_F(StoredSettingsTest, UnsavedChangesAreNotWrittenButQuitAndPauseSave) {
  PlayerPrefs::SetInt("a", 1);
  RestartWorld();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::SetInt("a", 2);
  world->SetApplicationPaused(true);
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  PlayerPrefs::SetInt("a", 3);
  world->Quit();
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

TEST_F(StoredSettingsTest, DamagedFileIsReadAsEmptyAndKeptAside) {
  for (const char* text : {"{not json", "[1,2]", "{\"values\": 5}", ""}) {
    WriteRaw(text);
    ConsoleCapture log;
    RestartWorld();
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    PlayerPrefs::SetInt("fresh", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "damaged")) << text;
    EXPECT_TRUE(std::filesystem::exists(file() + ".damaged")) << text;
    std::filesystem::remove(file() + ".damaged");
  }
}

TEST_F(StoredSettingsTest, SavedValuesSurviveACrashOfAnotherProcess) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child saves, changes more without saving, and dies without any clean-up.
    World w(Options());
    w.Extension<StoredSettings>().SetInt("coins", 777);
    w.Extension<StoredSettings>().Save();
    w.Extension<StoredSettings>().SetInt("coins", 1);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 777);
  EXPECT_FALSE(std::filesystem::exists(file() + ".tmp"));
}

TEST_F(StoredSettingsTest, AppConfigDefaultsAndDamage) {
  auto path = (std::filesystem::path(dataDir) / "app.json").string();
  std::ofstream(path) << R"({"host": "example.test", "port": 8080, "flag": true})";
  AppConfig& cfg = world->Extension<AppConfig>();
  cfg.LoadFrom(path);
  EXPECT_EQ(cfg.GetString("host", "d"), "example.test");
  EXPECT_EQ(cfg.GetInt("port", 1), 8080);
  EXPECT_EQ(cfg.GetString("port", "wrong kind"), "wrong kind");
  EXPECT_TRUE(cfg.GetBool("flag", false));
  EXPECT_EQ(cfg.GetString("absent", "def"), "def");
  std::ofstream(path) << "{broken";
  ConsoleCapture log;
  cfg.LoadFrom(path);
  EXPECT_EQ(cfg.GetString("host", "d"), "d");
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "damaged"));
}

}  // namespace
