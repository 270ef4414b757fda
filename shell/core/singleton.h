#pragma once
// Singleton<T>: the game side's single-instance base. `Instance()` finds an active component of
// type T in the loaded scenes or creates one; a later duplicate destroys its own object (unless
// T declares its own Awake, which replaces this base's). `Existing()` only finds. Nothing keeps it
// across scene loads.
#include "engine/core/engine.h"

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    auto& inst = instance();
    if (!inst) inst = engine::FindObjectOfType<T>();
    if (!inst) {
      engine::GameObject* go = engine::NewGameObject(engine::FullTypeName<T>());
      // Awake runs inside AddComponent; if it reads Instance() the search above finds this one.
      inst = go->template AddComponent<T>();
    }
    return inst.get();
  }
  // The live instance, or nullptr: never creates one (for calls that may arrive while nothing of
  // the kind exists, as during a tear-down).
  static T* Existing() {
    auto& inst = instance();
    if (!inst) inst = engine::FindObjectOfType<T>();
    return inst.get();
  }

 protected:
  void OnDestroy() override {
    if (instance().get() == static_cast<T*>(this)) instance().reset();
  }

 private:
  void Awake() override {
    auto& inst = instance();
    if (!inst) {
      inst = static_cast<T*>(this);
    } else if (inst.get() != static_cast<T*>(this)) {
      engine::Destroy(gameObject());
    }
  }

  static engine::Ref<T>& instance() {
    static engine::Ref<T> ref;
    return ref;
  }
};
