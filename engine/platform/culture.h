#pragma once
// The device's number formatting. One setting (the thousands separator) so that formatted numbers
// are the same on every machine; the presenter or a test may change it.
#include <cstdint>
#include <string>

#include "engine/core/world_extension.h"

namespace engine {

class Culture : public WorldExtension {
 public:
  explicit Culture(World&) {}

  std::string numberGroupSeparator = ",";

  // The integer in groups of three digits ("N0"): 2500 -> "2,500".
  std::string FormatN0(std::uint64_t value) const;
};

}  // namespace engine
