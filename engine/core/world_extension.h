#pragma once
// Engine services that live as long as a world (stored settings, the tween runner, the UI
// system, ...): made on first use, told of the world's frame phases, pause and quit, and
// destroyed with the world, latest first; and the current world, as a declaration. All a
// service's header needs of the world: the World itself (world.h) is for the code that uses it.
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace engine {

class World;

enum class FramePhase { FrameStart, Tweens, FrameEnd };

class WorldExtension {
 public:
  virtual ~WorldExtension() = default;
  virtual void OnPhase(FramePhase) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}
};

// The world game code talks to, as World::Current and World::CurrentOrNull.
World& CurrentWorld();
World* CurrentWorldOrNull();
// As World::AddTeardownHook: a reset of a process-wide static, run when a world is torn down.
void AddTeardownHook(const void* key, std::function<void()> hook);

namespace detail {
using ExtensionMaker = std::unique_ptr<WorldExtension> (*)(World&);
// The extension of `type` in `w`, made with `make` if it has none yet.
WorldExtension& ExtensionOf(World& w, std::type_index type, ExtensionMaker make);
WorldExtension* FindExtensionOf(World& w, std::type_index type);
}  // namespace detail

// The extension T of `w`, made on first use as T(w) (World::Extension<T> is the same).
template <class T>
T& ExtensionOf(World& w) {
  return static_cast<T&>(detail::ExtensionOf(w, std::type_index(typeid(T)),
                                             [](World& owner) -> std::unique_ptr<WorldExtension> {
                                               return std::make_unique<T>(owner);
                                             }));
}
// The extension T of `w` if it has been made, else null.
template <class T>
T* FindExtensionOf(World& w) {
  return static_cast<T*>(detail::FindExtensionOf(w, std::type_index(typeid(T))));
}
// The extension T of the current world.
template <class T>
T& CurrentExtension() {
  return ExtensionOf<T>(CurrentWorld());
}

}  // namespace engine
