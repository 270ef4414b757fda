#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/platform/paths.h"
#include "engine/render/headless.h"
#include "engine/render/window/window.h"
#include "menus/profile/player_profile.h"
#include "shell/core/encrypted_prefs.h"

namespace app {

namespace {
void Usage() {
  std::puts(
      "usage: wordrace [--window | --headless] [--screenshot FILE] [--frames N] [--data-dir DIR] [--fixed-step]\n"
      "                [--seed N] [--player-name NAME]\n"
      "  --window        show the game in a window (scripts/run.sh picks it when a display is there)\n"
      "  --headless      run without a window (the default)\n"
      "  --screenshot FILE  write a PNG of the last frame drawn; uses the window, or SDL's offscreen\n"
      "                  driver when there is no display\n"
      "  --frames N      run N frames, then quit\n"
      "  --data-dir DIR  keep stored progress in DIR (default: $XDG_DATA_HOME/wordrace)\n"
      "  --fixed-step    step 1/60 s per frame without waiting for the wall clock\n"
      "  --seed N        seed of the random source\n"
      "  --player-name NAME  the profile name to use when none is stored yet (the profile editor\n"
      "                  takes no input headless)");
}

bool ParseInt(const char* s, long long& out) {
  char* end = nullptr;
  out = std::strtoll(s, &end, 10);
  return end && *end == '\0' && end != s;
}
}  // namespace

int Main(int argc, char** argv) {
  engine::WorldOptions options;
  engine::LoopOptions loop;
  bool headless = false, window = false;
  std::string playerName, screenshot;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "wordrace: %s needs a value\n", what);
        std::exit(2);
      }
      return argv[++i];
    };
    long long n = 0;
    if (a == "--headless") {
      headless = true;
    } else if (a == "--window") {
      window = true;
    } else if (a == "--screenshot") {
      screenshot = value("--screenshot");
    } else if (a == "--frames") {
      if (!ParseInt(value("--frames"), n) || n < 0) return Usage(), 2;
      loop.maxFrames = n;
    } else if (a == "--data-dir") {
      options.dataDir = value("--data-dir");
    } else if (a == "--fixed-step") {
      loop.fixedStep = true;
    } else if (a == "--seed") {
      if (!ParseInt(value("--seed"), n)) return Usage(), 2;
      options.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--player-name") {
      playerName = value("--player-name");
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "wordrace: unknown option %s\n", a.c_str());
      Usage();
      return 2;
    }
  }
  if (headless && (window || !screenshot.empty())) {
    std::fprintf(stderr, "wordrace: --headless cannot be used with --window or --screenshot\n");
    return 2;
  }
  window = window || !screenshot.empty();
  if (window && !engine::render::Window::Available()) {
    std::fprintf(stderr, "wordrace: this build has no window (SDL2 development files were missing)\n");
    if (!screenshot.empty()) return 2;
    std::fprintf(stderr, "wordrace: running headless\n");
    window = false;
  }

  engine::World world(options);
  world.activeSceneChanged.Add([](engine::Scene& s) {
    std::printf("Scene active: %s\n", s.name().c_str());
    std::fflush(stdout);
  });
  if (!playerName.empty() && EncryptedPrefs::GetString(PlayerProfile::kUsernameKey, "").empty()) {
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, playerName);
    EncryptedPrefs::Save();
  }
  RegisterContent(world);
  world.LoadScene(kSplashSceneIndex);
  std::int64_t frames = 0;
  int status = 0;
  if (window) {
    engine::render::WindowOptions w;
    w.loop = loop;
    w.screenshotPath = screenshot;
    engine::render::WindowRun run = engine::render::RunWindow(world, w);
    if (run.opened) {
      frames = run.frames;
      if (!screenshot.empty() && !run.screenshotWritten) status = 1;
    } else if (!screenshot.empty()) {
      return 1;
    } else {
      std::fprintf(stderr, "wordrace: running headless\n");
      window = false;
    }
  }
  if (!window) frames = engine::RunHeadless(world, loop);
  std::printf("Stopped after %lld frames\n", static_cast<long long>(frames));
  return status;
}

}  // namespace app

int main(int argc, char** argv) { return app::Main(argc, argv); }
