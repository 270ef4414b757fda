#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/console.h"

namespace engine {

namespace {
World* g_current = nullptr;

std::vector<std::pair<const void*, std::function<void()>>>& TeardownHooks() {
  static std::vector<std::pair<const void*, std::function<void()>>> hooks;
  return hooks;
}

// Objects of a subtree in hierarchy order (root first).
std::vector<Ref<GameObject>> Subtree(GameObject* root, bool onlyActive) {
  std::vector<Ref<GameObject>> out;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    out.emplace_back(g);
    auto& kids = g->transform()->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      GameObject* k = (*it)->gameObject();
      if (k->destroyed() || (onlyActive && !k->activeSelf())) continue;
      stack.push_back(k);
    }
  }
  return out;
}

std::vector<Ref<Component>> ComponentsOf(GameObject* g) {
  std::vector<Ref<Component>> out;
  for (auto& c : g->components())
    if (!c->destroyed()) out.emplace_back(c.get());
  return out;
}
}  // namespace

World::World(WorldOptions options) : options_(std::move(options)), random_(options_.seed) {
  previous_ = g_current;
  g_current = this;
  activeScene_ = NewScene("Untitled", -1);
  activeScene_->loaded_ = true;
}

World::~World() {
  DestroyEverything();
  scheduler_.Clear();
  sceneOps_.clear();
  FreeGraveyard();
  // Extensions go in reverse order of creation (later ones may use earlier ones).
  for (auto it = extensionOrder_.rbegin(); it != extensionOrder_.rend(); ++it) {
    for (auto e = extensions_.begin(); e != extensions_.end(); ++e)
      if (e->second.get() == *it) {
        extensions_.erase(e);
        break;
      }
  }
  extensionOrder_.clear();
  for (auto& [key, hook] : TeardownHooks()) hook();
  if (g_current == this) g_current = previous_;
}

World& World::Current() {
  if (!g_current) {
    Console::Error("No world exists; game code ran outside of one");
    std::terminate();
  }
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

void World::AddTeardownHook(const void* key, std::function<void()> hook) {
  auto& hooks = TeardownHooks();
  for (auto& [k, h] : hooks)
    if (k == key) return;
  hooks.emplace_back(key, std::move(hook));
}

// ---------------------------------------------------------------- frames

void World::Step(float dt) {
  if (quitting_ || inFrame_) return;
  if (dt < 0) dt = 0;
  inFrame_ = true;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
  ++clock_.frame;
  clock_.time += time_.deltaTime;
  clock_.unscaledTime += dt;

  queue_.Drain();
  RunPhase(FramePhase::FrameStart);
  ProcessSceneOps();
  RunPendingStarts();
  RunUpdates(false);
  scheduler_.ResumeFrameWaits();
  RunUpdates(true);
  RunPhase(FramePhase::Tweens);
  scheduler_.ResumeEndOfFrame();
  ProcessDestroyQueue();
  RunPhase(FramePhase::FrameEnd);

  // Compact the update list once, after every walk of it is over.
  std::vector<Component*> live;
  live.reserve(updateList_.size());
  for (Component* c : updateList_)
    if (c) {
      c->updateIndex_ = live.size();
      live.push_back(c);
    }
  updateList_.swap(live);
  FreeGraveyard();
  inFrame_ = false;
}

void World::RunFor(float seconds, float dt) {
  if (dt <= 0) return;
  auto frames = static_cast<long>(seconds / dt + 0.5f);
  for (long i = 0; i < frames && !quitting_; ++i) Step(dt);
}

bool World::RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt) {
  if (dt <= 0) return pred();
  double elapsed = 0;
  while (!pred()) {
    if (elapsed >= maxSeconds - 1e-6 || quitting_) return pred();
    Step(dt);
    elapsed += dt;
  }
  return true;
}

void World::RunPhase(FramePhase p) {
  auto order = extensionOrder_;
  for (auto* e : order) e->OnPhase(p);
}

void World::SafeCall(Component* c, const char* step, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& ex) {
    Console::Error(std::string(step) + " of '" + c->name() + "' threw: " + ex.what());
  } catch (...) {
    Console::Error(std::string(step) + " of '" + c->name() + "' threw an unknown exception");
  }
}

void World::RunPendingStarts() {
  std::vector<Ref<Component>> current;
  current.swap(pendingStart_);
  std::vector<Ref<Component>> keep;
  for (auto& r : current) {
    Component* c = r.get();
    if (!c || c->started_) continue;
    if (c->enabled_ && c->gameObject_->activeInHierarchy()) {
      c->started_ = true;
      SafeCall(c, "Start", [c] { c->Start(); });
    } else {
      keep.push_back(r);  // starts once it is enabled and active
    }
  }
  // Components added while starting wait for the next frame.
  keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
  pendingStart_.swap(keep);
}

void World::RunUpdates(bool late) {
  std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (!c || !(late ? c->runsLateUpdate_ : c->runsUpdate_)) continue;
    if (!c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
    if (late)
      SafeCall(c, "LateUpdate", [c] { c->LateUpdate(); });
    else
      SafeCall(c, "Update", [c] { c->Update(); });
  }
}

// ---------------------------------------------------------------- lifecycle

GameObject* World::Create(std::string name, std::unique_ptr<Transform> t, Transform* parent) {
  std::unique_ptr<GameObject> go(new GameObject(*this, std::move(name)));
  GameObject* g = go.get();
  t->gameObject_ = g;
  t->awoken_ = t->started_ = true;  // transforms take no part in the lifecycle
  g->transform_ = t.get();
  g->components_.push_back(std::move(t));
  objects_.emplace(g->instanceId(), std::move(go));
  if (parent && !parent->destroyed()) {
    g->transform_->parent_ = parent;
    parent->children_.push_back(g->transform_);
  } else {
    AttachRoot(g, TargetScene());
  }
  g->transform_->OnHierarchyChanged();
  return g;
}

void World::OnComponentAttached(Component* c) {
  c->updateIndex_ = updateList_.size();
  updateList_.push_back(c);
  if (building()) {
    deferredAwake_.emplace_back(c);
    return;
  }
  if (c->gameObject_->activeInHierarchy()) Awaken(c);
}

void World::Awaken(Component* c) {
  if (c->awoken_ || c->destroyed()) return;
  c->awoken_ = true;
  pendingStart_.emplace_back(c);
  Ref<Component> r(c);
  SafeCall(c, "Awake", [c] { c->Awake(); });
  if (!r) return;
  if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void World::ActivateTree(GameObject* root) {
  for (auto& gr : Subtree(root, true)) {
    GameObject* g = gr.get();
    if (!g || !g->activeInHierarchy()) continue;
    for (auto& cr : ComponentsOf(g)) {
      Component* c = cr.get();
      if (!c || !g->activeInHierarchy()) continue;
      if (!c->awoken_) {
        Awaken(c);
      } else if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
      }
    }
  }
}

void World::DeactivateTree(GameObject* root) {
  for (auto& gr : Subtree(root, true)) {
    GameObject* g = gr.get();
    if (!g) continue;
    for (auto& cr : ComponentsOf(g)) {
      Component* c = cr.get();
      if (!c) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
      }
      if (cr) scheduler_.StopAll(c);
    }
  }
}

void World::OnActiveChanged(GameObject* go, bool wasActive) {
  if (building()) return;
  bool now = go->activeInHierarchy();
  if (wasActive && !now) DeactivateTree(go);
  if (!wasActive && now) ActivateTree(go);
}

void World::OnParentChanged(GameObject* go, bool wasActive) { OnActiveChanged(go, wasActive); }

void World::OnEnabledChanged(Component* c) {
  c->gameObject_->transform_->OnHierarchyChanged();
  if (building() || !c->awoken_ || !c->gameObject_->activeInHierarchy()) return;
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
  } else if (!c->enabled_ && c->enabledCalled_) {
    c->enabledCalled_ = false;
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
  }
}

void World::Build(const std::function<void()>& build) {
  ++buildDepth_;
  try {
    build();
  } catch (...) {
    EndBuild();
    throw;
  }
  EndBuild();
}

void World::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Awake/OnEnable of everything the builder made, in creation order, now that the tree is whole.
  for (std::size_t i = 0; i < deferredAwake_.size(); ++i) {
    Component* c = deferredAwake_[i].get();
    if (c && !c->awoken_ && c->gameObject_->activeInHierarchy()) Awaken(c);
  }
  deferredAwake_.clear();
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* o, float delaySeconds) {
  if (!o || o->destroyed()) return;
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    if (g->destroyPending_ && delaySeconds <= 0) return;
    if (delaySeconds <= 0) g->destroyPending_ = true;
  }
  destroyQueue_.push_back({o->lifeToken(), o, clock_.time + std::max(0.f, delaySeconds)});
}

void World::DestroyImmediate(Object* o) {
  if (!o || o->destroyed()) return;
  if (auto* g = dynamic_cast<GameObject*>(o))
    DestroyObjectNow(g);
  else if (auto* c = dynamic_cast<Component*>(o))
    DestroyComponentNow(c);
}

void World::ProcessDestroyQueue() {
  bool any = true;
  while (any) {
    any = false;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : destroyQueue_) {
      if (!p.token->alive()) continue;
      (p.at <= clock_.time + 1e-9 ? due : later).push_back(p);
    }
    destroyQueue_.swap(later);
    for (auto& p : due) {
      if (!p.token->alive()) continue;
      any = true;
      DestroyImmediate(p.object);
    }
  }
}

void World::DestroyObjectNow(GameObject* go) {
  if (go->destroyed()) return;
  go->destroyPending_ = true;
  if (go->activeInHierarchy()) {
    for (auto& gr : Subtree(go, true)) {
      GameObject* g = gr.get();
      if (!g) continue;
      for (auto& cr : ComponentsOf(g)) {
        Component* c = cr.get();
        if (c && c->enabledCalled_) {
          c->enabledCalled_ = false;
          SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
        }
      }
    }
  }
  for (auto& gr : Subtree(go, false)) {
    GameObject* g = gr.get();
    if (!g) continue;
    for (auto& cr : ComponentsOf(g)) {
      Component* c = cr.get();
      if (!c) continue;
      scheduler_.StopAll(c);
      if (c->awoken_ && !c->destroyCalled_ && !dynamic_cast<Transform*>(c)) {
        c->destroyCalled_ = true;
        SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
      }
    }
  }
  if (go->destroyed()) return;
  go->transform_->OnHierarchyChanged();
  // Detach, then revoke every handle of the subtree (as it stands now) and free it after the frame.
  if (Transform* p = go->transform_->parent_) {
    auto& kids = p->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), go->transform_), kids.end());
    go->transform_->parent_ = nullptr;
  } else {
    DetachRoot(go);
  }
  for (auto& gr : Subtree(go, false)) {
    GameObject* g = gr.get();
    if (!g) continue;
    for (auto& c : g->components_) {
      scheduler_.StopAll(c.get());
      if (c->updateIndex_ < updateList_.size() && updateList_[c->updateIndex_] == c.get())
        updateList_[c->updateIndex_] = nullptr;
      c->Revoke();
    }
    g->Revoke();
    auto it = objects_.find(g->instanceId());
    if (it != objects_.end()) {
      graveyard_.push_back(std::move(it->second));
      objects_.erase(it);
    }
  }
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroyed()) return;
  if (dynamic_cast<Transform*>(c)) {
    Console::Error("Can't destroy the Transform of '" + c->name() + "'; destroy the object instead");
    return;
  }
  Ref<Component> r(c);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
  }
  scheduler_.StopAll(c);
  if (r && c->awoken_ && !c->destroyCalled_) {
    c->destroyCalled_ = true;
    SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  if (!r) return;
  scheduler_.StopAll(c);
  if (c->updateIndex_ < updateList_.size() && updateList_[c->updateIndex_] == c) updateList_[c->updateIndex_] = nullptr;
  c->Revoke();
  auto& list = c->gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      graveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  c->gameObject_->transform_->OnHierarchyChanged();
}

void World::FreeGraveyard() {
  // Freeing may run destructors that destroy more; loop until quiet.
  while (!graveyard_.empty()) {
    auto batch = std::move(graveyard_);
    graveyard_.clear();
    batch.clear();
  }
}

void World::DestroyEverything() {
  for (int round = 0; round < 8 && !objects_.empty(); ++round) {
    std::vector<Ref<GameObject>> roots;
    auto collect = [&](Scene* s) {
      if (s)
        for (auto* g : s->roots_) roots.emplace_back(g);
    };
    for (auto& s : scenes_) collect(s.get());
    collect(keptScene_.get());
    for (auto& r : roots)
      if (r) DestroyObjectNow(r.get());
  }
  destroyQueue_.clear();
  pendingStart_.clear();
  deferredAwake_.clear();
}

// ---------------------------------------------------------------- finding

void World::VisitObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
  std::vector<Scene*> order;
  for (auto& s : scenes_) order.push_back(s.get());
  if (keptScene_) order.push_back(keptScene_.get());
  for (Scene* s : order) {
    auto roots = s->roots_;
    for (GameObject* root : roots) {
      if (root->destroyed() || (!includeInactive && !root->activeSelf())) continue;
      for (auto& gr : Subtree(root, !includeInactive))
        if (GameObject* g = gr.get())
          if (!visit(g)) return;
    }
  }
}

void World::VisitComponents(bool includeInactive, const std::function<bool(Component*)>& visit) {
  VisitObjects(includeInactive, [&](GameObject* g) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (!c->destroyed() && !visit(c)) return false;
    }
    return true;
  });
}

GameObject* World::Find(std::string_view nameOrPath) {
  auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = nameOrPath.substr(0, slash);
    GameObject* found = nullptr;
    VisitObjects(false, [&](GameObject* g) {
      if (g->parentObject() || g->name() != rootName) return true;
      Transform* t = g->transform()->Find(nameOrPath.substr(slash + 1));
      if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
      return found == nullptr;
    });
    return found;
  }
  GameObject* found = nullptr;
  VisitObjects(false, [&](GameObject* g) {
    if (g->name() == nameOrPath) found = g;
    return found == nullptr;
  });
  return found;
}

// ---------------------------------------------------------------- templates

void World::RegisterTemplate(const std::string& name, TemplateBuilder builder) { templates_[name] = std::move(builder); }

GameObject* World::Instantiate(const std::string& name, Transform* parent) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    Console::Error("The template \"" + name + "\" does not exist");
    return nullptr;
  }
  GameObject* root = nullptr;
  auto builder = it->second;  // copy: a builder may register templates
  Build([&] {
    root = builder(*this);
    if (root && parent) root->transform()->SetParent(parent, false);
  });
  return root && !root->destroyed() ? root : nullptr;
}

GameObject* World::Instantiate(const std::string& name, Vector3 position, Quaternion rotation, Transform* parent) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    Console::Error("The template \"" + name + "\" does not exist");
    return nullptr;
  }
  GameObject* root = nullptr;
  auto builder = it->second;
  Build([&] {
    root = builder(*this);
    if (!root) return;
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
  });
  return root && !root->destroyed() ? root : nullptr;
}

// ---------------------------------------------------------------- scenes

Scene* World::NewScene(const std::string& name, int buildIndex) {
  auto s = std::make_unique<Scene>();
  s->name_ = name;
  s->buildIndex_ = buildIndex;
  s->handle_ = ++nextSceneHandle_;
  Scene* p = s.get();
  scenes_.push_back(std::move(s));
  return p;
}

Scene* World::TargetScene() {
  if (buildingScene_) return buildingScene_;
  if (!activeScene_) {
    activeScene_ = NewScene("Untitled", -1);
    activeScene_->loaded_ = true;
  }
  return activeScene_;
}

Scene* World::SceneOf(const GameObject* go) const {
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
  index = std::clamp(index, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + index, go);
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->destroyed()) return;
  if (go->parentObject()) {
    Console::Warning("DontDestroyOnLoad only works for root objects ('" + go->name() + "')");
    return;
  }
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

void World::ProcessSceneOps() {
  while (!sceneOps_.empty()) {
    auto op = sceneOps_.front();
    if (op->kind_ == AsyncOperation::Kind::Unload) {
      sceneOps_.erase(sceneOps_.begin());
      for (auto& s : scenes_)
        if (s->handle_ == op->unloadHandle_) {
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
      op->progress_ = op->framesLoading_ >= frames ? 0.9f : 0.9f * static_cast<float>(op->framesLoading_) / frames;
    }
    if (op->progress_ < 0.9f || !op->allowSceneActivation) break;  // later operations wait behind it
    sceneOps_.erase(sceneOps_.begin());
    ActivateLoadedScene(*op);
    break;  // one scene activates per frame
  }
}

void World::UnloadScene(Scene* s) {
  auto roots = s->roots_;
  for (auto* g : roots)
    if (!g->destroyed()) DestroyObjectNow(g);
  s->loaded_ = false;
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
    if (it->get() == s) {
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
  auto reg = sceneRegistry_.at(op.sceneName_);
  if (op.mode_ == LoadSceneMode::Single) {
    // Everything not kept across loads goes, scene by scene.
    activeScene_ = nullptr;
    while (!scenes_.empty()) UnloadScene(scenes_.front().get());
  }
  Scene* s = NewScene(op.sceneName_, reg.buildIndex);
  if (op.mode_ == LoadSceneMode::Single || !activeScene_) {
    activeScene_ = s;
  }
  ++buildDepth_;
  Scene* prev = buildingScene_;
  buildingScene_ = s;
  try {
    reg.builder(*this, *s);
  } catch (const std::exception& ex) {
    Console::Error("Building scene '" + op.sceneName_ + "' failed: " + ex.what());
  }
  buildingScene_ = prev;
  s->loaded_ = true;
  EndBuild();
  op.progress_ = 1;
  op.done_ = true;
  if (activeScene_ == s) activeSceneChanged.Invoke(*s);
  op.completed.Invoke(op);
  sceneLoaded.Invoke(*s, op.mode_);
}

// ---------------------------------------------------------------- application

void World::Quit() {
  if (quitting_) return;
  quitting_ = true;
  std::vector<Ref<Component>> all;
  for (Component* c : updateList_)
    if (c && c->awoken_) all.emplace_back(c);
  for (auto& r : all)
    if (Component* c = r.get()) SafeCall(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  auto order = extensionOrder_;
  for (auto* e : order) e->OnApplicationQuit();
  DestroyEverything();
  scheduler_.Clear();
  FreeGraveyard();
}

void World::SetApplicationPaused(bool paused) {
  std::vector<Ref<Component>> all;
  for (Component* c : updateList_)
    if (c && c->awoken_) all.emplace_back(c);
  for (auto& r : all)
    if (Component* c = r.get()) SafeCall(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
  auto order = extensionOrder_;
  for (auto* e : order) e->OnApplicationPause(paused);
}

}  // namespace engine
