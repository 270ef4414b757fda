/*
 * Throws exceptions out of game code wherever the engine calls it, and checks that the engine logs
 * the error and carries on. A parameterized test installs one faulty piece, adds a healthy ticker
 * behind it and steps six frames, so a fault that cut the frame short would show in the ticker's
 * counts. The single tests after it check how far a fault reaches: it stops the routine or tween
 * that threw, while other event handlers and tweens still run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/services/service.h"
#include "engine/tween/tween.h"
#include "tests/engine/probe.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using testsupport::Journal;
using testsupport::Probe;

namespace {

// Made after the faulty piece: it must keep updating and its routine must keep resuming.
class Ticker : public Component {
 public:
  int updates = 0;
  int resumes = 0;
  void Start() override { StartRoutine(Loop()); }
  void Update() override { ++updates; }
  // Never finishes by itself; the count tells how often the engine resumed it.
  Routine Loop() {
    for (;;) {
      co_await NextFrame{};
      ++resumes;
    }
  }
};

struct Thrower : Component {
  // Read in Start and Update, which run on a later frame than AddComponent, so a case can still
  // set it on the returned component.
  bool inStart = false;
  void Start() override {
    if (inStart) throw std::runtime_error("boom in Start");
  }
  void Update() override {
    if (!inStart) throw std::runtime_error("boom in Update");
  }
};

class Host : public Component {};

Routine ThrowAfterAFrame() {
  // Waiting first moves the throw out of the StartRoutine call and into the frame that resumes the
  // routine.
  co_await NextFrame{};
  throw std::runtime_error("boom in a routine");
}

// The counter is written through a pointer on later frames, so it must outlive the routine.
Routine WaitOnAThrowingCondition(int* checks) {
  auto bad = [checks]() -> bool {
    ++*checks;
    throw std::runtime_error("boom in a condition");
  };
  co_await Until{bad};
}

struct FaultCase {
  // Also becomes the test's name suffix, where GoogleTest accepts only letters, digits and
  // underscores and needs each one to be unique.
  const char* name;
  // Puts the faulty piece in place (between frames, as game code would).
  std::function<void(World&)> install;
  const char* logged;  // part of the error line
};

class GameCodeFaults : public testsupport::WorldTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  Journal j;  // outlives the world
};

TEST_P(GameCodeFaults, AreLoggedAndTheWorldGoesOn) {
  // Starts capturing before install, because some cases, such as the template one, already throw
  // there.
  ConsoleCapture log;
  GetParam().install(*world);
  // Created after the faulty object, so its updates count only if the loop gets past the throw.
  auto* ticker = world->CreateObject("ticker")->AddComponent<Ticker>();
  for (int i = 0; i < 6; ++i) world->Step(testsupport::kStep);

  EXPECT_TRUE(log.Contains(LogChannel::Error, GetParam().logged)) << GetParam().name;
  EXPECT_EQ(ticker->updates, 6);
  // Looser than the update count, since the routine starts in Start and then waits a frame before
  // its first resume.
  EXPECT_GE(ticker->resumes, 4);
  EXPECT_EQ(world->frameCount(), 6u);
  EXPECT_NEAR(world->time(), 6 * testsupport::kStep, 1e-4);

  // The frame's own state is back: a component added now wakes at once, not at some builder's end.
  world->CreateObject("after")->AddComponent<Probe>(&j, "A", false);
  EXPECT_EQ(j.Take(), (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
  world->Step(testsupport::kStep);
  // One more frame shows that the ticker survived the fault and did not just finish the six.
  EXPECT_EQ(ticker->updates, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, GameCodeFaults,
    ::testing::Values(
        FaultCase{"Update", [](World& w) { w.CreateObject("t")->AddComponent<Thrower>(); }, "Update of 't' threw: boom"},
        FaultCase{"Start",
                  [](World& w) { w.CreateObject("t")->AddComponent<Thrower>()->inStart = true; },
                  "Start of 't' threw: boom in Start"},
        FaultCase{"RoutineBody",
                  [](World& w) { w.CreateObject("r")->AddComponent<Host>()->StartRoutine(ThrowAfterAFrame()); },
                  "boom in a routine"},
        FaultCase{"UntilCondition",
                  [](World& w) {
                    // Static because the routine writes to it after this lambda has returned, and
                    // reset because a repeated run would find the old count.
                    static int checks;
                    checks = 0;
                    w.CreateObject("u")->AddComponent<Host>()->StartRoutine(WaitOnAThrowingCondition(&checks));
                  },
                  "boom in a condition"},
        FaultCase{"PostedJob", [](World& w) { w.Post([] { throw std::runtime_error("boom in a job"); }); },
                  "boom in a job"},
        FaultCase{"ServiceAnswer",
                  [](World& w) {
                    // A delay of 0 still goes through the hub, so the exception leaves from a
                    // frame and not from this call.
                    w.Extension<services::ServiceHub>().After(0, [] { throw std::runtime_error("boom in an answer"); });
                  },
                  "boom in an answer"},
        FaultCase{"TweenCallback",
                  [](World& w) {
                    // At 1/60 s a frame, 0.02 s is over on the second frame, well within the six
                    // steps.
                    tween::Value(0, 1, 0.02f, [](float) {}).OnComplete([] { throw std::runtime_error("boom in a tween"); });
                    (void)w;
                  },
                  "boom in a tween"},
        FaultCase{"TweenSetter",
                  [](World&) { tween::Value(0, 1, 1, [](float) { throw std::runtime_error("boom in a setter"); }); },
                  "boom in a setter"},
        FaultCase{"EventHandler",
                  [](World& w) {
                    // The empty scene is there to be loaded; the exception comes from the
                    // sceneLoaded handler below.
                    w.RegisterScene("Other", 1, [](World&, Scene&) {});
                    w.sceneLoaded.Add([](Scene&, LoadSceneMode) { throw std::runtime_error("boom in a handler"); });
                    w.LoadScene("Other", LoadSceneMode::Additive);
                  },
                  "boom in a handler"},
        FaultCase{"TemplateBuilder",
                  [](World& w) {
                    w.RegisterTemplate("Bad", [](World& bw) -> GameObject* {
                      // Throws with one object already made, so the builder fails halfway through
                      // its work.
                      bw.CreateObject("half");
                      throw std::runtime_error("boom in a template");
                    });
                    // The caller gets null instead of the exception.
                    EXPECT_EQ(w.Instantiate("Bad"), nullptr);
                  },
                  "boom in a template"},
        FaultCase{"SceneBuilder",
                  [](World& w) {
                    // An int carries no message, so this case looks for the scene's name in the
                    // error line.
                    w.RegisterScene("Broken", 1, [](World&, Scene&) { throw 42; });  // not even a std::exception
                    w.LoadScene("Broken", LoadSceneMode::Additive);
                  },
                  "Broken"}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

class GameCodeFaultTest : public testsupport::WorldTest {};

TEST_F(GameCodeFaultTest, AThrowingConditionStopsOnlyItsRoutineOnce) {
  ConsoleCapture log;
  int checks = 0;
  RoutineHandle h = world->CreateObject("u")->AddComponent<Host>()->StartRoutine(WaitOnAThrowingCondition(&checks));
  // Five frames would give five checks and five errors if the routine were polled again after the
  // throw.
  Step(5);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(log.Count(LogChannel::Error), 1u);
}

TEST_F(GameCodeFaultTest, OtherHandlersOfAnEventAreStillCalled) {
  Event<int> e;
  int seen = 0;
  // Added first, so the second handler is reached only if the exception is caught around each
  // handler and not around the whole Invoke.
  e.Add([](int) { throw std::runtime_error("first"); });
  e.Add([&](int v) { seen += v; });
  ConsoleCapture log;
  e.Invoke(3);
  EXPECT_EQ(seen, 3);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "first"));
}

TEST_F(GameCodeFaultTest, AThrowingTweenSetterKillsOnlyThatTween) {
  ConsoleCapture log;
  int writes = 0;
  // Created before the good tween, which must still be advanced in the frame where this one
  // throws.
  tween::Tween bad = tween::Value(0, 1, 1, [&](float) {
    ++writes;
    throw std::runtime_error("setter");
  });
  float good = 0;
  tween::Value(0, 1, 0.1f, [&](float v) { good = v; });
  // Ten frames are about 0.167 s, enough for the 0.1 s tween to reach its end value.
  Step(10);
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FLOAT_EQ(good, 1.f);
}

}  // namespace
