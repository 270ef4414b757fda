#pragma once
// Device vibration. A headless run has no motor: each request is only kept, in order, for tests
// (the newest kJournalLength).
#include <vector>

#include "engine/core/journal.h"
#include "engine/core/world_extension.h"

namespace engine {

class Vibration : public WorldExtension {
 public:
  explicit Vibration(World&) {}

  void Vibrate(int milliseconds) { AppendToJournal(requests_, milliseconds); }
  // The durations asked for so far, in milliseconds.
  const std::vector<int>& requests() const { return requests_; }

 private:
  std::vector<int> requests_;
};

}  // namespace engine
