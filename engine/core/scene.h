#pragma once
// Scenes and the background load operation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;
class World;

class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  std::uint64_t handle() const { return handle_; }
  // Root objects in hierarchy order (destroyed ones are gone at once).
  std::vector<GameObject*> GetRootGameObjects() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = false;
  std::uint64_t handle_ = 0;
  std::vector<GameObject*> roots_;
};

enum class LoadSceneMode { Single, Additive };

// A background scene load or unload. With `allowSceneActivation` false a load stops at
// progress 0.9 and waits; setting it true lets it activate at the next frame.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  Event<AsyncOperation&> completed;

 private:
  friend class World;
  enum class Kind { Load, Unload };
  Kind kind_ = Kind::Load;
  std::string sceneName_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  std::uint64_t unloadHandle_ = 0;
  float progress_ = 0;
  int framesLoading_ = 0;
  bool done_ = false;
  bool sync_ = false;
};

using SceneBuilder = std::function<void(World&, Scene&)>;
// Builds a template's object tree and returns its root.
using TemplateBuilder = std::function<GameObject*(World&)>;

}  // namespace engine
