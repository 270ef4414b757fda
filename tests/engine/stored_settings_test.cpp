/*
 * Checks how saved settings survive restarts, damaged files, refused values and other processes
 * working in the same folder. Many tests set values through PlayerPrefs, save, call RestartWorld
 * and read them again, so what they see afterwards has come through the settings file in the
 * fixture's data folder. Others write that file by hand first and let the new world load it. Two
 * tests fork a child that runs its own World, and the parent inspects the folder after waiting for
 * the child to end. The last test covers AppConfig, which reads its file when LoadFrom is called.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/app_config.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

class StoredSettingsTest : public testsupport::WorldTest {
 protected:
  std::string file() const { return (std::filesystem::path(dataDir) / StoredSettings::kFileName).string(); }
  // The stream is a temporary that closes at the end of the statement, so the whole text is on
  // disk before the caller restarts the world. Opening it also discards what the file held before.
  void WriteRaw(const std::string& text) {
    std::ofstream(file()) << text;
  }
  // The kept copies in the data folder: name to content.
  std::map<std::string, std::string> Copies() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
      std::string name = entry.path().filename().string();
      // The added dot leaves out the settings file itself but lets in each name that extends it, a
      // save's temporary files included. A test that counts the copies therefore also notices such
      // leftovers.
      if (!name.starts_with(std::string(StoredSettings::kFileName) + ".")) continue;
      std::string text;
      EXPECT_TRUE(ReadFile(entry.path().string(), text)) << name;
      out[name] = text;
    }
    return out;
  }
};

TEST_F(StoredSettingsTest, RoundTripAcrossWorlds) {
  // The values are compared exactly after the restart, so the file must hold enough digits to give
  // back the same float. The largest and the smallest positive float cover both ends of the range.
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
  // Nothing has called Save, paused or quit by now, so the restart has to drop the value. This
  // also shows that the later restarts do not save by themselves, and that it is the pause and the
  // quit that do.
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

TEST_F(StoredSettingsTest, EachDamagedFileIsKeptAsideUnderItsOwnName) {
  // Each text fails in its own way: broken syntax, an array at the top, "values" that is no
  // object, an empty file, and nesting 100000 levels deep, which a parser recursing without a
  // limit could not survive.
  const std::vector<std::string> texts = {"{not json", "[1,2]", "{\"values\": 5}", "",
                                          std::string(100000, '[') + std::string(100000, ']')};
  for (const auto& text : texts) {
    WriteRaw(text);
    ConsoleCapture log;
    RestartWorld();
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    // Settings must stay usable after the damaged file was put aside, and the Save below writes a
    // new file in its place. The next round overwrites that file with its own damaged text.
    PlayerPrefs::SetInt("fresh", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    // Only the first 20 characters go into the failure message, since the last text is 200000
    // bytes long.
    EXPECT_TRUE(log.Contains(LogChannel::Error, "damaged")) << text.substr(0, 20);
    PlayerPrefs::Save();
  }
  // All within a second or two: the time stamp alone would not tell them apart.
  auto copies = Copies();
  ASSERT_EQ(copies.size(), texts.size());
  std::vector<std::string> kept;
  for (const auto& [name, text] : copies) {
    EXPECT_TRUE(name.starts_with("settings.json.damaged-")) << name;
    kept.push_back(text);
  }
  std::vector<std::string> expected = texts;
  // Copies come back ordered by file name, which need not be the order in which they were made, so
  // both lists are sorted and only the contents are compared.
  std::sort(kept.begin(), kept.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
}

TEST_F(StoredSettingsTest, AFileThatCannotBeReadIsKeptAsideAndNotWrittenOver) {
  WriteRaw(R"({"version": 1, "values": {"coins": {"int": 9000}}})");
  ::chmod(file().c_str(), 0);
  ::chmod(dataDir.c_str(), 0777);
  // Permission bits do not stop root: the game runs as an unprivileged user in a child.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group is changed first, because a process that has given up root may no longer change
    // its group. Exit code 77 tells the parent that the switch failed, apart from 0 and 1, which
    // carry the result.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    World w(Options());
    const bool empty = !w.Extension<StoredSettings>().HasKey("coins");
    w.Extension<StoredSettings>().SetInt("coins", 1);
    w.Quit();
    // The child leaves with _exit so that it does not run the exit handlers and destructors of the
    // test program it was forked from.
    _exit(empty ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // The skip must come before the checks below, because a child that could not switch users never
  // opened the settings and so left no copy.
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot run as another user here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies.begin()->second, R"({"version": 1, "values": {"coins": {"int": 9000}}})");
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);  // the run went on with defaults, and saved them
}

TEST_F(StoredSettingsTest, AFileThatCannotBeMovedAsideIsNeverSavedOver) {
  // The copy's name would be longer than a file name may be, so the rename fails (even for root).
  const std::string path = (std::filesystem::path(dataDir) / (std::string(240, 's') + ".json")).string();
  // The name has 240 + 5 = 245 characters, which fits the usual limit of 255. The ".damaged-" part
  // adds 9 and makes 254, so a stamp of two characters or more already goes over it.
  std::ofstream(path) << "{not json";
  ConsoleCapture log;
  StoredSettings settings(*world, path);
  settings.SetInt("coins", 1);
  // Save has to report failure here: the damaged text is still under the original name, and
  // writing would destroy the only copy of it.
  EXPECT_FALSE(settings.Save());
  EXPECT_TRUE(log.Contains(LogChannel::Error, "cannot be moved aside"));
  EXPECT_TRUE(log.Contains(LogChannel::Error, "not saving over"));
  std::string text;
  ASSERT_TRUE(ReadFile(path, text));
  EXPECT_EQ(text, "{not json");
}

TEST_F(StoredSettingsTest, OutOfRangeStoredNumbersReadAsTheDefault) {
  // An int holds up to 2147483647, so 3000000000 does not fit, and "huge" is 2^64 - 1, too large
  // even for a signed 64-bit number. A double can hold 1e39, but a float ends near 3.4e38. "max"
  // is the last value that must still be read.
  WriteRaw(R"({"version": 1, "values": {
    "big": {"int": 3000000000}, "small": {"int": -3000000000}, "huge": {"int": 18446744073709551615},
    "wide": {"float": 1e39}, "max": {"int": 2147483647}, "ok": {"float": -3.5}}})");
  ConsoleCapture log;
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("big", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("small", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("huge", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("wide", -1.f), -1.f);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), 2147483647);
  EXPECT_EQ(PlayerPrefs::GetFloat("ok"), -3.5f);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"big\" holds 3000000000, out of range"));
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"wide\""));
}

TEST_F(StoredSettingsTest, FloatsThatJsonCannotHoldAreRefusedAndTextsStoredAsValidUtf8) {
  PlayerPrefs::SetFloat("speed", 2.5f);
  ConsoleCapture log;
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
    // "speed" already has a value and "fresh" has none, so the two calls show both halves of a
    // refusal: the old value stays 2.5, and no new key appears.
    PlayerPrefs::SetFloat("speed", bad);
    PlayerPrefs::SetFloat("fresh", bad);
  }
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"speed\" cannot hold"));
  // The bytes give five replacement characters: one for \xff, one for \xc3, which lacks its second
  // byte, and three for \xed\xa0\x80, a surrogate that UTF-8 does not allow. The "(" after \xc3 is
  // kept. The text is already replaced before the save, so reads agree before and after a restart.
  PlayerPrefs::SetString("name", "Jo\xff\xc3(\xed\xa0\x80!");
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Jo\uFFFD\uFFFD(\uFFFD\uFFFD\uFFFD!");
  PlayerPrefs::Save();
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 2.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("fresh"));
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Jo\uFFFD\uFFFD(\uFFFD\uFFFD\uFFFD!");
}

TEST_F(StoredSettingsTest, AnotherProcessesTemporaryFileDoesNotStopASave) {
  // What another game on this folder is writing (the name every game used to share).
  std::filesystem::create_directory(file() + ".tmp");
  // A directory now has the shared temporary name, so a save that opened that name for writing
  // would fail. Save must therefore use a name of its own.
  PlayerPrefs::SetInt("coins", 5);
  EXPECT_TRUE(world->Extension<StoredSettings>().Save());
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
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
    // _exit skips the destructor of the child's World, so the unsaved 1 gets no chance to be
    // written and the saved 777 must be what remains.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 777);
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(StoredSettingsTest, ATextLongerThanTheLimitIsNeitherStoredNorRead) {
  // The longest text is exactly at the limit and must be accepted, while one byte more is refused.
  // A refused call returns false and leaves the earlier "Ann" in place.
  const std::string longest(StoredSettings::kMaxTextBytes, 'a');
  const std::string tooLong = longest + "a";
  ConsoleCapture log;
  EXPECT_TRUE(PlayerPrefs::SetString("name", "Ann"));
  EXPECT_FALSE(PlayerPrefs::SetString("name", tooLong));
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
  // A byte that is not UTF-8 becomes three: the limit holds for the text as stored.
  EXPECT_FALSE(PlayerPrefs::SetString("name", std::string(StoredSettings::kMaxTextBytes / 3 + 1, '\xff')));
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"name\" cannot hold"));
  EXPECT_FALSE(log.Contains(std::string(40, 'a')));  // the text itself is never logged
  EXPECT_TRUE(PlayerPrefs::SetString("longest", longest));
  PlayerPrefs::Save();

  // A file edited by hand: the long text reads as the default, the rest as stored.
  std::string text;
  ASSERT_TRUE(ReadFile(file(), text));
  const std::string key = "\"longest\"";
  // Puts a "long" entry in front of the "longest" one, inside the same object. The key is searched
  // with its quotes, and it has to be in the saved text, since replace throws when the position is
  // not found.
  text.replace(text.find(key), key.size(), "\"long\": {\"string\": \"" + tooLong + "\"}, " + key);
  WriteRaw(text);
  log.Clear();
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetString("long", "default"), "default");
  EXPECT_EQ(PlayerPrefs::GetString("longest"), longest);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"long\" holds a text longer than 256 KiB"));
  EXPECT_TRUE(Copies().empty());  // not damaged: the file is read, only the one value is not
}

TEST_F(StoredSettingsTest, TemporaryFilesOfEndedProcessesAreRemovedAtStart) {
  pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  int status = 0;
  // Waiting for the child matters: until it is reaped, an ended process still holds its id and
  // could pass for a live one.
  ASSERT_EQ(waitpid(ended, &status, 0), ended);
  PlayerPrefs::SetInt("coins", 5);
  PlayerPrefs::Save();
  // A save's temporary name is the settings file name, then ".tmp.", the process id, a dot and a
  // number. Only a name of exactly this form whose process has ended may be removed.
  const std::string base = std::string(StoredSettings::kFileName) + ".tmp.";
  const std::string endedSave = base + std::to_string(ended) + ".3";
  const std::vector<std::string> kept = {
      base + std::to_string(getppid()) + ".1",  // a live process may be writing it now
      base + std::to_string(getpid()) + ".2",   // this one
      base + std::to_string(ended),             // not a name a save makes
      base + "x" + std::to_string(ended) + ".1",
      "other.json.tmp." + std::to_string(ended) + ".1",
  };
  for (const std::string& name : kept) std::ofstream(dataDir + "/" + name) << "{";
  // The content is cut off in the middle, as an interrupted save would leave it. Reading 5 below
  // shows that the real file was used and not this one.
  std::ofstream(dataDir + "/" + endedSave) << "{\"values\": {";
  ConsoleCapture log;
  RestartWorld();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/" + endedSave));
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dataDir + "/" + name)) << name;
  EXPECT_TRUE(log.Contains(LogChannel::Log, "removed " + endedSave));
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
  // The parser stops at the secret; the warning names the file and the offset, not the text there.
  for (const std::string& damaged : {std::string(R"({"ads_sdk_key": sk-live-0123456789})"),
                                     "{\"k\": " + std::string(10000, '[') + std::string(10000, ']') + "}"}) {
    // A damaged file also drops the values of the earlier load, so "host" falls back to its
    // default. The second text is valid JSON apart from its depth, so nesting has to be limited as
    // well.
    std::ofstream(path) << damaged;
    ConsoleCapture log;
    cfg.LoadFrom(path);
    EXPECT_EQ(cfg.GetString("host", "d"), "d");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.find("sk-live"), std::string::npos) << log.lines()[0].text;
    EXPECT_TRUE(log.Contains(LogChannel::Warning, path + " is damaged (")) << log.lines()[0].text;
  }
  std::ofstream(path) << R"({"ads_sdk_key": sk-live-0123456789})";
  ConsoleCapture log;
  cfg.LoadFrom(path);
  // The offset counts from zero: the brace, the quoted key, the colon and the space take bytes 0
  // to 15, so the unquoted value starts at 16.
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "is damaged (a syntax error at byte offset 16)"));
}

}  // namespace
