#pragma once
// The frame-stepping fixture: a fresh world per test, with its own data folder, the built assets
// (the source tree's and those the build makes), the source tree's build settings, and a fixed
// time step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace engine {
class World;
struct WorldOptions;
}  // namespace engine

namespace testsupport {

inline constexpr float kStep = 1.f / 60.f;

std::string MakeTempDir(const std::string& prefix = "wordrace-test-");
void RemoveDir(const std::string& dir);
std::string SourceDir();

class WorldTest : public ::testing::Test {
 protected:
  WorldTest();
  ~WorldTest() override;
  void SetUp() override;
  void TearDown() override;

  virtual engine::WorldOptions Options() const;
  // Ends this world (as if the process stopped without saving) and starts a new one on the same data.
  void RestartWorld();

  void Step(int frames = 1);
  void RunFor(float seconds);
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds);
  // Seconds stepped until pred() holds (at most `max`), frame by frame.
  float SecondsUntil(const std::function<bool()>& pred, float max = 5) {
    float t = 0;
    while (!pred() && t < max) {
      Step();
      t += kStep;
    }
    return t;
  }

  // For answers that come over a real socket: steps frames, pausing a moment of real time between
  // them, until pred() holds or `maxRealSeconds` of wall-clock time have passed.
  bool StepUntilAnswered(const std::function<bool()>& pred, float maxRealSeconds = 5);
  // Points the tournament service at a closed loopback port (done for every new world).
  void NoOutsideService();

  std::unique_ptr<engine::World> world;
  std::string dataDir;
};

}  // namespace testsupport
