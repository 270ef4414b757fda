/*
 * Exercises two lazily created singleton bases through small subclasses: one looks for a live
 * component before it makes its own object, the other ignores components already placed in the
 * world. The subclasses differ in which lifecycle step they override, so a test can tell the
 * base's behaviour from the subclass's. All tests work on the fixture's world, and Step() is what
 * lets Start, scene loads and the removal of duplicates take effect before the checks.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "shell/core/mono_singleton.h"
#include "shell/core/singleton.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace game {
// Keeps the base's creation step: duplicates destroy their own object.
class Plain : public Singleton<Plain> {};
// Declares its own creation step (like the configuration): no duplicate check, and it reads
// its own Instance while being created.
class OwnAwake : public Singleton<OwnAwake> {
 public:
  OwnAwake* seenInAwake = nullptr;
  void Awake() override { seenInAwake = Instance(); }
};
class Sdk : public Tessil::Common::Utility::MonoSingleton<Sdk> {};
class SdkOwnStart : public Tessil::Common::Utility::MonoSingleton<SdkOwnStart> {
 public:
  // The empty body replaces the base's Start, the step that keeps the object across scene loads,
  // so this type goes away with its scene.
  void Start() override {}
};
}  // namespace game

namespace {

class SingletonTest : public testsupport::WorldTest {};
struct Extra : Component {};

TEST_F(SingletonTest, CreatesAnObjectNamedWithTheFullTypeName) {
  game::Plain* p = game::Plain::Instance();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject()->name(), "game.Plain");
  EXPECT_EQ(game::Plain::Instance(), p);
  EXPECT_EQ(world->FindObjectsOfType<game::Plain>().size(), 1u);
}

TEST_F(SingletonTest, InactiveComponentIsNotFound) {
  auto* hidden = world->CreateObject("hidden");
  // Deactivated before the component is added; on an active object the creation step would run at
  // once and register it as the instance.
  hidden->SetActive(false);
  auto* placed = hidden->AddComponent<game::Plain>();
  game::Plain* got = game::Plain::Instance();
  EXPECT_NE(got, placed);
  EXPECT_TRUE(got->gameObject()->activeInHierarchy());
}

TEST_F(SingletonTest, LaterDuplicateDestroysItsWholeObject) {
  game::Plain* first = game::Plain::Instance();
  auto* other = world->CreateObject("dup");
  // A Ref turns false once its target is destroyed, so it can be tested afterwards where a raw
  // pointer could not. The unrelated Extra shows that the whole object goes, not just the
  // duplicate component.
  Ref<Extra> extra = other->AddComponent<Extra>();
  Ref<GameObject> dupObject = other;
  other->AddComponent<game::Plain>();
  Step();
  EXPECT_FALSE(dupObject);
  EXPECT_FALSE(extra);
  EXPECT_EQ(game::Plain::Instance(), first);
}

TEST_F(SingletonTest, OwnCreationStepSkipsTheDuplicateCheck) {
  game::OwnAwake* first = game::OwnAwake::Instance();
  EXPECT_EQ(first->seenInAwake, first);  // the search found the component being created
  Ref<GameObject> dup = world->CreateObject("dup");
  dup->AddComponent<game::OwnAwake>();
  Step();
  EXPECT_TRUE(dup);
  EXPECT_EQ(game::OwnAwake::Instance(), first);
}

TEST_F(SingletonTest, DestroyedInstanceIsSearchedAgain) {
  game::Plain* first = game::Plain::Instance();
  // No Step() follows, so the base must notice by itself that its remembered component is gone.
  // The pointer in first dangles from here on and is not used again.
  world->DestroyImmediate(first->gameObject());
  auto* placed = world->CreateObject("placed");
  // A plain component placed later registers itself in its creation step.
  game::Plain* second = placed->AddComponent<game::Plain>();
  EXPECT_EQ(game::Plain::Instance(), second);
  world->DestroyImmediate(placed);
  game::Plain* third = game::Plain::Instance();
  EXPECT_NE(third, nullptr);
  EXPECT_EQ(third->gameObject()->name(), "game.Plain");
}

TEST_F(SingletonTest, MonoSingletonNeverSearchesAndSurvivesSceneLoads) {
  world->RegisterScene("Next", 0, [](World&, Scene&) {});
  auto* placed = world->CreateObject("placed")->AddComponent<game::Sdk>();
  game::Sdk* made = game::Sdk::Instance();
  EXPECT_NE(made, placed);
  EXPECT_EQ(made->gameObject()->name(), "game.Sdk");
  game::SdkOwnStart* own = game::SdkOwnStart::Instance();
  Ref<game::SdkOwnStart> ownRef = own;
  Ref<game::Sdk> madeRef = made;
  Step();  // Start marks it to survive
  world->LoadScene("Next");
  Step();
  EXPECT_TRUE(madeRef);
  EXPECT_FALSE(ownRef);  // its own Start replaced the base's: not kept
  EXPECT_EQ(game::Sdk::Instance(), made);
}

TEST_F(SingletonTest, QuitClearsMonoSingletonAndALaterCallCreatesAFreshOne) {
  // Stores what Instance() returns during shutdown in the test's own variable, so the result can
  // be read after Quit().
  struct LateCaller : Component {
    game::Sdk** out;
    explicit LateCaller(game::Sdk** o) : out(o) {}
    void OnApplicationQuit() override { *out = game::Sdk::Instance(); }
  };
  // Created before the late caller on purpose of order: the other way round, the quit step would
  // still get this instance and the last check would fail.
  game::Sdk* first = game::Sdk::Instance();
  Ref<game::Sdk> firstRef = first;
  game::Sdk* later = nullptr;
  world->CreateObject("late")->AddComponent<LateCaller>(&later);  // gets its quit step after the SDK's
  world->Quit();
  EXPECT_FALSE(firstRef);
  EXPECT_NE(later, nullptr);
  EXPECT_NE(later, first);
}

}  // namespace
