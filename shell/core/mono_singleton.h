#pragma once
// MonoSingleton<T>: the SDK side's single-instance base. `Instance()` never searches: it creates
// the object on first use. Start marks it to survive scene loads; quitting clears and destroys it.
#include "engine/core/engine.h"

namespace Tessil::Common::Utility {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Instance() {
    auto& inst = m_Instance();
    if (!inst) {
      engine::GameObject* go = engine::NewGameObject(engine::FullTypeName<T>());
      go->template AddComponent<T>();
      inst = go->template GetComponent<T>();
    }
    return inst.get();
  }

 protected:
  MonoSingleton() = default;

 private:
  void Start() override { engine::DontDestroyOnLoad(gameObject()); }
  void OnApplicationQuit() override {
    m_Instance().reset();
    engine::Destroy(gameObject());
  }

  static engine::Ref<T>& m_Instance() {
    static engine::Ref<T> ref;
    return ref;
  }
};

}  // namespace Tessil::Common::Utility
