#pragma once
// Static view of the current world's clock, for game code.
#include <cstdint>

namespace engine {

struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float s);
  static std::uint64_t frameCount();
};

}  // namespace engine
