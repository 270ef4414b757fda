#pragma once
// Object: the base of everything that lives in the world and can be destroyed.
// Ref<T>: a weak handle that reads as empty once its target is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; the object clears it when it is destroyed.
struct LifeToken {
  Object* object = nullptr;
  bool alive() const { return object != nullptr; }
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t instanceId() const { return id_; }
  // True once the object is destroyed (immediately for DestroyImmediate, at frame end for Destroy).
  bool destroyed() const { return !token_->alive(); }
  virtual std::string name() const = 0;

  const std::shared_ptr<detail::LifeToken>& lifeToken() const { return token_; }

 protected:
  // Called by the world when the object is destroyed: every Ref reads empty from now on.
  void Revoke() { token_->object = nullptr; }
  friend class World;
  friend class GameObject;

 private:
  std::uint64_t id_;
  std::shared_ptr<detail::LifeToken> token_;
};

// A checked handle. Holds no ownership; `get()` is null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) { Reset(p); }  // NOLINT: implicit, so a Ref is assigned like a pointer
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.ptr_), token_(o.token_) {}  // NOLINT

  T* get() const { return token_ && token_->alive() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { ptr_ = nullptr; token_.reset(); }

 private:
  void Reset(T* p) {
    ptr_ = p;
    if (p) {
      const Object* o = AsObject(p);
      token_ = o ? o->lifeToken() : nullptr;
      if (!o || o->destroyed()) ptr_ = nullptr;
    } else {
      token_.reset();
    }
  }
  static const Object* AsObject(T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(p);
    } else {
      return dynamic_cast<const Object*>(p);  // interfaces implemented by components
    }
  }
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<detail::LifeToken> token_;
};

// Comparison in the designers' engine style: a destroyed object equals empty.
template <class T>
bool IsAlive(const T* p) {
  if (!p) return false;
  if constexpr (std::is_base_of_v<Object, T>) {
    return !static_cast<const Object*>(p)->destroyed();
  } else {
    auto* o = dynamic_cast<const Object*>(p);
    return o && !o->destroyed();
  }
}

}  // namespace engine
