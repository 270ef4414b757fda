#pragma once
// Everything game code needs of the engine core, and free functions in the designers' style.
// The World itself (engine/core/world.h) is left out: code that only makes, finds and destroys
// objects or asks for a world's extension does not rebuild when the World changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/console.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"
#include "engine/core/world_extension.h"

namespace engine {

// On the current world; Destroy and DestroyImmediate do nothing when there is none.
void Destroy(Object* o, float delaySeconds = 0);
void DestroyImmediate(Object* o);
void DontDestroyOnLoad(GameObject* go);
GameObject* NewGameObject(std::string name, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
bool HasTemplate(const std::string& templateName);
// The world's random source (World::random), for code that need not see the whole World.
Random& RandomOf(World& w);

namespace detail {
void VisitCurrentComponents(bool includeInactive, const std::function<bool(Component*)>& visit);
GameObject* NewGameObjectWith(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
}  // namespace detail

// A new object whose transform is a TT (a RectTransform for UI), as World::CreateObject<TT>.
template <class TT>
GameObject* NewGameObject(std::string name, Transform* parent = nullptr) {
  return detail::NewGameObjectWith(std::move(name), std::make_unique<TT>(), parent);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  detail::VisitCurrentComponents(includeInactive, [&](Component* c) {
    found = dynamic_cast<T*>(c);
    return found == nullptr;
  });
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  detail::VisitCurrentComponents(includeInactive, [&](Component* c) {
    if (auto* p = dynamic_cast<T*>(c)) out.push_back(p);
    return true;
  });
  return out;
}

}  // namespace engine
