#pragma once
// Component: behaviour attached to a GameObject. The world calls the lifecycle steps;
// a class overrides only the steps it uses (an override replaces the base's step).
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  std::string name() const override;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines owned by this component. The first step runs inside the call.
  // On an object that is not active in the hierarchy nothing starts (logged) and the handle is empty.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(const RoutineHandle& h);
  void StopAllRoutines();
  // Calls `fn` after `delay` seconds, then every `rate` seconds (scaled clock; a rate of 0 or less
  // waits a frame between calls). A routine of this component: it ends with the component's other
  // routines (deactivation, StopAllRoutines) and with CancelInvoke.
  RoutineHandle InvokeRepeating(std::function<void()> fn, float delay, float rate);
  // Cancels every repeating call of this component.
  void CancelInvoke();

  // Lifecycle steps, called by the world.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  std::vector<RoutineHandle> invokes_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  // Whether the type has its own Update / LateUpdate (the base's are never called).
  bool runsUpdate_ = true;
  bool runsLateUpdate_ = true;
  bool destroyCalled_ = false;
  std::size_t updateIndex_ = static_cast<std::size_t>(-1);
};

namespace detail {
// A step T leaves as the base's no-op (one it declares but hides counts as its own).
template <class T>
constexpr bool kInheritsUpdate = requires {
  { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <class T>
constexpr bool kInheritsLateUpdate = requires {
  { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};
}  // namespace detail

}  // namespace engine
