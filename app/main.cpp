/*
 * Runs one world from the command line to an exit status. The splash scene is loaded once, and the
 * same world is then driven by a window, by autoplay or by the headless loop. Autoplay, when asked
 * for, also runs after a window run has ended, and its frame count then replaces the window's.
 */
#include <cstdio>
#include <iostream>
#include <string>

#include "app/app.h"
#include "app/autoplay.h"
#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/render/headless.h"
#include "engine/render/window/window.h"
#include "menus/profile/player_profile.h"
#include "shell/core/encrypted_prefs.h"

namespace app {

int Main(int argc, char** argv) {
  CommandLine line;
  if (auto exitCode = ParseCommandLine(argc, argv, line, std::cout, std::cerr)) return *exitCode;
  bool window = line.window;
  // A build with no window ends with status 2 if a screenshot was asked for; otherwise the run
  // goes on headless.
  if (window && !engine::render::Window::Available()) {
    std::fprintf(stderr, "wordrace: this build has no window (SDL2 development files were missing)\n");
    if (!line.screenshot.empty()) return 2;
    std::fprintf(stderr, "wordrace: running headless\n");
    window = false;
  }

  engine::World world(line.world);
  world.activeSceneChanged.Add([](engine::Scene& s) {
    std::printf("Scene active: %s\n", s.name().c_str());
    std::fflush(stdout);
  });
  // A stored name wins: the given one is written only while the stored one is empty.
  if (!line.playerName.empty() && EncryptedPrefs::GetString(PlayerProfile::kUsernameKey, "").empty()) {
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, line.playerName);
    EncryptedPrefs::Save();
  }
  RegisterContent(world);
  world.LoadScene(kSplashSceneIndex);
  std::int64_t frames = 0;
  int status = 0;
  if (window) {
    engine::render::WindowOptions w;
    w.loop = line.loop;
    w.screenshotPath = line.screenshot;
    engine::render::WindowRun run = engine::render::RunWindow(world, w);
    if (run.opened) {
      frames = run.frames;
      // A window that opened but wrote no screenshot gives status 1, yet the run still carries on
      // below.
      if (!line.screenshot.empty() && !run.screenshotWritten) status = 1;
    } else if (!line.screenshot.empty()) {
      return 1;
    } else {
      std::fprintf(stderr, "wordrace: no window could be opened; running headless\n");
      window = false;
    }
  }
  if (line.autoplay) {
    // As fast as the machine goes, the same frames on every run; never longer than the cap.
    engine::LoopOptions loop = line.loop;
    loop.fixedStep = true;
    // A negative limit counts as none here, so -1 and anything above kFrameCap both become
    // kFrameCap, while a smaller limit is kept.
    if (loop.maxFrames < 0 || loop.maxFrames > Autoplay::kFrameCap) loop.maxFrames = Autoplay::kFrameCap;
    Autoplay player(world, std::cout);
    engine::FrameHooks hooks;
    hooks.beforeFrame = [&player] { return player.BeforeFrame(); };
    frames = engine::RunLoop(world, loop, hooks);
    std::cout.flush();
    if (!player.done()) {
      std::fprintf(stderr, "wordrace: autoplay failed: %s\n", player.failure().c_str());
      status = 1;
    }
  } else if (!window) {
    frames = engine::RunHeadless(world, line.loop);
  }
  std::printf("Stopped after %lld frames\n", static_cast<long long>(frames));
  return status;
}

}  // namespace app

int main(int argc, char** argv) { return app::Main(argc, argv); }
