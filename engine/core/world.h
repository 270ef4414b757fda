#pragma once
// World: owns scenes, objects, the frame clock, routines, the main-thread queue and the
// random source, and runs the frame loop. Tests make one per test; the app makes one.
//
// Frame order: main-thread queue, scene operations, pending Starts, Updates, routines resumed
// on frames, LateUpdates, tweens, end-of-frame routines, deferred destruction.
// Every call into game code is a LoggedCall (engine/core/logged_call.h): what it throws is
// logged and the frame goes on. Scenes and templates live in scenes.cpp.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/world_extension.h"
#include "engine/core/world_options.h"

namespace engine {

namespace detail {
// engine::NewGameObject<TT> (engine.h) makes its objects through this.
GameObject* NewGameObjectWith(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
}  // namespace detail

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.f / 3.f;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code talks to: the most recently created live world (the one being torn
  // down while its objects go). Never a destroyed one.
  static World& Current();
  static World* CurrentOrNull();
  // Process-wide statics of the game register a reset here; it runs when a world is torn down.
  static void AddTeardownHook(const void* key, std::function<void()> hook);

  const WorldOptions& options() const { return options_; }

  // ---- frames
  void Step(float dt);
  void RunFor(float seconds, float dt = 1.f / 60.f);
  // Steps until pred() is true (checked before each frame) or maxSeconds have run; returns pred().
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt = 1.f / 60.f);

  // ---- time
  float deltaTime() const { return time_.deltaTime; }
  float unscaledDeltaTime() const { return time_.unscaledDeltaTime; }
  float time() const { return static_cast<float>(clock_.time); }
  float unscaledTime() const { return static_cast<float>(clock_.unscaledTime); }
  double timeExact() const { return clock_.time; }
  std::uint64_t frameCount() const { return clock_.frame; }
  float timeScale() const { return time_.timeScale; }
  void SetTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  float maximumDeltaTime() const { return time_.maximumDeltaTime; }
  void SetMaximumDeltaTime(float m) { time_.maximumDeltaTime = m; }

  // ---- objects
  template <class TT = Transform>
  GameObject* CreateObject(std::string name, Transform* parent = nullptr) {
    return Create(std::move(name), std::make_unique<TT>(), parent);
  }
  void Destroy(Object* o, float delaySeconds = 0);
  void DestroyImmediate(Object* o);
  void DontDestroyOnLoad(GameObject* go);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    VisitComponents(includeInactive, [&](Component* c) {
      found = dynamic_cast<T*>(c);
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    VisitComponents(includeInactive, [&](Component* c) {
      if (auto* p = dynamic_cast<T*>(c)) out.push_back(p);
      return true;
    });
    return out;
  }
  // An active object by name, or by path from a root ("Canvas/Home").
  GameObject* Find(std::string_view nameOrPath);
  // Every live component in hierarchy order (loaded scenes, then objects kept across loads).
  void VisitComponents(bool includeInactive, const std::function<bool(Component*)>& visit);
  void VisitObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit);
  std::size_t objectCount() const { return objects_.size(); }
  // Components attached so far (a list of some kind found once stays whole until this changes).
  std::uint64_t componentsAttached() const { return componentsAttached_; }

  // ---- templates
  void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
  // Every registered template's name, in order.
  std::vector<std::string> TemplateNames() const {
    std::vector<std::string> names;
    for (const auto& entry : templates_) names.push_back(entry.first);
    return names;
  }
  // Runs the template's builder; Awake/OnEnable of the new tree run once it is complete and
  // placed under `parent`. nullptr (logged) when no such template exists.
  GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
  GameObject* Instantiate(const std::string& name, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  // Runs `build` as a construction scope: lifecycle calls of what it creates wait until it
  // returns. False (logged) when it threw; what it made until then stays.
  bool Build(const std::function<void()>& build, std::string_view what = "A builder");

  // ---- scenes
  void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
  std::string SceneNameAt(int buildIndex) const;
  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
  Scene* GetActiveScene() const { return activeScene_; }
  bool SetActiveScene(Scene* s);
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetSceneByBuildIndex(int index) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int i) const { return scenes_.at(static_cast<std::size_t>(i)).get(); }
  // Raised after a loaded scene's objects have run Awake/OnEnable.
  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> activeSceneChanged;

  // ---- routines, queue, random
  Scheduler& scheduler() { return scheduler_; }
  MainThreadQueue& mainThread() { return queue_; }
  void Post(std::function<void()> fn) { queue_.Post(std::move(fn)); }
  Random& random() { return random_; }

  // ---- application
  // Calls OnApplicationQuit on every component, then destroys everything.
  void Quit();
  bool quitRequested() const { return quitting_; }
  void SetApplicationPaused(bool paused);

  template <class T>
  T& Extension() {
    return ExtensionOf<T>(*this);
  }
  template <class T>
  T* FindExtension() {
    return static_cast<T*>(detail::FindExtensionOf(*this, std::type_index(typeid(T))));
  }

 private:
  // Called by GameObject, Transform and Component only.
  friend class GameObject;
  friend class Transform;
  friend class Component;
  friend WorldExtension& detail::ExtensionOf(World&, std::type_index, detail::ExtensionMaker);
  friend WorldExtension* detail::FindExtensionOf(World&, std::type_index);
  friend GameObject* detail::NewGameObjectWith(std::string, std::unique_ptr<Transform>, Transform*);
  void OnComponentAttached(Component* c);
  void OnActiveChanged(GameObject* go, bool wasActiveInHierarchy);
  void OnEnabledChanged(Component* c);
  void OnParentChanged(GameObject* go, bool wasActiveInHierarchy);
  void DetachRoot(GameObject* go);
  void AttachRoot(GameObject* go, Scene* s);
  void SetRootSiblingIndex(GameObject* go, int index);
  Scene* SceneOf(const GameObject* go) const;
  bool building() const { return buildDepth_ > 0; }

  GameObject* Create(std::string name, std::unique_ptr<Transform> t, Transform* parent);
  void Awaken(Component* c);
  // A construction scope around `fn` (a builder of game code); `target` gets the new roots.
  bool RunBuilder(Scene* target, std::string_view what, const std::function<void()>& fn);
  void AwakenBuilt();
  GameObject* InstantiateWith(const std::string& name, const std::function<void(GameObject*)>& place);
  void AdvanceClock(float dt);
  void CompactUpdateList();
  void ActivateTree(GameObject* root);
  void DeactivateTree(GameObject* root);
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void RunPendingStarts();
  void RunUpdates(bool late);
  void ProcessSceneOps();
  void ActivateLoadedScene(AsyncOperation& op);
  void UnloadScene(Scene* s);
  void ProcessDestroyQueue();
  void FreeGraveyard();
  Scene* NewScene(const std::string& name, int buildIndex);
  Scene* TargetScene();
  void RunPhase(FramePhase p);
  void DestroyEverything();

  WorldOptions options_;
  TimeState time_;
  FrameClock clock_;
  Scheduler scheduler_{clock_};
  MainThreadQueue queue_;
  Random random_;

  std::unordered_map<std::uint64_t, std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<Scene>> unloadedScenes_;  // freed with the world; a Scene* never dangles
  std::unique_ptr<Scene> keptScene_;  // objects kept across scene loads
  Scene* activeScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  std::uint64_t nextSceneHandle_ = 0;

  std::vector<Component*> updateList_;  // creation order; null where destroyed
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> deferredAwake_;  // added inside a construction scope
  int buildDepth_ = 0;

  struct PendingDestroy {
    std::shared_ptr<detail::LifeToken> token;
    Object* object;
    double at;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<std::unique_ptr<Object>> graveyard_;

  struct RegisteredScene {
    int buildIndex;
    SceneBuilder builder;
  };
  std::map<std::string, RegisteredScene> sceneRegistry_;
  std::map<std::string, TemplateBuilder> templates_;
  std::uint64_t componentsAttached_ = 0;
  std::vector<std::shared_ptr<AsyncOperation>> sceneOps_;

  std::unordered_map<std::type_index, std::unique_ptr<WorldExtension>> extensions_;
  std::vector<WorldExtension*> extensionOrder_;

  bool quitting_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
