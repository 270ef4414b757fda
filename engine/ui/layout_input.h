#pragma once
// A setting of a UI component that the layout reads (a text, a spacing, a preferred size).
// It reads like the value it holds; writing a different value marks the layouts that read it,
// so a settled UI is not looked at again until one of its inputs changes.
#include <utility>

namespace engine {
class Component;
}

namespace engine::ui {

namespace detail {
// Marks the layouts that read the settings of `owner` (see layout.h).
void MarkLayoutInput(const Component& owner);
}  // namespace detail

template <class T>
class LayoutInput {
  const Component* owner_;
  T value_;

 public:
  explicit LayoutInput(const Component& owner, T value = T{}) : owner_(&owner), value_(std::move(value)) {}
  LayoutInput(const LayoutInput&) = delete;

  LayoutInput& operator=(const LayoutInput& other) { return *this = other.value_; }
  LayoutInput& operator=(T value) {
    if (value_ == value) return *this;
    value_ = std::move(value);
    detail::MarkLayoutInput(*owner_);
    return *this;
  }

  operator const T&() const { return value_; }  // NOLINT: implicit, so it reads like the value
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

  // The members text settings are asked for most.
  bool empty() const
    requires requires(const T& v) { v.empty(); }
  {
    return value_.empty();
  }
  auto size() const
    requires requires(const T& v) { v.size(); }
  {
    return value_.size();
  }
  auto c_str() const
    requires requires(const T& v) { v.c_str(); }
  {
    return value_.c_str();
  }

  friend bool operator==(const LayoutInput& a, const LayoutInput& b) { return a.value_ == b.value_; }
  friend bool operator==(const LayoutInput& a, const T& b) { return a.value_ == b; }
  template <class L>
  friend auto operator+(const L& a, const LayoutInput& b) -> decltype(a + std::declval<const T&>()) {
    return a + b.value_;
  }
  template <class R>
  friend auto operator+(const LayoutInput& a, const R& b) -> decltype(std::declval<const T&>() + b) {
    return a.value_ + b;
  }
  template <class Os>
  friend auto operator<<(Os& os, const LayoutInput& v) -> decltype(os << std::declval<const T&>()) {
    return os << v.value_;
  }
};

}  // namespace engine::ui
