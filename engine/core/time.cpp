/*
 * Forwards each call to the world that is current at that moment and keeps no state of its own.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine {

float Time::deltaTime() { return World::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
float Time::time() { return World::Current().time(); }
float Time::unscaledTime() { return World::Current().unscaledTime(); }
// Reads the same clock as unscaledTime, so it changes with the world's frames, not within one.
float Time::realtimeSinceStartup() { return World::Current().unscaledTime(); }
float Time::timeScale() { return World::Current().timeScale(); }
void Time::SetTimeScale(float s) { World::Current().SetTimeScale(s); }
std::uint64_t Time::frameCount() { return World::Current().frameCount(); }

}  // namespace engine
