#pragma once
// Device vibration. A headless run has no motor: each request is only kept, in order, for tests.
#include <vector>

#include "engine/core/world_extension.h"

namespace engine {

class Vibration : public WorldExtension {
 public:
  explicit Vibration(World&) {}

  void Vibrate(int milliseconds) { requests_.push_back(milliseconds); }
  // The durations asked for so far, in milliseconds.
  const std::vector<int>& requests() const { return requests_; }

 private:
  std::vector<int> requests_;
};

}  // namespace engine
