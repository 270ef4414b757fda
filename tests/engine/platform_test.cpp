#include <gtest/gtest.h>

#include <utility>

#include "engine/core/text.h"
#include "engine/platform/device.h"
#include "engine/platform/link_opener.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

class PlatformTest : public testsupport::WorldTest {};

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
