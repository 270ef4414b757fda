#pragma once
// Built-in text assets, installed beside the binary ("assets/..."), read by relative path. A text
// larger than kMaxTextBytes is refused as a missing one is.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

struct Assets {
  // The text of "assets/<relativePath>" of the current world, or nothing (logged) when missing.
  static std::optional<std::string> ReadText(const std::string& relativePath);
  static std::string PathOf(const std::string& relativePath);
  static constexpr std::size_t kMaxTextBytes = 1u << 20;
};

}  // namespace engine
