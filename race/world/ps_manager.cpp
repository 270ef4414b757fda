/*
 * Builds a dictionary of effect pools from the configured list and plays effects out of it. Each
 * enable rebuilds the dictionary; PlayParticle then looks a name up, takes an instance that is not
 * playing or has CreateParticle add one, and Play places and starts it. A pool grows on demand and
 * is emptied at a rebuild.
 */
#include "race/world/ps_manager.h"

#include <algorithm>

#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "shell/core/debug_log.h"

void PSManager::InitializeDictionary() {
  // The instances of an earlier dictionary would otherwise stay behind, never played again.
  for (auto& [name, info] : particlesDictionary)
    for (auto& ps : info.psList)
      if (engine::ParticleSystem* p = ps.get()) engine::Destroy(p->gameObject());
  particlesDictionary.clear();
  for (const PSInfo& entry : particlesInfo) {
    if (particlesDictionary.contains(entry.name)) {
      DebugLog::LogWarning("PSManager : a second effect named \"" + entry.name + "\" is left out; the first is used");
      continue;
    }
    // A copy with its own empty list, so the instances made here are not added to the configured
    // entry.
    PSInfo info = entry;
    info.psList.clear();
    // A count of 100 gives 64 and -3 gives 0; an effect with 0 makes its first instance when it is
    // first played.
    const int count = std::clamp(entry.startSpawnCount, 0, kMaxStartSpawnCount);
    for (int i = 0; i < count; ++i) CreateParticle(info.psTemplate, info.psList);
    particlesDictionary.emplace(info.name, std::move(info));
  }
}

engine::ParticleSystem* PSManager::CreateParticle(const std::string& psTemplate,
                                                  std::vector<engine::Ref<engine::ParticleSystem>>& list) {
  engine::GameObject* go = engine::Instantiate(psTemplate, particlesContainer.get());
  if (!go) return nullptr;
  auto* ps = go->GetComponent<engine::ParticleSystem>();
  if (!ps) {
    DebugLog::LogError("PSManager : the template \"" + psTemplate + "\" has no particle system");
    engine::Destroy(go);
    return nullptr;
  }
  // playOnAwake is cleared while the object is inactive, so that switching it back on does not
  // start the effect.
  go->SetActive(false);
  ps->playOnAwake = false;
  go->SetActive(true);
  list.emplace_back(ps);
  return ps;
}

void PSManager::PlayParticle(const std::string& key, engine::Vector3 position) {
  auto it = particlesDictionary.find(key);
  if (it == particlesDictionary.end()) return;
  PSInfo& info = it->second;
  for (auto& ps : info.psList)
    if (engine::ParticleSystem* p = ps.get(); p && !p->isPlaying()) {
      Play(p, position);
      return;
    }
  if (engine::ParticleSystem* p = CreateParticle(info.psTemplate, info.psList)) Play(p, position);
}

void PSManager::Play(engine::ParticleSystem* ps, engine::Vector3 position) {
  if (!ps) return;
  ps->transform()->SetPosition(position);
  ps->Play();
  if (auto* sound = ps->GetComponent<engine::AudioSource>()) sound->Play();
}
