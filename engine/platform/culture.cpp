/*
 * Writes an integer's decimal digits with a separator between groups of three.
 */
#include "engine/platform/culture.h"

namespace engine {

std::string Culture::FormatN0(std::uint64_t value) const {
  std::string digits = std::to_string(value);
  std::string out;
  std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // For 1234567, n is 7: separators precede i = 1 and i = 4, where 6 and 3 digits remain.
    if (i > 0 && (n - i) % 3 == 0) out += numberGroupSeparator;
    out += digits[i];
  }
  return out;
}

}  // namespace engine
