/*
 * Gives a test a world over its own temporary data folder and advances it in steps of kStep. SetUp
 * makes the folder, then the world, then points its service settings at loopback; RestartWorld
 * repeats the last two on the same folder. TearDown ends the world before deleting the folder.
 */
#include "tests/support/world_fixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/app_config.h"

namespace testsupport {

std::string MakeTempDir(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  return std::string(buf.data());
}

void RemoveDir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

std::string SourceDir() { return WORDRACE_SOURCE_DIR; }

WorldTest::WorldTest() = default;
WorldTest::~WorldTest() = default;

void WorldTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) world->Step(kStep);
}
void WorldTest::RunFor(float seconds) { world->RunFor(seconds, kStep); }
bool WorldTest::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
  return world->RunUntil(pred, maxSeconds, kStep);
}

engine::WorldOptions WorldTest::Options() const {
  engine::WorldOptions o;
  o.dataDir = dataDir;
  o.assetsDir = WORDRACE_ASSETS_DIR;
  o.configDir = SourceDir() + "/config";
  return o;
}

void WorldTest::SetUp() {
  setenv("WORDRACE_NO_LINKS", "1", 1);  // tests read the link journal; nothing is launched
  // Options() reads dataDir, so this must be set before the world is built.
  dataDir = MakeTempDir();
  world = std::make_unique<engine::World>(Options());
  NoOutsideService();
}

void WorldTest::NoOutsideService() {
  // The tournament service is a closed loopback port unless a test names its own server, so a
  // sign-in made by the game in passing never leaves the machine.
  auto& config = world->Extension<engine::AppConfig>();
  config.Set("service_scheme", "http");
  config.Set("service_host", "127.0.0.1");
  config.Set("service_port", 1);
}

void WorldTest::TearDown() {
  world.reset();
  RemoveDir(dataDir);
}

bool WorldTest::StepUntilAnswered(const std::function<bool()>& pred, float maxRealSeconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(maxRealSeconds);
  while (!pred()) {
    // Each pass sleeps at least 1 ms but steps 1/60 s of game time, so the default 5 s allows
    // about 5000 frames, or 83 game seconds.
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Step();
  }
  return true;
}

void WorldTest::RestartWorld() {
  // Without this reset, make_unique would build the new world while the old one still existed on
  // the same folder.
  world.reset();
  world = std::make_unique<engine::World>(Options());
  NoOutsideService();
}

}  // namespace testsupport
