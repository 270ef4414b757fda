#pragma once
// UsernameGenerator: made-up display names, an adjective, one blank and a noun ("brave Badger"),
// drawn from the UsernameList on the generator's object with the engine's shared random source.
// A draw before any generator exists makes one (kept across scene loads); with an empty list the
// name is kFallbackName.
#include <string>

#include "engine/core/engine.h"

class UsernameList;

class UsernameGenerator : public engine::Component {
 public:
  static constexpr const char* kFallbackName = "brave Badger";
  static engine::Ref<UsernameList> _usnL;  // the lists of the newest generator

  void Awake() override;

  static std::string createRandomName();
};
