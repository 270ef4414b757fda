#pragma once
// The full name of a type, namespaces joined by points ("Tessil.Common.Utility.MonoSingleton").
#include <string>
#include <string_view>

namespace engine {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
  std::string_view p = __PRETTY_FUNCTION__;
  auto start = p.find("T = ") + 4;
  auto end = p.find_first_of(";]", start);
  return p.substr(start, end - start);
}
}  // namespace detail

template <class T>
std::string FullTypeName() {
  std::string_view raw = detail::RawTypeName<T>();
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += raw[i];
    }
  }
  return out;
}

}  // namespace engine
