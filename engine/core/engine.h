#pragma once
// Everything game code needs of the engine core, and free functions in the designers' style.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/console.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace engine {

inline void Destroy(Object* o, float delaySeconds = 0) {
  if (auto* w = World::CurrentOrNull()) w->Destroy(o, delaySeconds);
}
inline void DestroyImmediate(Object* o) {
  if (auto* w = World::CurrentOrNull()) w->DestroyImmediate(o);
}
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }
inline GameObject* NewGameObject(std::string name, Transform* parent = nullptr) {
  return World::Current().CreateObject(std::move(name), parent);
}
inline GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr) {
  return World::Current().Instantiate(templateName, parent);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
