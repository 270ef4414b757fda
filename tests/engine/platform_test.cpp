#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/platform/app_config.h"
#include "engine/platform/assets.h"
#include "engine/platform/device.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "engine/services/realtime_database.h"
#include "engine/services/remote_config.h"
#include "engine/services/service.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

class PlatformTest : public testsupport::WorldTest {};

// Assets and build settings of its own, in the data folder, so a test can write them.
class OutsideFilesTest : public testsupport::WorldTest {
 protected:
  WorldOptions Options() const override {
    WorldOptions o = WorldTest::Options();
    o.assetsDir = dataDir + "/assets";
    o.configDir = dataDir + "/config";
    return o;
  }
  // The JSON text padded with blanks to exactly `bytes`: still the same JSON.
  void Write(const std::string& relative, const std::string& json, std::size_t bytes) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << json << std::string(bytes - json.size(), ' ');
  }
};

TEST_F(OutsideFilesTest, EachOutsideFileIsReadUpToItsLimitAndCountsAsDamagedAboveIt) {
  using services::Get;
  struct Case {
    const char* file;
    std::size_t limit;
    const char* json;
    std::function<bool()> read;  // whether the file's value is in use
  };
  const Case cases[] = {
      {"settings.json", StoredSettings::kMaxFileBytes, R"({"version": 1, "values": {"k": {"int": 7}}})",
       [] { return PlayerPrefs::GetInt("k") == 7; }},
      {"remote-config.json", services::LocalRemoteConfig::kMaxFileBytes, R"({"k": "remote"})",
       [] { return Get<services::IRemoteConfig>().GetValue("k").StringValue() == "remote"; }},
      {"database.json", services::LocalRealtimeDatabase::kMaxFileBytes, R"({"word_list": {}})",
       [this] {
         auto& db = static_cast<services::LocalRealtimeDatabase&>(Get<services::IRealtimeDatabase>());
         return db.source() == dataDir + "/database.json";
       }},
      {"services.json", services::ServiceHub::kMaxPlanFileBytes, R"({"ads": {"mode": "fail"}})",
       [this] { return engine::ExtensionOf<services::ServiceHub>(*world).PlanFor("ads").mode == services::FaultPlan::Mode::Fail; }},
      {"config/app.json", AppConfig::kMaxFileBytes, R"({"k": "v"})",
       [this] { return engine::ExtensionOf<AppConfig>(*world).GetString("k", "") == "v"; }},
      {"assets/Levels/TutorialLevel.json", Assets::kMaxTextBytes, R"({"level": 1})",
       [] { return Assets::ReadText("Levels/TutorialLevel.json").has_value(); }},
  };
  for (const Case& c : cases) {
    for (const std::size_t bytes : {c.limit, c.limit + 1}) {
      SCOPED_TRACE(std::string(c.file) + ", " + std::to_string(bytes) + " bytes");
      Write(c.file, c.json, bytes);
      ConsoleCapture log;
      RestartWorld();
      EXPECT_EQ(c.read(), bytes <= c.limit);
      EXPECT_EQ(log.Contains("larger than " + SizeText(c.limit)), bytes > c.limit);
    }
  }
  // A file that never ends (a device, a pipe) stops at the limit too.
  std::string text;
  std::string error;
  EXPECT_FALSE(ReadFile("/dev/zero", text, &error, 4096));
  EXPECT_EQ(error, "larger than 4 KiB");
}

TEST_F(PlatformTest, DeviceIdIsStableAcrossRunsOfOneDataFolder) {
  std::string id = engine::ExtensionOf<DeviceInfo>(*world).deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  RestartWorld();
  EXPECT_EQ(engine::ExtensionOf<DeviceInfo>(*world).deviceUniqueIdentifier(), id);
  EXPECT_EQ(engine::ExtensionOf<DeviceInfo>(*world).productName(), "wordrace");
  EXPECT_FALSE(engine::ExtensionOf<DeviceInfo>(*world).version().empty());
}

TEST_F(PlatformTest, LinksAreJournaledAndOnlyKnownSchemesOpen) {
  ConsoleCapture log;
  auto& links = engine::ExtensionOf<LinkOpener>(*world);
  EXPECT_FALSE(links.launches());  // never in tests
  links.Open("https://example.test/privacy");
  links.Open("file:///etc/passwd");
  ASSERT_EQ(links.journal().size(), 2u);
  EXPECT_EQ(links.journal()[0], "https://example.test/privacy");
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "unsupported scheme"));
}

TEST_F(PlatformTest, LinkLogLinesNameOnlyTheSchemeAndHost) {
  struct Case {
    const char* url;
    const char* logged;
  } cases[] = {
      {"mailto:help@example.com?subject=x&body=Device%20id%20%3A%20SECRET", "Open link: mailto, host example.com"},
      {"https://user:SECRET@example.test:8080/a/SECRET?k=SECRET#SECRET", "Open link: https, host example.test"},
      {"market://details?id=SECRET", "Open link: market, host details"},
      {"file:///SECRET", "Link not opened (unsupported scheme): file"},
      {"SECRET", "Link not opened (unsupported scheme): (no scheme)"},
  };
  auto& links = engine::ExtensionOf<LinkOpener>(*world);
  for (auto& c : cases) {
    ConsoleCapture log;
    links.Open(c.url);
    ASSERT_EQ(log.lines().size(), 1u) << c.url;
    EXPECT_EQ(log.lines()[0].text, c.logged);
    EXPECT_FALSE(log.Contains("SECRET")) << c.url;
  }
  EXPECT_EQ(links.journal().back(), "SECRET");  // the journal (tests only) keeps what was asked
}

}  // namespace

namespace {

TEST(TextTest, TrimCaseAndPercentEncoding) {
  EXPECT_EQ(engine::text::Trim(" \t True\r\n"), "True");
  EXPECT_EQ(engine::text::Trim(" \n"), "");
  EXPECT_TRUE(engine::text::EqualsIgnoreCase("HINTPOWER", "hintPower"));
  EXPECT_FALSE(engine::text::EqualsIgnoreCase("hint", "hints"));
  EXPECT_EQ(engine::text::ToLower("TrUe"), "true");
  EXPECT_EQ(engine::text::PercentEncode("a b&c=d/é~-._"), "a%20b%26c%3Dd%2F%C3%A9~-._");
}

TEST(TextTest, ValidUtf8ReplacesEachMaximalInvalidPart) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},  // unchanged
      {"\x80x", "\uFFFDx"},                                    // a lone continuation byte
      {"x\xE2\x82", "x\uFFFD"},                                // cut off at the end: one part
      {"\xE2\x82x", "\uFFFDx"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},                            // overlong
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},                  // a surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},        // past U+10FFFF
      {"\xFF\xFE", "\uFFFD\uFFFD"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(engine::text::ValidUtf8(in), out) << in;
  EXPECT_EQ(engine::text::ValidUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(TextTest, Utf8CountsCodePointsNotBytes) {
  EXPECT_EQ(engine::text::Utf8Length("aé€😀"), 4u);
  EXPECT_EQ(engine::text::Utf8Length(""), 0u);
  EXPECT_EQ(engine::text::Utf8Prefix("aé€😀", 2), 3u);
  EXPECT_EQ(engine::text::Utf8Prefix("aé€😀", 0), 0u);
  EXPECT_EQ(engine::text::Utf8Prefix("aé", 5), 3u);
}

}  // namespace
