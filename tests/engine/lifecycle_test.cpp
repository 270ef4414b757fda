/*
 * Runs small scenarios against a world and checks which component steps run, in what order and in
 * which frame. Probe components write labelled entries to a shared journal, and a test compares
 * the entries it takes with an exact list, so a missing, extra or misplaced step fails it.
 * Scenarios that need only probes are table rows run by a single parameterised test. The others
 * are separate tests, many of which define a small component type inside the test body to observe
 * something the journal doesn't show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "tests/engine/probe.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using testsupport::Journal;
using testsupport::Probe;
using V = std::vector<std::string>;

namespace {

class LifecycleTest : public testsupport::WorldTest {
 protected:
  // As a member of the derived fixture, this is destroyed before the WorldTest part, so the world
  // has to end during teardown, not in the base's destructor.
  Journal j;
};

struct LifecycleCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold no spaces
  // or punctuation.
  const char* name;
  // Runs a scenario; returns the journal it produced.
  std::function<V(World&, Journal&)> run;
  // Compared whole, so a step that must not run is tested by its absence here.
  V expected;
};

class LifecycleOrder : public testsupport::WorldTest, public ::testing::WithParamInterface<LifecycleCase> {
 protected:
  Journal j;  // outlives the world: teardown destroys objects that still write to it
};

TEST_P(LifecycleOrder, Steps) {
  EXPECT_EQ(GetParam().run(*world, j), GetParam().expected);
}

// At namespace scope, so the scenario lambdas can use it without a capture.
const float dt = testsupport::kStep;

INSTANTIATE_TEST_SUITE_P(
    Engine, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"AddToActiveObject",
                      [](World& w, Journal& j) {
                        auto* go = w.CreateObject("a");
                        go->AddComponent<Probe>(&j, "A");
                        // The marker splits the journal: Awake and OnEnable come before it, inside
                        // AddComponent, while Start waits for the step.
                        j.Add("returned");
                        w.Step(dt);
                        return j.Take();
                      },
                      {"A:Awake", "A:OnEnable", "returned", "A:Start", "A:Update", "A:LateUpdate"}},
        LifecycleCase{"AddToInactiveObjectWaitsForActivation",
                      [](World& w, Journal& j) {
                        auto* go = w.CreateObject("a");
                        // Must come before AddComponent, which would otherwise run Awake and
                        // OnEnable at once. The first step then writes nothing.
                        go->SetActive(false);
                        go->AddComponent<Probe>(&j, "A");
                        w.Step(dt);
                        j.Add("activate");
                        go->SetActive(true);
                        w.Step(dt);
                        return j.Take();
                      },
                      {"activate", "A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}},
        LifecycleCase{"DeactivateAndReactivateStartsOnce",
                      [](World& w, Journal& j) {
                        auto* go = w.CreateObject("a");
                        go->AddComponent<Probe>(&j, "A");
                        w.Step(dt);
                        // OnDisable is the last entry until reactivation, as the step taken while
                        // inactive adds none. Reactivating repeats OnEnable but neither Awake nor
                        // Start.
                        go->SetActive(false);
                        w.Step(dt);
                        go->SetActive(true);
                        w.Step(dt);
                        return j.Take();
                      },
                      {"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate", "A:OnDisable", "A:OnEnable",
                       "A:Update", "A:LateUpdate"}},
        LifecycleCase{"ParentDeactivationReachesChildren",
                      [](World& w, Journal& j) {
                        auto* parent = w.CreateObject("p");
                        auto* child = w.CreateObject("c", parent->transform());
                        // With false as its last argument a probe leaves Update and LateUpdate out
                        // of the journal, though it still records Start.
                        child->AddComponent<Probe>(&j, "C", false);
                        // Only the parent is switched, yet the child's probe gets OnDisable and
                        // then OnEnable, both within the calls and without a step.
                        parent->SetActive(false);
                        parent->SetActive(true);
                        return j.Take();
                      },
                      {"C:Awake", "C:OnEnable", "C:OnDisable", "C:OnEnable"}},
        LifecycleCase{"DisabledComponentStartsWhenEnabled",
                      [](World& w, Journal& j) {
                        auto* go = w.CreateObject("a");
                        auto* p = go->AddComponent<Probe>(&j, "A");
                        // Disabled before its first frame, the probe has had Awake but not Start.
                        // Start stays owed and runs in the first step after enabling, ahead of
                        // Update.
                        p->SetEnabled(false);
                        w.Step(dt);
                        j.Add("enable");
                        p->SetEnabled(true);
                        w.Step(dt);
                        return j.Take();
                      },
                      {"A:Awake", "A:OnEnable", "A:OnDisable", "enable", "A:OnEnable", "A:Start", "A:Update",
                       "A:LateUpdate"}},
        LifecycleCase{"DestroyWaitsForTheEndOfTheFrame",
                      [](World& w, Journal& j) {
                        auto* go = w.CreateObject("a");
                        go->AddComponent<Probe>(&j, "A");
                        w.Step(dt);
                        // The object lives through one more full step: Update and LateUpdate run,
                        // then OnDisable and OnDestroy. The second step adds nothing because the
                        // object is gone.
                        w.Destroy(go);
                        j.Add("destroy asked");
                        w.Step(dt);
                        w.Step(dt);
                        return j.Take();
                      },
                      {"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate", "destroy asked", "A:Update",
                       "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}},
        LifecycleCase{"DestroyImmediateIsImmediate",
                      [](World& w, Journal& j) {
                        auto* go = w.CreateObject("a");
                        go->AddComponent<Probe>(&j, "A", false);
                        // OnDisable and OnDestroy run inside this call, hence their place ahead of
                        // "returned".
                        w.DestroyImmediate(go);
                        j.Add("returned");
                        w.Step(dt);
                        return j.Take();
                      },
                      {"A:Awake", "A:OnEnable", "A:OnDisable", "A:OnDestroy", "returned"}},
        LifecycleCase{"NeverActiveObjectGetsNoDestroyStep",
                      [](World& w, Journal& j) {
                        auto* go = w.CreateObject("a");
                        go->SetActive(false);
                        go->AddComponent<Probe>(&j, "A");
                        // The probe never had Awake, so it gets no OnDestroy to match it, and the
                        // journal stays empty.
                        w.DestroyImmediate(go);
                        return j.Take();
                      },
                      V{}},
        LifecycleCase{"QuitCallsQuitStepThenDestroysEverything",
                      [](World& w, Journal& j) {
                        w.CreateObject("a")->AddComponent<Probe>(&j, "A", false);
                        w.CreateObject("b")->AddComponent<Probe>(&j, "B", false);
                        // Throws away the Awake and OnEnable entries, leaving just what Quit
                        // writes.
                        j.Take();
                        // Both probes get their quit step before either is destroyed, so quit code
                        // can still reach other objects. Destruction then finishes A before it
                        // begins B.
                        w.Quit();
                        return j.Take();
                      },
                      {"A:Quit", "B:Quit", "A:OnDisable", "A:OnDestroy", "B:OnDisable", "B:OnDestroy"}},
        LifecycleCase{"AddedDuringUpdateStartsNextFrameBeforeItsUpdate",
                      [](World& w, Journal& j) {
                        struct Spawner : Component {
                          Journal* j = nullptr;
                          bool done = false;
                          void Update() override {
                            // Without this guard the second step would add another N and its Awake
                            // and OnEnable would appear in the list.
                            if (done) return;
                            done = true;
                            gameObject()->AddComponent<Probe>(j, "N", true);
                          }
                        };
                        auto* s = w.CreateObject("a")->AddComponent<Spawner>();
                        // Setting the pointer after AddComponent is early enough, as Update first
                        // reads it during a step.
                        s->j = &j;
                        // Two steps give a single N:Update, so N sits out the frame it was added
                        // in, LateUpdate included.
                        w.Step(dt);
                        w.Step(dt);
                        return j.Take();
                      },
                      {"N:Awake", "N:OnEnable", "N:Start", "N:Update", "N:LateUpdate"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& p) { return std::string(p.param.name); });

TEST_F(LifecycleTest, FrameOrderIsFixed) {
  struct Order : Component {
    Journal* j = nullptr;
    bool first = true;
    void Start() override { j->Add("start"); }
    void Update() override {
      j->Add("update");
      // The routines and the doomed object belong to the first frame alone; the second frame then
      // shows when NextFrame resumes.
      if (!first) return;
      first = false;
      StartRoutine(Frames());
      StartRoutine(EndFrames());
      // Created and destroyed within one Update: D gets Awake and OnEnable at once, never reaches
      // Start, and goes after the end-of-frame routines have run.
      world().Destroy(world().CreateObject("doomed")->AddComponent<Probe>(j, "D", false)->gameObject());
    }
    void LateUpdate() override { j->Add("late"); }
    Routine Frames() {
      // Resumes in the second frame, after Update and before LateUpdate.
      co_await NextFrame{};
      j->Add("routine");
    }
    Routine EndFrames() {
      // Resumes in the same frame, after LateUpdate but before the pending destruction.
      co_await EndOfFrame{};
      j->Add("end-of-frame");
    }
  };
  auto* o = world->CreateObject("o")->AddComponent<Order>();
  o->j = &j;
  Step(2);
  EXPECT_EQ(j.Take(), (V{"start", "update", "D:Awake", "D:OnEnable", "late", "end-of-frame", "D:OnDisable",
                         "D:OnDestroy", "update", "routine", "late"}));
}

TEST_F(LifecycleTest, LookupFromAwakeFindsTheComponentBeingCreated) {
  struct SelfFinder : Component {
    SelfFinder* seen = nullptr;
    // Finds itself only if the world lists the component before calling its Awake.
    void Awake() override { seen = world().FindObjectOfType<SelfFinder>(); }
  };
  auto* c = world->CreateObject("x")->AddComponent<SelfFinder>();
  EXPECT_EQ(c->seen, c);
}

TEST_F(LifecycleTest, OverriddenStepReplacesTheBaseStep) {
  struct Base : Component {
    // Counters arrive through the constructor because Awake runs inside AddComponent, too early
    // for a field set on the returned pointer.
    int* baseAwakes;
    explicit Base(int* n) : baseAwakes(n) {}
    void Awake() override { ++*baseAwakes; }
  };
  struct Derived : Base {
    int* own;
    Derived(int* b, int* o) : Base(b), own(o) {}
    void Awake() override { ++*own; }
  };
  int base = 0, own = 0;
  // Raises own to 1 and leaves base at 0; the plain Base below then brings base to 1. Had Derived
  // run both steps, base would end at 2.
  world->CreateObject("x")->AddComponent<Derived>(&base, &own);
  world->CreateObject("y")->AddComponent<Base>(&base);
  EXPECT_EQ(base, 1);
  EXPECT_EQ(own, 1);
}

TEST_F(LifecycleTest, UpdatesInheritedOrHiddenStillRun) {
  // The world skips only steps a type leaves as the base's no-op.
  struct Counting : Component {
    int updates = 0, lates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
  };
  // Declares no steps itself, so a check of what this type overrides must also count what it
  // inherits.
  struct Inheriting : Counting {};
  class Hidden : public Component {
   public:
    int updates = 0;

   private:
    // Access is checked against the static type, so a virtual call through Component still reaches
    // this, while outside code naming Hidden::Update would not compile.
    void Update() override { ++updates; }
  };
  auto* inheriting = world->CreateObject("a")->AddComponent<Inheriting>();
  auto* hidden = world->CreateObject("b")->AddComponent<Hidden>();
  Step(3);
  EXPECT_EQ(inheriting->updates, 3);
  EXPECT_EQ(inheriting->lates, 3);
  EXPECT_EQ(hidden->updates, 3);
}

TEST_F(LifecycleTest, RefReadsEmptyAfterDestroy) {
  auto* go = world->CreateObject("a");
  Ref<GameObject> obj = go;
  Ref<Probe> comp = go->AddComponent<Probe>(&j, "A", false);
  // Destroying the object takes its component along, so both references read empty after the step.
  world->Destroy(go);
  EXPECT_TRUE(obj);  // still there until the frame ends
  Step();
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_EQ(comp.get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyUsesTheScaledClock) {
  auto* go = world->CreateObject("a");
  Ref<GameObject> r = go;
  world->Destroy(go, 0.5f);
  RunFor(0.45f);
  EXPECT_TRUE(r);
  // At scale 0 the one-second run adds nothing to the 0.45 already counted. The last 0.1 makes
  // 0.55, past the 0.5 delay; an unscaled clock would have ended the object during the pause.
  world->SetTimeScale(0);
  RunFor(1.f);
  EXPECT_TRUE(r);
  world->SetTimeScale(1);
  RunFor(0.1f);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  auto* go = world->CreateObject("a");
  auto* p = go->AddComponent<Probe>(&j, "A", false);
  Ref<Probe> r = p;
  j.Take();
  // Given the component rather than its object, so go stays valid below. The probe still gets
  // Start in its last frame.
  world->Destroy(p);
  Step();
  EXPECT_FALSE(r);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(j.Take(), (V{"A:Start", "A:OnDisable", "A:OnDestroy"}));
}

TEST_F(LifecycleTest, TemplateAwakesOnceTheTreeIsComplete) {
  struct NeedsChild : Component {
    bool sawChild = false;
    void Awake() override { sawChild = transform()->Find("child") != nullptr; }
  };
  world->RegisterTemplate("T", [](World& w) {
    auto* root = w.CreateObject("root");
    // Added before the child exists, so an Awake run here would find nothing. Instantiate has to
    // hold it back until the builder returns.
    root->AddComponent<NeedsChild>();
    w.CreateObject("child", root->transform());
    return root;
  });
  auto* parent = world->CreateObject("parent");
  GameObject* made = world->Instantiate("T", parent->transform());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->GetComponent<NeedsChild>()->sawChild);
  EXPECT_EQ(made->transform()->parent(), parent->transform());
  ConsoleCapture log;
  EXPECT_EQ(world->Instantiate("missing"), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "missing"));
}

TEST_F(LifecycleTest, TemplateUnderInactiveParentWaitsForActivation) {
  world->RegisterTemplate("T", [this](World& w) {
    auto* root = w.CreateObject("root");
    root->AddComponent<Probe>(&j, "T", false);
    return root;
  });
  auto* parent = world->CreateObject("parent");
  parent->SetActive(false);
  // The finished tree lands under an inactive parent, so Awake is put off again, until the parent
  // is activated.
  world->Instantiate("T", parent->transform());
  EXPECT_TRUE(j.lines.empty());
  parent->SetActive(true);
  EXPECT_EQ(j.Take(), (V{"T:Awake", "T:OnEnable"}));
}

TEST_F(LifecycleTest, FindByTypeSkipsInactiveUnlessAsked) {
  auto* a = world->CreateObject("a");
  auto* b = world->CreateObject("b");
  auto* bChild = world->CreateObject("b1", b->transform());
  auto* c = world->CreateObject("c");
  auto* pa = a->AddComponent<Probe>(&j, "a", false);
  auto* pb1 = bChild->AddComponent<Probe>(&j, "b1", false);
  auto* pc = c->AddComponent<Probe>(&j, "c", false);
  // Also hides b1, whose own flag is untouched. With a switched off too, only pc is found by
  // default, while passing true lists all three in creation order.
  b->SetActive(false);
  a->SetActive(false);
  EXPECT_EQ(world->FindObjectOfType<Probe>(), pc);
  EXPECT_EQ(world->FindObjectsOfType<Probe>(), (std::vector<Probe*>{pc}));
  EXPECT_EQ(world->FindObjectsOfType<Probe>(true), (std::vector<Probe*>{pa, pb1, pc}));
  EXPECT_EQ(b->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(b->GetComponentInChildren<Probe>(true), pb1);
  EXPECT_EQ(world->Find("c"), c);
  EXPECT_EQ(world->Find("a"), nullptr);
}

TEST_F(LifecycleTest, ExceptionInAStepIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  world->CreateObject("t")->AddComponent<Thrower>();
  world->CreateObject("p")->AddComponent<Probe>(&j, "P");
  ConsoleCapture log;
  Step();
  EXPECT_TRUE(log.Contains(LogChannel::Error, "boom"));
  // Searches for one entry instead of comparing the list: what matters is that P was updated in
  // the frame that threw.
  EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "P:Update"), j.lines.end());
}

// Worlds may end in any order; the current one is always a live one.
TEST_F(LifecycleTest, CurrentWorldIsNeverADestroyedOne) {
  auto a = std::make_unique<World>(Options());
  auto b = std::make_unique<World>(Options());
  EXPECT_EQ(&World::Current(), b.get());
  a.reset();
  EXPECT_EQ(&World::Current(), b.get());
  // With both newer worlds gone, the fixture's own world is current again.
  b.reset();
  EXPECT_EQ(World::CurrentOrNull(), world.get());

  // While a world that is not the newest goes, its objects' code talks to it.
  struct Seen : Component {
    // Points at a local of the test, since the component no longer exists when the result is read.
    World** into = nullptr;
    void OnDestroy() override { *into = &World::Current(); }
  };
  World* seen = nullptr;
  auto older = std::make_unique<World>(Options());
  // Kept only to compare addresses after the world is gone; it must not be dereferenced then.
  World* olderPtr = older.get();
  older->CreateObject("o")->AddComponent<Seen>()->into = &seen;
  auto newer = std::make_unique<World>(Options());
  // OnDestroy runs inside this reset and must see the older world as current, although newer was
  // made later. Afterwards newer is current again.
  older.reset();
  EXPECT_EQ(seen, olderPtr);
  EXPECT_EQ(&World::Current(), newer.get());
}

TEST_F(LifecycleTest, PauseReachesComponents) {
  world->CreateObject("p")->AddComponent<Probe>(&j, "P", false);
  j.Take();
  // No step follows, so both notices must reach the probe within the calls themselves.
  world->SetApplicationPaused(true);
  world->SetApplicationPaused(false);
  EXPECT_EQ(j.Take(), (V{"P:Pause", "P:Resume"}));
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPosition) {
  auto* parent = world->CreateObject("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = world->CreateObject("child");
  child->transform()->SetPosition({12, 4, 0});
  // True keeps the world position, so the local one is worked out from the parent: (12 - 10) / 2 =
  // 1 for x and (4 - 0) / 2 = 2 for y.
  child->transform()->SetParent(parent->transform(), true);
  EXPECT_NEAR(child->transform()->localPosition().x, 1.f, 1e-5);
  EXPECT_NEAR(child->transform()->localPosition().y, 2.f, 1e-5);
  EXPECT_NEAR(child->transform()->position().x, 12.f, 1e-5);
  // False keeps the local position instead, so with no parent the local x of 1 becomes the world
  // x, not 12.
  child->transform()->SetParent(nullptr, false);
  EXPECT_NEAR(child->transform()->position().x, 1.f, 1e-5);
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

}  // namespace
