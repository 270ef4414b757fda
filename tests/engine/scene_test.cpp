/*
 * Covers loading, unloading and switching scenes. SetUp registers two builders, which run when
 * their scene is loaded rather than at registration, and each puts down one root with a Probe that
 * writes its lifecycle calls into the shared journal. Loads are requests: the tests step the world
 * before looking at the result.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/probe.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using testsupport::Journal;
using testsupport::Probe;

namespace {

class SceneTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world->RegisterScene("First", 0, [this](World& w, Scene&) {
      w.CreateObject("first-root")->AddComponent<Probe>(&j, "F", false);
    });
    world->RegisterScene("Second", 1, [this](World& w, Scene&) {
      w.CreateObject("second-root")->AddComponent<Probe>(&j, "S", false);
    });
  }
  Journal j;
};

TEST_F(SceneTest, SingleLoadDestroysAllButKeptObjects) {
  world->LoadScene("First");
  Step();
  ASSERT_EQ(world->GetActiveScene()->name(), "First");
  auto* kept = world->CreateObject("kept");
  world->DontDestroyOnLoad(kept);
  Ref<GameObject> loose = world->CreateObject("loose");
  Ref<GameObject> keptRef = kept;
  // Empties the journal, so that the later Take shows only the swap: the old root is disabled and
  // destroyed before the new one wakes.
  j.Take();
  world->LoadScene(1);
  Step();
  EXPECT_EQ(world->GetActiveScene()->name(), "Second");
  EXPECT_EQ(world->sceneCount(), 1);
  EXPECT_FALSE(loose);
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(j.Take(), (std::vector<std::string>{"F:OnDisable", "F:OnDestroy", "S:Awake", "S:OnEnable", "S:Start"}));
  EXPECT_NE(world->Find("kept"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloads) {
  world->LoadScene("First");
  Step();
  auto op = world->LoadSceneAsync("Second", LoadSceneMode::Additive);
  ASSERT_TRUE(RunUntil([&] { return op->isDone(); }, 1.f));
  EXPECT_EQ(world->sceneCount(), 2);
  EXPECT_EQ(world->GetActiveScene()->name(), "First");
  // Second is made active first, so its unload has to hand the active role back to First.
  EXPECT_TRUE(world->SetActiveScene(world->GetSceneByName("Second")));
  auto un = world->UnloadSceneAsync("Second");
  ASSERT_TRUE(RunUntil([&] { return un->isDone(); }, 1.f));
  EXPECT_EQ(world->sceneCount(), 1);
  EXPECT_EQ(world->Find("second-root"), nullptr);
  EXPECT_EQ(world->GetActiveScene()->name(), "First");
}

TEST_F(SceneTest, HeldActivationStopsAtNinetyPercent) {
  auto op = world->LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  // Must be set before the first step, or the load could run through to activation.
  op->allowSceneActivation = false;
  Step();
  EXPECT_GT(op->progress(), 0.f);
  EXPECT_LT(op->progress(), 0.9f);
  // Twenty more frames do not move a held load past 0.9, and its objects are not built yet.
  Step(20);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(world->Find("second-root"), nullptr);
  int completed = 0;
  op->completed.Add([&](AsyncOperation&) { ++completed; });
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(completed, 1);
  EXPECT_NE(world->Find("second-root"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALog) {
  ConsoleCapture log;
  EXPECT_EQ(world->LoadSceneAsync("Nope"), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "Nope"));
}

TEST_F(SceneTest, SceneLoadedEventAfterAwake) {
  std::vector<std::string> seen;
  world->sceneLoaded.Add([&](Scene& s, LoadSceneMode) {
    // The journal starts empty for each test, so a line in it means the root's Probe has already
    // been called when the event fires.
    seen.push_back(s.name() + (j.lines.empty() ? " before awake" : " after awake"));
  });
  world->LoadScene("First");
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"First after awake"}));
}

}  // namespace
