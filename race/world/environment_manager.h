#pragma once
// EnvironmentManager: the race environment. Before a race it loads the environment scene of the
// game manager's type (beach or city) additively in the background, makes it the active scene and
// binds its Environment and the race camera; then, as the camera passes each check point, it
// carries the next scenery piece ahead, so the scenery never ends. The reset unloads the scene
// and makes the manager's own scene (the main scene) active again.
//
// A type without an entry in `environments` loads the first entry (logged); an entry naming the
// manager's own scene is never loaded into it.
#include <memory>
#include <vector>

#include "engine/core/engine.h"

class Environment;

class EnvironmentManager : public engine::Component {
 public:
  enum class EnvironmentType : int { beach = 0, city = 1 };
  struct EnvironmentStruct {
    EnvironmentType type = EnvironmentType::beach;
    int sceneIndex = 0;
  };

  EnvironmentType currentEnvironmentType = EnvironmentType::beach;
  std::vector<EnvironmentStruct> environments;
  int currentEnvironmentScene = -1;
  engine::Ref<Environment> currentEnvironment;
  int nextEnvironmentToMove = 0;
  float nextPositionToMakeChanges = 0;
  engine::Ref<engine::Transform> target;
  // The environment is loaded and bound.
  bool IsInitialized = false;

  virtual void InitializeEnvironment();
  void LoadEnvironmentAsync(int sceneIndex);
  void ChangeEnvironment();
  void ResetEnvironment();
  void Update() override;
  // The loaded environment's scene is the active scene.
  virtual bool IsEnvironmentActive() const;

 private:
  engine::Routine Load(int sceneIndex, int generation);
  engine::Scene* OwnScene() const;
  std::shared_ptr<engine::AsyncOperation> loading_;
  int generation_ = 0;  // of the newest load asked for
  bool unloadWhenLoaded_ = false;  // reset while loading
  bool loadFailed_ = false;
  bool sceneIn_ = false;  // the environment scene is loaded and not yet unloaded
};
