/*
 * Runs the frame loop and carries objects and components from creation through waking, updating
 * and destruction. Step advances the clock, then takes each stage in a fixed order, with
 * destruction and freeing near the end. Attached components get a slot in updateList_, and once
 * awake they wait in pendingStart_ for Start. Destroying revokes handles at once but parks
 * ownership in graveyard_, so pointers still in use up the call stack keep their memory until
 * FreeGraveyard. Since game code can change the tree during a callback, walks that call it mostly
 * go over snapshots of Refs and test each again before use.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/console.h"
#include "engine/core/logged_call.h"

namespace engine {

namespace {
// In order of creation; a world leaves it when it is destroyed, so none is ever read after.
std::vector<World*>& LiveWorlds() {
  // A function-local static is built on first use, so a world made during static initialization
  // finds it ready.
  static std::vector<World*> worlds;
  return worlds;
}

// Shared by all worlds of the process. Hooks stay listed after they run, so each later world's
// teardown runs them again.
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
    // Pushed last to first, so the first child is popped first. A root with children A and B,
    // where A holds A1, comes out as root, A, A1, B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      GameObject* k = (*it)->gameObject();
      // A skipped child takes its whole branch with it, as its own children are never pushed. The
      // root passed in is not tested; callers check it where that matters.
      if (k->destroyed() || (onlyActive && !k->activeSelf())) continue;
      stack.push_back(k);
    }
  }
  return out;
}

// A snapshot, because callbacks may add or remove components while the caller walks the list. One
// added meanwhile is not in it.
std::vector<Ref<Component>> ComponentsOf(GameObject* g) {
  std::vector<Ref<Component>> out;
  for (auto& c : g->components())
    if (!c->destroyed()) out.emplace_back(c.get());
  return out;
}

// A lifecycle step of a component, as a logged call.
template <class Fn>
void CallStep(Component* c, const char* step, Fn&& fn) {
  LoggedCall([c, step] { return std::string(step) + " of '" + c->name() + "'"; }, std::forward<Fn>(fn));
}

const char* PhaseName(FramePhase p) {
  switch (p) {
    case FramePhase::FrameStart: return "FrameStart";
    case FramePhase::Tweens: return "Tweens";
    default: return "FrameEnd";
  }
}
}  // namespace

// The seed is read from options_, not from the parameter, which has been moved from by then. This
// relies on options_ being declared before random_.
World::World(WorldOptions options) : options_(std::move(options)), random_(options_.seed) {
  LiveWorlds().push_back(this);
  activeScene_ = NewScene("Untitled", -1);
  activeScene_->loaded_ = true;
}

World::~World() {
  // While its objects go, this is the world their code talks to.
  auto& live = LiveWorlds();
  // Moving to the back makes Current() return this world even if a newer one exists. With worlds A
  // and B, destroying A leaves the order B, A until the last line of the destructor.
  std::erase(live, this);
  live.push_back(this);
  // Objects go first, while scheduler and extensions still exist for their OnDestroy and
  // destructors to use.
  DestroyEverything();
  scheduler_.Clear();
  sceneOps_.clear();
  FreeGraveyard();
  // Extensions go in reverse order of creation (later ones may use earlier ones).
  for (auto it = extensionOrder_.rbegin(); it != extensionOrder_.rend(); ++it) {
    // The map is keyed by type, so the entry is found by its pointer. Erasing one at a time keeps
    // earlier extensions available to the destructor of a later one.
    for (auto e = extensions_.begin(); e != extensions_.end(); ++e)
      if (e->second.get() == *it) {
        extensions_.erase(e);
        break;
      }
  }
  extensionOrder_.clear();
  for (auto& [key, hook] : TeardownHooks()) LoggedCall("A teardown hook", hook);
  std::erase(LiveWorlds(), this);
}

World& World::Current() {
  World* w = CurrentOrNull();
  if (!w) {
    Console::Error("No world exists; game code ran outside of one");
    std::terminate();
  }
  return *w;
}

World* World::CurrentOrNull() {
  auto& live = LiveWorlds();
  return live.empty() ? nullptr : live.back();
}

World& CurrentWorld() { return World::Current(); }
MainThreadQueue& MainThreadOf(World& w) { return w.mainThread(); }
World* CurrentWorldOrNull() { return World::CurrentOrNull(); }
void AddTeardownHook(const void* key, std::function<void()> hook) { World::AddTeardownHook(key, std::move(hook)); }

namespace detail {

// Returns the world's single extension of this type, making it on first request. If A's
// constructor asks for B, B is listed first, so teardown frees A before B.
WorldExtension& ExtensionOf(World& w, std::type_index type, ExtensionMaker make) {
  auto it = w.extensions_.find(type);
  if (it != w.extensions_.end()) return *it->second;
  // Made before it is listed: a constructor may ask for the extensions it uses.
  auto ext = make(w);
  WorldExtension* p = ext.get();
  w.extensionOrder_.push_back(p);
  w.extensions_.emplace(type, std::move(ext));
  return *p;
}

WorldExtension* FindExtensionOf(World& w, std::type_index type) {
  auto it = w.extensions_.find(type);
  return it == w.extensions_.end() ? nullptr : it->second.get();
}
}  // namespace detail

// The first hook under a key wins; registering the same key again changes nothing.
void World::AddTeardownHook(const void* key, std::function<void()> hook) {
  auto& hooks = TeardownHooks();
  for (auto& [k, h] : hooks)
    if (k == key) return;
  hooks.emplace_back(key, std::move(hook));
}

// ---------------------------------------------------------------- frames

void World::Step(float dt) {
  // A Step called from inside a frame does nothing. Otherwise it would compact the update list and
  // free the graveyard under the walk that is still running.
  if (quitting_ || inFrame_) return;
  inFrame_ = true;
  ScopeExit frameOver{[this] { inFrame_ = false; }};

  AdvanceClock(dt);
  queue_.Drain();
  RunPhase(FramePhase::FrameStart);
  ProcessSceneOps();
  RunPendingStarts();
  RunUpdates(false);
  scheduler_.ResumeFrameWaits();
  RunUpdates(true);
  RunPhase(FramePhase::Tweens);
  // Runs before the destroy queue, so what these routines destroy without delay still goes this
  // frame.
  scheduler_.ResumeEndOfFrame();
  ProcessDestroyQueue();
  RunPhase(FramePhase::FrameEnd);
  CompactUpdateList();
  // Last, so a component that destroyed itself in its own Update still had its memory when that
  // call returned.
  FreeGraveyard();
}

void World::AdvanceClock(float dt) {
  if (dt < 0) dt = 0;
  time_.unscaledDeltaTime = dt;
  // The cap applies before the scale. With dt 0.5, a maximum of 1/3 and timeScale 2, deltaTime is
  // about 0.667 while unscaledDeltaTime stays 0.5.
  time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
  ++clock_.frame;
  clock_.time += time_.deltaTime;
  clock_.unscaledTime += dt;
}

// Once per frame, after every walk of the list is over.
void World::CompactUpdateList() {
  std::vector<Component*> live;
  live.reserve(updateList_.size());
  for (Component* c : updateList_)
    if (c) {
      // The stored slot must follow the move, since destruction clears a component's slot through
      // it. From [A, null, B], B goes from slot 2 to 1.
      c->updateIndex_ = live.size();
      live.push_back(c);
    }
  updateList_.swap(live);
}

void World::RunFor(float seconds, float dt) {
  if (dt <= 0) return;
  // Rounds to the nearest whole frame: 1 second at dt 0.3 gives 3.33 + 0.5, cut to 3 frames.
  auto frames = static_cast<long>(seconds / dt + 0.5f);
  for (long i = 0; i < frames && !quitting_; ++i) Step(dt);
}

bool World::RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt) {
  // A dt of zero or less would never reach the time limit, so the condition is only tested once.
  if (dt <= 0) return pred();
  double elapsed = 0;
  while (!pred()) {
    // The small allowance absorbs rounding in the summed dt, which could otherwise cost one extra
    // frame. Elapsed time counts the dt passed in, regardless of timeScale.
    if (elapsed >= maxSeconds - 1e-6 || quitting_) return pred();
    Step(dt);
    elapsed += dt;
  }
  return true;
}

void World::RunPhase(FramePhase p) {
  // A copy, because a phase may create an extension and grow the list. The new one joins from the
  // next phase.
  auto order = extensionOrder_;
  for (auto* e : order)
    LoggedCall([p] { return std::string("The ") + PhaseName(p) + " phase of a world extension"; },
               [e, p] { e->OnPhase(p); });
}

void World::RunPendingStarts() {
  std::vector<Ref<Component>> current;
  // Swapped out first, since a Start that adds components appends to pendingStart_ during the
  // walk.
  current.swap(pendingStart_);
  std::vector<Ref<Component>> keep;
  for (auto& r : current) {
    Component* c = r.get();
    if (!c || c->started_) continue;
    if (c->enabled_ && c->gameObject_->activeInHierarchy()) {
      // Set before the call, so a component whose Start throws still counts as started and gets
      // its updates.
      c->started_ = true;
      CallStep(c, "Start", [c] { c->Start(); });
    } else {
      keep.push_back(r);  // starts once it is enabled and active
    }
  }
  // Components added while starting wait for the next frame.
  keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
  pendingStart_.swap(keep);
}

void World::RunUpdates(bool late) {
  // The count is fixed up front, so components added during the walk wait. Indexing is needed
  // because adding may reallocate the list; destroyed entries turn null in place and shift
  // nothing.
  std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (!c || !(late ? c->runsLateUpdate_ : c->runsUpdate_)) continue;
    // Read at each component's turn, so an Update that disables a later component stops that one
    // in the same pass.
    if (!c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
    if (late)
      CallStep(c, "LateUpdate", [c] { c->LateUpdate(); });
    else
      CallStep(c, "Update", [c] { c->Update(); });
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
  // A destroyed parent counts as none, and the object becomes a root of the target scene.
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
  ++componentsAttached_;
  c->updateIndex_ = updateList_.size();
  updateList_.push_back(c);
  // Inside a construction scope waking is put off, so Awake doesn't run on a half-built tree.
  if (building()) {
    deferredAwake_.emplace_back(c);
    return;
  }
  // On an inactive object nothing is called yet; ActivateTree wakes the component later.
  if (c->gameObject_->activeInHierarchy()) Awaken(c);
}

void World::Awaken(Component* c) {
  if (c->awoken_ || c->destroyed()) return;
  c->awoken_ = true;
  // Queued before Awake runs, so if this Awake adds another component, this one's Start still
  // comes first.
  pendingStart_.emplace_back(c);
  Ref<Component> r(c);
  CallStep(c, "Awake", [c] { c->Awake(); });
  // Awake may have destroyed the component.
  if (!r) return;
  // Checked after Awake, which may have disabled the component or its object. enabledCalled_
  // prevents a second OnEnable if a change during Awake already led to one.
  if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    CallStep(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void World::ActivateTree(GameObject* root) {
  for (auto& gr : Subtree(root, true)) {
    GameObject* g = gr.get();
    // A callback earlier in the walk may have deactivated or destroyed this part of the tree.
    if (!g || !g->activeInHierarchy()) continue;
    for (auto& cr : ComponentsOf(g)) {
      Component* c = cr.get();
      if (!c || !g->activeInHierarchy()) continue;
      // Awaken covers both Awake and OnEnable on the first activation; later ones need OnEnable
      // alone.
      if (!c->awoken_) {
        Awaken(c);
      } else if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        CallStep(c, "OnEnable", [c] { c->OnEnable(); });
      }
    }
  }
}

void World::DeactivateTree(GameObject* root) {
  // Branches that were already inactive on their own are skipped. The root is inactive by now but
  // is included, as Subtree does not test it.
  for (auto& gr : Subtree(root, true)) {
    GameObject* g = gr.get();
    if (!g) continue;
    for (auto& cr : ComponentsOf(g)) {
      Component* c = cr.get();
      if (!c) continue;
      // Keeps the calls paired: OnDisable goes only to components whose OnEnable was called.
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        CallStep(c, "OnDisable", [c] { c->OnDisable(); });
      }
      // Tested again because OnDisable may have destroyed the component. ActivateTree does not
      // restart stopped routines.
      if (cr) scheduler_.StopAll(c);
    }
  }
}

// wasActive is the state before the change. Activating a child of an inactive parent goes from
// false to false, so nothing is called.
void World::OnActiveChanged(GameObject* go, bool wasActive) {
  if (building()) return;
  bool now = go->activeInHierarchy();
  if (wasActive && !now) DeactivateTree(go);
  if (!wasActive && now) ActivateTree(go);
}

void World::OnParentChanged(GameObject* go, bool wasActive) { OnActiveChanged(go, wasActive); }

void World::OnEnabledChanged(Component* c) {
  c->gameObject_->transform_->OnHierarchyChanged();
  // A component not yet awake needs nothing here, because Awaken reads enabled_ itself.
  if (building() || !c->awoken_ || !c->gameObject_->activeInHierarchy()) return;
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    CallStep(c, "OnEnable", [c] { c->OnEnable(); });
  } else if (!c->enabled_ && c->enabledCalled_) {
    c->enabledCalled_ = false;
    CallStep(c, "OnDisable", [c] { c->OnDisable(); });
  }
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* o, float delaySeconds) {
  if (!o || o->destroyed()) return;
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    // A repeated request without delay adds no second entry.
    if (g->destroyPending_ && delaySeconds <= 0) return;
    if (delaySeconds <= 0) g->destroyPending_ = true;
  }
  // The due time is on the scaled clock: a 2 second delay at time 10 is due at 12, and it stands
  // still while timeScale is 0. The token tells later whether the raw pointer may still be used.
  destroyQueue_.push_back({o->lifeToken(), o, clock_.time + std::max(0.f, delaySeconds)});
}

void World::DestroyImmediate(Object* o) {
  if (!o || o->destroyed()) return;
  if (auto* g = dynamic_cast<GameObject*>(o))
    DestroyObjectNow(g);
  else if (auto* c = dynamic_cast<Component*>(o))
    DestroyComponentNow(c);
}

// Repeats until nothing is due, so objects that an OnDestroy queues without delay go in the same
// frame.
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
    // Swapped before any callback runs, so new requests land in the real queue and not in a list
    // being walked.
    destroyQueue_.swap(later);
    for (auto& p : due) {
      // An earlier entry may have taken this one along, such as a parent and its child both due.
      if (!p.token->alive()) continue;
      any = true;
      DestroyImmediate(p.object);
    }
  }
}

// Works in three passes: OnDisable on the active part, OnDestroy on the whole subtree, then
// detaching and revoking. Callbacks of the first two can thus still reach the rest of the subtree.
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
          CallStep(c, "OnDisable", [c] { c->OnDisable(); });
        }
      }
    }
  }
  // Includes inactive objects, since they may have been awake earlier. Components that never woke
  // get no OnDestroy.
  for (auto& gr : Subtree(go, false)) {
    GameObject* g = gr.get();
    if (!g) continue;
    for (auto& cr : ComponentsOf(g)) {
      Component* c = cr.get();
      if (!c) continue;
      scheduler_.StopAll(c);
      if (c->awoken_ && !c->destroyCalled_ && !dynamic_cast<Transform*>(c)) {
        // Set before the call, so a nested destruction of the same object can't call OnDestroy
        // twice.
        c->destroyCalled_ = true;
        CallStep(c, "OnDestroy", [c] { c->OnDestroy(); });
      }
    }
  }
  // A callback may have destroyed this object itself, in which case the nested call did the rest.
  if (go->destroyed()) return;
  // Called while the parent link still stands, so an override can still reach the parent.
  go->transform_->OnHierarchyChanged();
  // Detach, then revoke every handle of the subtree (as it stands now) and free it after the frame.
  if (Transform* p = go->transform_->parent_) {
    auto& kids = p->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), go->transform_), kids.end());
    go->transform_->parent_ = nullptr;
  } else {
    DetachRoot(go);
  }
  // Walked afresh, so children added by the callbacks above are revoked too.
  for (auto& gr : Subtree(go, false)) {
    GameObject* g = gr.get();
    if (!g) continue;
    for (auto& c : g->components_) {
      // Stopped once more, as OnDestroy may have started new routines.
      scheduler_.StopAll(c.get());
      // Transforms never get a slot in this list, so the slot must be seen to hold this very
      // component before it is cleared.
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
    CallStep(c, "OnDisable", [c] { c->OnDisable(); });
  }
  scheduler_.StopAll(c);
  // OnDisable may already have destroyed the component, so the handle is tested before each
  // further step.
  if (r && c->awoken_ && !c->destroyCalled_) {
    c->destroyCalled_ = true;
    CallStep(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  if (!r) return;
  scheduler_.StopAll(c);
  if (c->updateIndex_ < updateList_.size() && updateList_[c->updateIndex_] == c) updateList_[c->updateIndex_] = nullptr;
  c->Revoke();
  auto& list = c->gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      // Moved, not deleted, because the component may be destroying itself from one of its own
      // methods.
      graveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  c->gameObject_->transform_->OnHierarchyChanged();
}

void World::FreeGraveyard() {
  // Freeing may run destructors that destroy more; loop until quiet.
  while (!graveyard_.empty()) {
    // Taken out first, so destructors that destroy more add to graveyard_ and not to the vector
    // being cleared.
    auto batch = std::move(graveyard_);
    graveyard_.clear();
    batch.clear();
  }
}

void World::DestroyEverything() {
  // Objects created by OnDestroy callbacks are picked up in the next round. The cap of 8 ends the
  // loop even if each round creates more.
  for (int round = 0; round < 8 && !objects_.empty(); ++round) {
    // Collected before destroying, since DestroyObjectNow removes roots from the scenes' lists.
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
    // A copy, as the visitor may add, move or destroy roots.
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
    // Indexed with the size read anew each time, since the visitor may add components; those are
    // visited as well.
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
      // For "Canvas/Home/Title" only roots named "Canvas" are tried, and each searches for
      // "Home/Title". If one lacks the path, the walk goes on to the next root of that name.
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

// ---------------------------------------------------------------- application

void World::Quit() {
  if (quitting_) return;
  // Set before the handlers run, so a Quit from one of them returns at once and no further frame
  // starts.
  quitting_ = true;
  std::vector<Ref<Component>> all;
  // Disabled and inactive components are told too, as long as they have been awake.
  for (Component* c : updateList_)
    if (c && c->awoken_) all.emplace_back(c);
  for (auto& r : all)
    if (Component* c = r.get()) CallStep(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  auto order = extensionOrder_;
  for (auto* e : order) e->OnApplicationQuit();
  DestroyEverything();
  scheduler_.Clear();
  FreeGraveyard();
}

// Passes on every call, even when the value is the same as last time.
void World::SetApplicationPaused(bool paused) {
  std::vector<Ref<Component>> all;
  for (Component* c : updateList_)
    if (c && c->awoken_) all.emplace_back(c);
  for (auto& r : all)
    if (Component* c = r.get()) CallStep(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
  auto order = extensionOrder_;
  for (auto* e : order) e->OnApplicationPause(paused);
}

}  // namespace engine
