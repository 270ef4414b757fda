#pragma once
// Static view of the current world's clock, for game code.
#include <cstdint>

#include "engine/core/world.h"

namespace engine {

struct Time {
  static float deltaTime() { return World::Current().deltaTime(); }
  static float unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
  static float time() { return World::Current().time(); }
  static float unscaledTime() { return World::Current().unscaledTime(); }
  static float realtimeSinceStartup() { return World::Current().unscaledTime(); }
  static float timeScale() { return World::Current().timeScale(); }
  static void SetTimeScale(float s) { World::Current().SetTimeScale(s); }
  static std::uint64_t frameCount() { return World::Current().frameCount(); }
};

}  // namespace engine
