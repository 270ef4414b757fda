// The game's own screens in the window (SDL's offscreen driver): the home screen and the settings
// screen are readable in the look, a click at a button's place in the window reaches that button,
// Escape is the settings screen's back button, and the program writes a screenshot without a display.
// Set WORDRACE_TEST_PICTURES to a folder to keep the pictures the tests look at.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/app.h"
#include "engine/core/world.h"
#include "engine/platform/paths.h"
#include "engine/render/look.h"
#include "engine/render/window/window.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/home/main_screen.h"
#include "menus/profile/player_profile.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/ui/settings.h"
#include "tests/support/picture_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using render::Pixel;
using render::Picture;
using testsupport::Bright;
using testsupport::Count;
using testsupport::Near;
using testsupport::ToPixel;

namespace {

constexpr int kH = testsupport::kWindowHeight;

// The screen rectangle of an object, inset by `inset` pixels.
Rect ScreenRect(const Transform* t, float inset = 0) {
  auto corners = static_cast<const ui::RectTransform*>(t)->GetWorldCorners();
  return {corners[0].x + inset, corners[0].y + inset, corners[2].x - corners[0].x - 2 * inset,
          corners[2].y - corners[0].y - 2 * inset};
}
// Share of a rectangle's pixels that are `colour`.
float Share(const Picture& p, Rect r, Pixel colour) {
  int n = Count(p, r, [&](Pixel q) { return Near(q, colour); });
  return static_cast<float>(n) / std::max(1.f, r.width * r.height);
}

class WindowScreensTest : public testsupport::WindowWorldTest {
 protected:
  void SetUp() override {
    WindowWorldTest::SetUp();
    if (!window) return;
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    app::RegisterContent(*world);
    world->LoadScene("MainScene");
    Step();
    gm = world->FindObjectOfType<GameManager>();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(RunUntil([&] { return gm->mainMenu && gm->mainMenu->IsShowingContent; }, 5));
    RunFor(1);  // the home screen's tween ends
  }
  Picture Capture(const char* keepAs) {
    testsupport::KeepPicture(*window, keepAs);
    return window->Capture();
  }
  Transform* Find(Component* screen, const std::string& path) {
    Transform* t = screen->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t;
  }
  void Click(Transform* t) {
    Rect r = ScreenRect(t);
    Vector2 at{r.center().x, static_cast<float>(kH) - r.center().y};
    window->PostMouse(render::MouseAction::Press, at);
    window->PostMouse(render::MouseAction::Release, at);
    window->PumpEvents();
  }

  GameManager* gm = nullptr;
};

TEST_F(WindowScreensTest, HomeScreenShowsItsTitleAndModeButtons) {
  Picture p = Capture("home");
  Transform* title = Find(gm->mainMenu.get(), "Panel/Title");
  Transform* endless = Find(gm->mainMenu.get(), "Panel/ModeButtons/Torvelin");
  EXPECT_GT(Count(p, ScreenRect(title), Bright), 40);  // the title is drawn, light on the dark screen
  EXPECT_GT(Share(p, ScreenRect(endless, 30), ToPixel(render::look::kButton)), 0.6f);
  // Behind it all the screen's own dark colour.
  Pixel corner = p.At(5, p.height - 5);
  EXPECT_LT(corner.r + corner.g + corner.b, 150);
}

TEST_F(WindowScreensTest, SettingsScreenShowsButtonsSwitchesAndLabels) {
  gm->ShowSettings();
  RunFor(1);
  auto* settings = world->FindObjectOfType<Settings>();
  ASSERT_TRUE(settings);
  Picture p = Capture("settings");
  for (const char* name : {"Rate", "Support", "Privacy", "Tutorial", "Close"}) {
    SCOPED_TRACE(name);
    Transform* button = Find(settings, std::string("Panel/") + name);
    Rect r = ScreenRect(button, 12);
    EXPECT_GT(Share(p, r, ToPixel(render::look::kButton)), 0.6f);
    EXPECT_GT(Count(p, r, Bright), 30);  // its label
  }
  Rect music = ScreenRect(Find(settings, "Panel/Music"));
  EXPECT_TRUE(Near(p.At(static_cast<int>(music.center().x), static_cast<int>(music.center().y)),
                   ToPixel(render::look::kSwitchOn)));
  EXPECT_GT(Count(p, ScreenRect(Find(settings, "Panel/Version")), Bright), 30);

  // Switched off: the switch shows its other look from the next picture on.
  Click(Find(settings, "Panel/Music"));
  Step();
  Picture off = window->Capture();
  EXPECT_TRUE(Near(off.At(static_cast<int>(music.center().x), static_cast<int>(music.center().y)),
                   ToPixel(render::look::kSwitchOff)));
}

TEST_F(WindowScreensTest, AClickAtTheCloseButtonInTheWindowClosesTheSettings) {
  gm->ShowSettings();
  RunFor(1);
  auto* settings = world->FindObjectOfType<Settings>();
  ASSERT_TRUE(settings);
  // A click on the panel but off every button does nothing.
  Rect panel = ScreenRect(Find(settings, "Panel"));
  window->PostMouse(render::MouseAction::Press, {panel.x + 20, static_cast<float>(kH) - (panel.y + 20)});
  window->PostMouse(render::MouseAction::Release, {panel.x + 20, static_cast<float>(kH) - (panel.y + 20)});
  window->PumpEvents();
  RunFor(1);
  EXPECT_TRUE(settings->gameObject()->activeSelf());

  Click(Find(settings, "Panel/Close"));
  RunFor(1);
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  EXPECT_TRUE(gm->mainMenu->gameObject()->activeSelf());
}

TEST_F(WindowScreensTest, EscapeIsTheSettingsScreensBackButton) {
  gm->ShowSettings();
  RunFor(1);
  auto* settings = world->FindObjectOfType<Settings>();
  ASSERT_TRUE(settings);
  window->PostKey(render::Key::Escape);
  window->PumpEvents();
  RunFor(1);
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  EXPECT_TRUE(gm->mainMenu->IsShowingContent);
}

// The program itself, without a display: a screenshot of the home screen at a given frame.
TEST(WordraceWindowProgram, WritesAScreenshotOfTheHomeScreenWithoutADisplay) {
  if (!std::getenv("WORDRACE_BIN_DIR")) GTEST_SKIP() << "WORDRACE_BIN_DIR not set";
  if (!render::Window::Available()) GTEST_SKIP() << "built without the window presenter";
  std::string dir = testsupport::MakeTempDir();
  std::string bin = std::string(std::getenv("WORDRACE_BIN_DIR")) + "/wordrace";
  auto run = [&](const std::string& args) {
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + bin + " " + args + " --data-dir " +
                      dir + " > " + dir + "/out.txt 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  };
  std::string text;
  EXPECT_EQ(run("--screenshot " + dir + "/home.png --frames 300 --fixed-step --player-name Ann"), 0);
  ASSERT_TRUE(ReadFile(dir + "/out.txt", text));
  EXPECT_NE(text.find("Home screen shown\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Stopped after 300 frames"), std::string::npos) << text;
  std::ifstream png(dir + "/home.png", std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  // A screenshot cannot be had headless, nor written where no folder is: both fail loudly.
  EXPECT_EQ(run("--headless --screenshot " + dir + "/x.png --frames 1"), 2);
  EXPECT_NE(run("--screenshot " + dir + "/no/such/x.png --frames 1 --fixed-step"), 0);
  testsupport::RemoveDir(dir);
}

}  // namespace
