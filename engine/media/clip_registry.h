#pragma once
// Clips by name for a world: the templates that use a clip register it, players look it up.
#include <map>
#include <string>
#include <utility>

#include "engine/core/world_extension.h"

namespace engine {

// Clip: a value type with a `name`. Registering a name again replaces its clip.
template <class Clip>
class ClipRegistry : public WorldExtension {
 public:
  explicit ClipRegistry(World&) {}
  void Register(Clip clip) {
    std::string name = clip.name;
    clips_[std::move(name)] = std::move(clip);
  }
  // Null when no clip of that name is registered.
  const Clip* Find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Clip> clips_;
};

}  // namespace engine
