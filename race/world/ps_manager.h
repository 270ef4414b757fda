#pragma once
// PSManager: plays short particle effects by name at a world position (the bull's-eye burst, the
// praise and miss effects). Each named effect keeps a pool of ready instances under the
// container; an effect asked for while all its instances play gets one more. An instance's own
// sound source, when it has one, plays with it. Names are unique: of two entries of one name the
// first is used (logged).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "shell/core/singleton.h"

namespace engine {
class ParticleSystem;
}

class PSManager : public Singleton<PSManager> {
 public:
  struct PSInfo {
    std::string name;
    std::string psTemplate;  // a template whose root carries a ParticleSystem
    int startSpawnCount = 1;
    std::vector<engine::Ref<engine::ParticleSystem>> psList;
  };

  std::vector<PSInfo> particlesInfo;
  engine::Ref<engine::Transform> particlesContainer;
  std::unordered_map<std::string, PSInfo> particlesDictionary;

  static constexpr int kMaxStartSpawnCount = 64;

  void OnEnable() override { InitializeDictionary(); }

  void PlayParticle(const std::string& key, engine::Vector3 position);
  void InitializeDictionary();
  // A ready instance of the template, appended to `list`; nullptr when the template has no
  // particle system.
  engine::ParticleSystem* CreateParticle(const std::string& psTemplate,
                                         std::vector<engine::Ref<engine::ParticleSystem>>& list);
  void Play(engine::ParticleSystem* ps, engine::Vector3 position);
};
