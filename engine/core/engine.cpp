/*
 * Free functions that pass object creation, lookup and destruction on to the current world, so
 * callers need not hold a World. RandomOf instead uses the world it is given.
 */
#include "engine/core/engine.h"

#include "engine/core/world.h"

namespace engine {

// With no current world this does nothing, so it can still be called after the world is gone.
void Destroy(Object* o, float delaySeconds) {
  if (auto* w = World::CurrentOrNull()) w->Destroy(o, delaySeconds);
}
void DestroyImmediate(Object* o) {
  if (auto* w = World::CurrentOrNull()) w->DestroyImmediate(o);
}
void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }
GameObject* NewGameObject(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}
GameObject* Instantiate(const std::string& templateName, Transform* parent) {
  return World::Current().Instantiate(templateName, parent);
}

bool HasTemplate(const std::string& templateName) { return World::Current().HasTemplate(templateName); }
Random& RandomOf(World& w) { return w.random(); }

namespace detail {
// Ownership of the ready-made transform moves into the world's Create call.
GameObject* NewGameObjectWith(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
  return World::Current().Create(std::move(name), std::move(transform), parent);
}

void VisitCurrentComponents(bool includeInactive, const std::function<bool(Component*)>& visit) {
  World::Current().VisitComponents(includeInactive, visit);
}
}  // namespace detail

}  // namespace engine
