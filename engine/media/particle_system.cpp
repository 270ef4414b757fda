#include "engine/media/particle_system.h"

#include "engine/core/world.h"

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  startedAt_ = world().time();
  ++playCount_;
}

bool ParticleSystem::isPlaying() const {
  if (!playing_ || !isActiveAndEnabled()) return false;
  return loop || world().time() - startedAt_ < static_cast<double>(duration);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

}  // namespace engine
