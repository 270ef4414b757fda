// Scenes, templates and the construction scopes that build them; the roots of each scene.
#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/logged_call.h"
#include "engine/core/world.h"

namespace engine {

// ---------------------------------------------------------------- construction scopes

bool World::Build(const std::function<void()>& build, std::string_view what) {
  // Passing the current target on keeps nested builds in the scene being built; outside any
  // builder it is null and TargetScene picks the active scene. Components made before a failure
  // are still awakened.
  bool ok = RunBuilder(buildingScene_, what, build);
  AwakenBuilt();
  return ok;
}

// Sets the scene that new objects go to while fn runs. The guard restores the previous scene and
// depth on every exit, so builders can nest. Awakening is left to the caller, which may have work
// to do first.
bool World::RunBuilder(Scene* target, std::string_view what, const std::function<void()>& fn) {
  Scene* outer = buildingScene_;
  ++buildDepth_;
  buildingScene_ = target;
  ScopeExit restore{[this, outer] {
    --buildDepth_;
    buildingScene_ = outer;
  }};
  return LoggedCall(what, fn);
}

void World::AwakenBuilt() {
  if (buildDepth_ > 0) return;  // an outer builder is still at work
  // Awake/OnEnable of everything the builders made, in creation order, now that the tree is whole.
  for (std::size_t i = 0; i < deferredAwake_.size(); ++i) {
    // Read by index against the current size, because an Awake may build objects and so extend or
    // clear this list. A component destroyed in the meantime yields null and is skipped.
    Component* c = deferredAwake_[i].get();
    if (c && !c->awoken_ && c->gameObject_->activeInHierarchy()) Awaken(c);
  }
  deferredAwake_.clear();
}

// ---------------------------------------------------------------- templates

void World::RegisterTemplate(const std::string& name, TemplateBuilder builder) { templates_[name] = std::move(builder); }

GameObject* World::Instantiate(const std::string& name, Transform* parent) {
  return InstantiateWith(name, [parent](GameObject* root) {
    if (parent) root->transform()->SetParent(parent, false);
  });
}

GameObject* World::Instantiate(const std::string& name, Vector3 position, Quaternion rotation, Transform* parent) {
  return InstantiateWith(name, [&](GameObject* root) {
    // The parent comes first because the position and rotation are world values. Under an
    // unrotated, unscaled parent at x = 10, world x = 12 becomes local x = 2; placing first and
    // then parenting with false would leave the object at x = 22.
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
  });
}

// The place callback runs inside the build, so Awake already sees the final parent and position.
GameObject* World::InstantiateWith(const std::string& name, const std::function<void(GameObject*)>& place) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    Console::Error("The template \"" + name + "\" does not exist");
    return nullptr;
  }
  GameObject* root = nullptr;
  auto builder = it->second;  // copy: a builder may register templates
  bool built = Build(
      [&] {
        root = builder(*this);
        if (root) place(root);
      },
      "The template \"" + name + "\"");
  // An Awake may destroy the new object, so the root is checked once more after the build. Callers
  // get null for that, for a builder that returned null and for a failure in the builder or in
  // placing.
  return built && root && !root->destroyed() ? root : nullptr;
}

// ---------------------------------------------------------------- scenes

Scene* World::NewScene(const std::string& name, int buildIndex) {
  // The scene starts with loaded_ false; the caller sets it when the content is ready.
  auto s = std::make_unique<Scene>();
  s->name_ = name;
  s->buildIndex_ = buildIndex;
  s->handle_ = ++nextSceneHandle_;
  Scene* p = s.get();
  scenes_.push_back(std::move(s));
  return p;
}

// Picks the scene for a new root: the one being built, else the active one, else an "Untitled"
// scene made on demand, so the result is never null.
Scene* World::TargetScene() {
  if (buildingScene_) return buildingScene_;
  if (!activeScene_) {
    activeScene_ = NewScene("Untitled", -1);
    activeScene_->loaded_ = true;
  }
  return activeScene_;
}

Scene* World::SceneOf(const GameObject* go) const {
  // DetachRoot clears scene_ on an object that gets a parent, so the answer is read from the
  // topmost ancestor.
  const GameObject* g = go;
  while (g->parentObject()) g = g->parentObject();
  return g->scene_;
}

void World::DetachRoot(GameObject* go) {
  if (Scene* s = go->scene_) {
    auto& r = s->roots_;
    r.erase(std::remove(r.begin(), r.end(), go), r.end());
  }
  go->scene_ = nullptr;
}

void World::AttachRoot(GameObject* go, Scene* s) {
  if (!s) s = TargetScene();
  go->scene_ = s;
  s->roots_.push_back(go);
}

void World::SetRootSiblingIndex(GameObject* go, int index) {
  Scene* s = go->scene_;
  if (!s) return;
  auto& r = s->roots_;
  auto it = std::find(r.begin(), r.end(), go);
  if (it == r.end()) return;
  r.erase(it);
  // Clamped after the removal, so index is the final position: moving A to 2 in [A, B, C] leaves
  // [B, C], then gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + index, go);
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->destroyed()) return;
  if (go->parentObject()) {
    Console::Warning("DontDestroyOnLoad only works for root objects ('" + go->name() + "')");
    return;
  }
  // This scene is held apart from scenes_. A Single load, which unloads everything in scenes_,
  // therefore passes it by, and lookups by name or index do not return it.
  if (!keptScene_) {
    keptScene_ = std::make_unique<Scene>();
    keptScene_->name_ = "DontDestroyOnLoad";
    keptScene_->handle_ = ++nextSceneHandle_;
    keptScene_->loaded_ = true;
  }
  if (go->scene_ == keptScene_.get()) return;
  DetachRoot(go);
  AttachRoot(go, keptScene_.get());
}

void World::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
  sceneRegistry_[name] = {buildIndex, std::move(builder)};
}

// An empty result means that no registered scene has this index; both index overloads for loading
// report that as an error.
std::string World::SceneNameAt(int buildIndex) const {
  for (auto& [name, reg] : sceneRegistry_)
    if (reg.buildIndex == buildIndex) return name;
  return {};
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!sceneRegistry_.count(name)) {
    Console::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Load;
  op->sceneName_ = name;
  op->mode_ = mode;
  // Only queues the request. The scene is built when ProcessSceneOps reaches the operation, and
  // the name is checked now so that the registry lookup made then succeeds.
  sceneOps_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  std::string name = SceneNameAt(buildIndex);
  if (name.empty()) {
    Console::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return nullptr;
  }
  return LoadSceneAsync(name, mode);
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto op = LoadSceneAsync(name, mode);
  if (!op) return;
  // A direct load takes effect at the start of the next frame, ahead of background loads.
  op->sync_ = true;
  // LoadSceneAsync has just appended op, so the last element is this one. It moves to the front
  // because ProcessSceneOps works on the front only, where a load held at 0.9 would block it.
  sceneOps_.pop_back();
  sceneOps_.insert(sceneOps_.begin(), op);
}

void World::LoadScene(int buildIndex, LoadSceneMode mode) {
  std::string name = SceneNameAt(buildIndex);
  if (name.empty()) {
    Console::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return;
  }
  LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(const std::string& name) {
  Scene* s = GetSceneByName(name);
  if (!s) {
    Console::Error("Scene '" + name + "' is not loaded and cannot be unloaded");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Unload;
  op->sceneName_ = name;
  // The handle identifies this very scene. If it is already gone when the operation runs, nothing
  // matches and the operation still completes.
  op->unloadHandle_ = s->handle_;
  sceneOps_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(int buildIndex) {
  Scene* s = GetSceneByBuildIndex(buildIndex);
  if (!s) {
    Console::Error("Scene with build index " + std::to_string(buildIndex) + " is not loaded");
    return nullptr;
  }
  return UnloadSceneAsync(s->name_);
}

Scene* World::GetSceneByName(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

Scene* World::GetSceneByBuildIndex(int index) const {
  for (auto& s : scenes_)
    if (s->buildIndex_ == index) return s.get();
  return nullptr;
}

// s is compared with the owned scenes before it is read, so null, the kept scene or a pointer to
// an unloaded scene gives false. Choosing the scene that is already active succeeds without an
// event.
bool World::SetActiveScene(Scene* s) {
  for (auto& own : scenes_)
    if (own.get() == s && s->loaded_) {
      if (activeScene_ != s) {
        activeScene_ = s;
        activeSceneChanged.Invoke(*s);
      }
      return true;
    }
  return false;
}

// Works through the queue from the front: unloads run back to back in one call, while a load
// either stops the call until the next frame or activates and ends it.
void World::ProcessSceneOps() {
  while (!sceneOps_.empty()) {
    auto op = sceneOps_.front();
    if (op->kind_ == AsyncOperation::Kind::Unload) {
      // Removed before the work is done, so requests queued by callbacks do not disturb it; the
      // local shared_ptr keeps the operation alive.
      sceneOps_.erase(sceneOps_.begin());
      for (auto& s : scenes_)
        if (s->handle_ == op->unloadHandle_) {
          // Leaving the loop right after this is required, because UnloadScene erases from the
          // vector being walked.
          UnloadScene(s.get());
          break;
        }
      op->progress_ = 1;
      op->done_ = true;
      op->completed.Invoke(*op);
      continue;
    }
    if (op->sync_) {
      op->progress_ = 0.9f;
    } else {
      ++op->framesLoading_;
      int frames = std::max(1, options_.sceneLoadFrames);
      // With sceneLoadFrames at 3 the progress goes 0.3, 0.6, 0.9. The last value is assigned as
      // the constant itself, so the comparison below does not depend on rounding.
      op->progress_ = op->framesLoading_ >= frames ? 0.9f : 0.9f * static_cast<float>(op->framesLoading_) / frames;
    }
    if (op->progress_ < 0.9f || !op->allowSceneActivation) break;  // later operations wait behind it
    sceneOps_.erase(sceneOps_.begin());
    ActivateLoadedScene(*op);
    break;  // one scene activates per frame
  }
}

void World::UnloadScene(Scene* s) {
  // A copy, since destroying a root takes it out of the scene's own list.
  auto roots = s->roots_;
  for (auto* g : roots)
    if (!g->destroyed()) DestroyObjectNow(g);
  s->loaded_ = false;
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
    if (it->get() == s) {
      // The Scene object is moved, not deleted, so s and pointers held elsewhere stay valid here
      // and report isLoaded() as false.
      unloadedScenes_.push_back(std::move(*it));
      scenes_.erase(it);
      break;
    }
  if (activeScene_ == s) {
    activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    if (activeScene_) activeSceneChanged.Invoke(*activeScene_);
  }
}

void World::ActivateLoadedScene(AsyncOperation& op) {
  // A copy, so a builder that registers its own scene again does not replace the function that is
  // running.
  auto reg = sceneRegistry_.at(op.sceneName_);
  // With activeScene_ cleared first, UnloadScene does not choose and announce a substitute for a
  // scene that is about to go as well.
  if (op.mode_ == LoadSceneMode::Single) {
    // Everything not kept across loads goes, scene by scene.
    activeScene_ = nullptr;
    while (!scenes_.empty()) UnloadScene(scenes_.front().get());
  }
  Scene* s = NewScene(op.sceneName_, reg.buildIndex);
  if (op.mode_ == LoadSceneMode::Single || !activeScene_) {
    activeScene_ = s;
  }
  // RunBuilder is used instead of Build so that loaded_ can be set before Awake runs. A failing
  // builder leaves the scene loaded with what it had made.
  RunBuilder(s, "The builder of scene '" + op.sceneName_ + "'", [&] { reg.builder(*this, *s); });
  s->loaded_ = true;
  AwakenBuilt();
  op.progress_ = 1;
  op.done_ = true;
  // An Awake may have made another scene active; this one is announced only if it still is.
  if (activeScene_ == s) activeSceneChanged.Invoke(*s);
  op.completed.Invoke(op);
  sceneLoaded.Invoke(*s, op.mode_);
}

}  // namespace engine
