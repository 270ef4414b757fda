#include <cstdio>
#include <iostream>
#include <string>

#include "app/app.h"
#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/render/headless.h"
#include "menus/profile/player_profile.h"
#include "shell/core/encrypted_prefs.h"

namespace app {

int Main(int argc, char** argv) {
  CommandLine line;
  if (auto exitCode = ParseCommandLine(argc, argv, line, std::cout, std::cerr)) return *exitCode;
  if (!line.headless) std::fprintf(stderr, "wordrace: no windowed presenter yet; running headless\n");

  engine::World world(line.world);
  world.activeSceneChanged.Add([](engine::Scene& s) {
    std::printf("Scene active: %s\n", s.name().c_str());
    std::fflush(stdout);
  });
  if (!line.playerName.empty() && EncryptedPrefs::GetString(PlayerProfile::kUsernameKey, "").empty()) {
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, line.playerName);
    EncryptedPrefs::Save();
  }
  RegisterContent(world);
  world.LoadScene(kSplashSceneIndex);
  std::int64_t frames = engine::RunHeadless(world, line.loop);
  std::printf("Stopped after %lld frames\n", static_cast<long long>(frames));
  return 0;
}

}  // namespace app

int main(int argc, char** argv) { return app::Main(argc, argv); }
