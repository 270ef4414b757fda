/*
 * Loads, scrolls and unloads the scenery of a race. InitializeEnvironment picks a scene, and the
 * Load routine brings it in over several frames and binds the camera and the first check point,
 * after which Update moves pieces as the camera advances. Since a load spans frames, generation_
 * and unloadWhenLoaded_ tell a finishing routine whether its scene is still wanted. Callers can
 * poll IsEnvironmentActive for the result.
 */
#include "race/world/environment_manager.h"

#include "engine/core/world.h"
#include "race/world/camera_controller.h"
#include "race/world/environment.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"

engine::Scene* EnvironmentManager::OwnScene() const { return gameObject()->scene(); }

void EnvironmentManager::InitializeEnvironment() {
  // Without a game manager the type already set in the field is used.
  if (const GameManager* gm = GameManager::Existing()) currentEnvironmentType = gm->envType;
  const EnvironmentStruct* entry = nullptr;
  for (const EnvironmentStruct& e : environments)
    if (e.type == currentEnvironmentType) {
      entry = &e;
      break;
    }
  if (!entry && !environments.empty()) {
    DebugLog::LogError("No environment of type " + std::to_string(static_cast<int>(currentEnvironmentType)) +
                       ": the first one is used");
    entry = &environments.front();
  }
  const engine::Scene* own = OwnScene();
  if (!entry || (own && entry->sceneIndex == own->buildIndex())) {
    DebugLog::LogError("No environment scene to load: the race goes on without one");
    loadFailed_ = true;
    // A failure also counts as initialized, so whoever waits for the environment is not held up
    // for good.
    IsInitialized = true;
    return;
  }
  LoadEnvironmentAsync(entry->sceneIndex);
}

void EnvironmentManager::LoadEnvironmentAsync(int sceneIndex) {
  // One environment at a time: a race set up again without a reset replaces the one loaded, and
  // a load still under way is unloaded as soon as it is in.
  if (sceneIn_) ResetEnvironment();
  // Each request takes a new number, which makes the earlier routines outdated.
  StartRoutine(Load(sceneIndex, ++generation_));
}

engine::Routine EnvironmentManager::Load(int sceneIndex, int generation) {
  IsInitialized = false;
  loadFailed_ = false;
  // ResetEnvironment unloads by this index, so an earlier scene has to be reset before this line
  // overwrites it.
  currentEnvironmentScene = sceneIndex;
  while (loading_) co_await engine::NextFrame{};
  // Of several requests waiting for the same load, just the newest goes on.
  if (generation != generation_) co_return;
  unloadWhenLoaded_ = false;
  std::shared_ptr<engine::AsyncOperation> op = world().LoadSceneAsync(sceneIndex, engine::LoadSceneMode::Additive);
  if (!op) {
    DebugLog::LogError("The environment scene " + std::to_string(sceneIndex) + " cannot be loaded");
    loadFailed_ = true;
    IsInitialized = true;
    co_return;
  }
  loading_ = op;
  while (!op->isDone()) co_await engine::NextFrame{};
  loading_.reset();
  engine::Scene* scene = world().GetSceneByBuildIndex(sceneIndex);
  // Say request 1 is loading when request 2 arrives: generation_ is now 2, so routine 1 ends here
  // and unloads its scene without binding it. A reset during the load ends the same way through
  // the flag.
  if (generation != generation_ || unloadWhenLoaded_) {
    unloadWhenLoaded_ = false;
    if (scene) world().UnloadSceneAsync(sceneIndex);
    co_return;
  }
  if (scene) world().SetActiveScene(scene);
  sceneIn_ = scene != nullptr;
  currentEnvironment = nullptr;
  if (scene)
    for (engine::GameObject* root : scene->GetRootGameObjects())
      if (Environment* e = root->GetComponentInChildren<Environment>(true)) {
        currentEnvironment = e;
        break;
      }
  if (!currentEnvironment) DebugLog::LogError("The environment scene " + std::to_string(sceneIndex) + " has no Environment");
  const CameraController* rig = engine::FindObjectOfType<CameraController>();
  target = rig ? rig->cameraTransform : nullptr;
  const Environment* env = currentEnvironment.get();
  nextPositionToMakeChanges = env && env->startCheckTransform ? env->startCheckTransform->position().x : 0.f;
  IsInitialized = true;
}

void EnvironmentManager::Update() {
  const engine::Transform* camera = target.get();
  // At most one change is made per frame; a camera that jumped past several check points is caught
  // up with over the next frames.
  if (camera && currentEnvironment && camera->position().x >= nextPositionToMakeChanges) ChangeEnvironment();
}

void EnvironmentManager::ChangeEnvironment() {
  Environment* env = currentEnvironment.get();
  if (!env) return;
  // Check points lie half a distance apart: with 67.2 and a first one at x 30, the changes come at
  // 30, 63.6 and 97.2. With two pieces, each is moved at every second check, a full 67.2 per 67.2
  // of camera travel.
  nextPositionToMakeChanges += env->distanceBetween * 0.5f;
  if (engine::Transform* check = env->startCheckTransform.get()) {
    engine::Vector3 p = check->position();
    p.x = nextPositionToMakeChanges;
    check->SetPosition(p);
  }
  if (env->environments.empty()) return;
  // The index may be out of range for this environment's list, for instance when it has fewer
  // pieces than the index was counted for.
  if (nextEnvironmentToMove < 0 || static_cast<std::size_t>(nextEnvironmentToMove) >= env->environments.size())
    nextEnvironmentToMove = 0;
  if (engine::GameObject* piece = env->environments[static_cast<std::size_t>(nextEnvironmentToMove)].get()) {
    engine::Transform* t = piece->transform();
    engine::Vector3 local = t->localPosition();
    local.z -= env->distanceBetween;
    t->SetLocalPosition(local);
    // Switching the piece off and on makes its components run their enable step again at the new
    // place.
    piece->SetActive(false);
    piece->SetActive(true);
  }
  nextEnvironmentToMove = (nextEnvironmentToMove + 1) % static_cast<int>(env->environments.size());
}

void EnvironmentManager::ResetEnvironment() {
  if (loading_) {
    // A load under way is left to finish; Load sees the flag and drops the scene then.
    unloadWhenLoaded_ = true;
  } else if (sceneIn_) {
    sceneIn_ = false;
    currentEnvironment = nullptr;
    world().UnloadSceneAsync(currentEnvironmentScene);
    if (engine::Scene* own = OwnScene()) world().SetActiveScene(own);
  }
  target = nullptr;
  nextEnvironmentToMove = 0;
}

bool EnvironmentManager::IsEnvironmentActive() const {
  // After a failed load there is no scene to compare, so being initialized is enough.
  if (loadFailed_) return IsInitialized;
  const engine::Scene* active = world().GetActiveScene();
  return IsInitialized && active && active != OwnScene() && active->buildIndex() == currentEnvironmentScene;
}
