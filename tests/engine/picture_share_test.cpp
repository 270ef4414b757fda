#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/net/picture_download.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/share_sheet.h"
#include "tests/support/loopback_server.h"
#include "tests/support/tiny_png.h"
#include "tests/support/world_fixture.h"

using namespace std::chrono_literals;
using engine::net::PictureDownload;
using testsupport::Reply;

namespace {

class PictureDownloadTest : public testsupport::WorldTest {
 protected:
  PictureDownload& pictures() { return world->Extension<PictureDownload>(); }
  // The sprite name handed over, empty for a failure; none when nothing came within 5 s.
  std::optional<std::string> Fetch(const std::string& url, std::chrono::milliseconds timeout = 5s) {
    std::optional<std::string> got;
    pictures().Fetch(url, timeout, [&](const std::string& sprite) { got = sprite; });
    EXPECT_FALSE(got.has_value()) << "answered within the call";
    StepUntilAnswered([&] { return got.has_value(); });
    return got;
  }
  static Reply Png(std::string body) {
    Reply r = Reply::Json(200, std::move(body));
    r.contentType = "image/png";
    return r;
  }
  testsupport::LoopbackServer server;
};

TEST_F(PictureDownloadTest, APngIsDecodedAndHandedOverUnderASpriteName) {
  server.On("GET", "/a.png", Png(testsupport::TinyPng()));
  const auto sprite = Fetch(server.Url("/a.png"));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rfind(PictureDownload::kSpritePrefix, 0), 0u);
  const auto* picture = pictures().Find(*sprite);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 2);
  EXPECT_EQ(picture->height, 2);
  ASSERT_EQ(picture->rgba.size(), 16u);
  EXPECT_EQ(picture->rgba[0], 255);  // top row red
  EXPECT_EQ(picture->rgba[10], 255);  // bottom row blue
  EXPECT_EQ(pictures().Find("Avatars/human_01"), nullptr);
  // The same address again is not downloaded again.
  EXPECT_EQ(Fetch(server.Url("/a.png")), sprite);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(PictureDownloadTest, EveryFailureHandsOverNothing) {
  server.On("GET", "/missing.png", Reply::Json(404, "{}"));
  server.On("GET", "/text.png", Png("not a picture"));
  server.On("GET", "/big.png", Png(std::string(PictureDownload::kMaxBytes + 1, 'x')));
  server.On("GET", "/never.png", Reply::Never());
  struct Case {
    const char* name;
    std::string url;
    std::chrono::milliseconds timeout;
  };
  const Case cases[] = {
      {"not found", server.Url("/missing.png"), 5s},
      {"not a PNG", server.Url("/text.png"), 5s},
      {"too large", server.Url("/big.png"), 5s},
      {"timed out", server.Url("/never.png"), 200ms},
      {"another scheme", "file:///etc/passwd", 5s},
      {"no scheme", "pics.example/a.png", 5s},
      {"a blank inside", server.Url("/a b.png"), 5s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sprite = Fetch(c.url, c.timeout);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(*sprite, "");
  }
  // The refused addresses were never asked for.
  for (const auto& r : server.requests()) EXPECT_NE(r.target, "/a b.png");
}

TEST_F(PictureDownloadTest, AnAnswerForADeadReceiverIsDropped) {
  server.On("GET", "/a.png", Png(testsupport::TinyPng()));
  engine::GameObject* owner = world->CreateObject("Owner");
  int calls = 0;
  pictures().Fetch(server.Url("/a.png"), 5s, [&](const std::string&) { ++calls; }, owner);
  engine::Destroy(owner);
  // Checked once the answer has come, however long the decoding takes.
  ASSERT_TRUE(StepUntilAnswered([&] { return pictures().pending() == 0; }));
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(calls, 0);
}

TEST(ShareSheetTest, AShareIsJournalledAndLoggedWithoutADesktop) {
  engine::World world;
  auto& sheet = world.Extension<engine::ShareSheet>();
  sheet.SetCopy(false);
  std::string result, app;
  sheet.Share("Invite", "Use Code: 123", "https://wordrace.example/join", [&](const std::string& r, const std::string& a) {
    result = r;
    app = a;
  });
  EXPECT_EQ(result, "");  // at the next frame
  world.Step(1.f / 60);
  EXPECT_EQ(result, "Logged");
  EXPECT_EQ(app, "log");
  ASSERT_EQ(sheet.journal().size(), 1u);
  EXPECT_EQ(sheet.journal()[0].subject, "Invite");
  EXPECT_EQ(sheet.journal()[0].text, "Use Code: 123");
  EXPECT_EQ(sheet.journal()[0].url, "https://wordrace.example/join");
}

// Stand-in desktop tools on the PATH: an opener that succeeds and a clipboard tool that exits
// with `clipboardStatus`, after reading its input when `reads`.
class DesktopTools {
 public:
  explicit DesktopTools(int clipboardStatus, bool reads = true) {
    dir_ = testsupport::MakeTempDir();
    Script("xdg-open", "exit 0");
    Script("xclip", std::string(reads ? "cat >/dev/null; " : "") + "exit " + std::to_string(clipboardStatus));
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
    if (const char* w = std::getenv("WAYLAND_DISPLAY")) oldWayland_ = w;
    unsetenv("WAYLAND_DISPLAY");
  }
  ~DesktopTools() {
    setenv("PATH", oldPath_.c_str(), 1);
    if (oldWayland_) setenv("WAYLAND_DISPLAY", oldWayland_->c_str(), 1);
  }

 private:
  void Script(const std::string& name, const std::string& body) {
    const std::string file = dir_ + "/" + name;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }
  std::string dir_, oldPath_;
  std::optional<std::string> oldWayland_;
};

// A link opened before keeps the clipboard tool's exit status readable: a failed copy is never
// reported as copied.
TEST(ShareSheetTest, TheClipboardToolsExitStatusDecidesAfterALinkWasOpened) {
  for (const int status : {1, 0}) {
    DesktopTools tools(status);
    engine::World world;
    auto& links = world.Extension<engine::LinkOpener>();
    links.SetLaunch(true);
    ASSERT_TRUE(links.Open("https://wordrace.example/"));
    auto& sheet = world.Extension<engine::ShareSheet>();
    sheet.SetCopy(true);
    std::string result;
    sheet.Share("Invite", "Use Code: 123", "", [&](const std::string& r, const std::string&) { result = r; });
    world.Step(1.f / 60);
    EXPECT_EQ(result, status == 0 ? "Copied" : "Logged") << "tool status " << status;
  }
}

// A clipboard tool that quits without reading (no display it can open) breaks the pipe under a
// text larger than the pipe holds: the game carries on and reports the share as only logged.
TEST(ShareSheetTest, AToolThatQuitsWithoutReadingLeavesTheGameRunning) {
  DesktopTools tools(1, false);
  engine::World world;
  auto& sheet = world.Extension<engine::ShareSheet>();
  sheet.SetCopy(true);
  std::string result;
  sheet.Share("Invite", std::string(1 << 18, 'x'), "", [&](const std::string& r, const std::string&) { result = r; });
  world.Step(1.f / 60);
  EXPECT_EQ(result, "Logged");
}

}  // namespace
