#pragma once
// EnvironmentManager: loads the race environment (beach or city) before a race. Only what the game
// manager calls exists so far; the environment scenes, their loading and the scenery moves come
// with the race world.
#include "engine/core/engine.h"

class EnvironmentManager : public engine::Component {
 public:
  enum class EnvironmentType : int { beach = 0, city = 1 };

  EnvironmentType currentEnvironmentType = EnvironmentType::beach;
  // The environment is loaded and bound.
  bool IsInitialized = false;

  // Placeholder: takes the environment type of the next race from the game manager. There are no
  // environment scenes to load yet, so it reports itself initialised at once.
  virtual void InitializeEnvironment();
  // Placeholder: the race environment is the active scene. Until the environment scenes exist it
  // is active once initialised.
  virtual bool IsEnvironmentActive() const { return IsInitialized; }
};
