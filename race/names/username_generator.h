#pragma once
// UsernameGenerator: made-up display names, an adjective, one blank and a noun. Placeholder until
// the name lists are built: it draws from two short lists of its own.
#include <string>

class UsernameGenerator {
 public:
  // One random name from the engine's shared random source, e.g. "brave Badger".
  static std::string createRandomName();
};
