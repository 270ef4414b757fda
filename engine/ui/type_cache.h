#pragma once
// A cast that asks dynamic_cast once per dynamic type whether it can succeed: the layout pass
// looks at every component of every UI object each frame, and a failing dynamic_cast is slow.
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine::ui::detail {

template <class T, class From>
T* CachedCast(From* p) {
  if (!p) return nullptr;
  // Keyed by the type's info object (were a type to have two, it is only worked out twice). Few
  // component types meet here, so a short list beats a hash of the type's name.
  static std::vector<std::pair<const std::type_info*, bool>> known;
  const std::type_info* type = &typeid(*p);
  bool converts = false, found = false;
  for (auto& [t, ok] : known)
    if (t == type) {
      converts = ok;
      found = true;
      break;
    }
  if (!found) {
    converts = dynamic_cast<T*>(p) != nullptr;
    known.emplace_back(type, converts);
  }
  if (!converts) return nullptr;
  if constexpr (std::is_base_of_v<std::remove_cv_t<From>, std::remove_cv_t<T>> &&
                std::is_polymorphic_v<From>)
    return static_cast<T*>(p);
  else
    return dynamic_cast<T*>(p);
}

}  // namespace engine::ui::detail
