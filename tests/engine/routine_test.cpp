/*
 * Checks how coroutines owned by a component start, wait, nest and end. The routine bodies write
 * into counters or vectors local to the test, which then advances the world with Step or RunFor
 * and compares what was written. Those locals are reached by pointer or reference, so they have to
 * outlive the routine. SetUp gives the fixture one object with a Host on it, which owns the
 * routines started here. The expected numbers rest on sixty frames to a second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

// Holds routines for the tests and counts what they did.
class Host : public Component {};

class RoutineTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    host = world->CreateObject("host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

// Records the frame number after each wait. A wait of zero seconds still takes one frame, so times
// = 100 with Seconds{0} adds one entry per frame until the routine is stopped.
Routine Mark(std::vector<std::uint64_t>* frames, World* w, Seconds wait, int times = 1) {
  for (int i = 0; i < times; ++i) {
    co_await Seconds{wait.seconds};
    frames->push_back(w->frameCount());
  }
}

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
  int steps = 0;
  // State comes in as a parameter, which is copied into the coroutine frame; a capture would live
  // in the closure instead and be reached through it after each wait.
  auto r = [](int* s) -> Routine {
    ++*s;
    co_await NextFrame{};
    ++*s;
  };
  RoutineHandle h = host->StartRoutine(r(&steps));
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(h.running());
  Step();
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(h.running());
}

struct TimedCase {
  const char* name;
  float timeScale;
  bool real;
  float seconds;
  std::uint64_t expectedFrame;  // frame at which the wait ends, starting from frame 0
};

class TimedWaits : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaits, EndOnTheRightFrame) {
  const auto& c = GetParam();
  world->SetTimeScale(c.timeScale);
  // Zero doubles as "not ended yet". That works because even a zero wait ends at frame 1; the
  // paused case keeps it at 0 through all 200 steps, which is its expected value.
  std::uint64_t endedAt = 0;
  auto r = [](World* w, bool real, float s, std::uint64_t* out) -> Routine {
    if (real)
      co_await RealSeconds{s};
    else
      co_await Seconds{s};
    *out = w->frameCount();
  };
  host->StartRoutine(r(world.get(), c.real, c.seconds, &endedAt));
  for (int i = 0; i < 200 && endedAt == 0; ++i) Step();
  EXPECT_EQ(endedAt, c.expectedFrame);
}

// At scale 0.5 one game second takes two real ones, hence 120 frames; the real wait of 0.5 s takes
// 30 even with the clock paused.
INSTANTIATE_TEST_SUITE_P(Engine, TimedWaits,
                         ::testing::Values(TimedCase{"ZeroLastsOneFrame", 1, false, 0, 1},
                                           TimedCase{"OneSecondIsSixtyFrames", 1, false, 1, 60},
                                           TimedCase{"HalfSpeedDoubles", 0.5f, false, 1, 120},
                                           TimedCase{"PausedClockStandsStill", 0, false, 0.5f, 0},
                                           TimedCase{"RealSecondsIgnorePause", 0, true, 0.5f, 30}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RoutineTest, UntilEndOfFrameAndNested) {
  std::vector<std::string> log;
  bool flag = false;
  auto inner = [](std::vector<std::string>* l) -> Routine {
    l->push_back("inner start");
    co_await NextFrame{};
    l->push_back("inner end");
  };
  // This closure captures inner by reference and is itself used after the first wait, so it must
  // stay alive until the routine ends; as a local of the test it does.
  auto outer = [&](std::vector<std::string>* l, bool* f) -> Routine {
    co_await Until{[f] { return *f; }};
    l->push_back("until passed");
    co_await inner(l);
    l->push_back("after inner");
    co_await EndOfFrame{};
    l->push_back("end of frame");
  };
  host->StartRoutine(outer(&log, &flag));
  Step(3);
  EXPECT_TRUE(log.empty());
  flag = true;
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"until passed", "inner start"}));
  // The end of the inner routine resumes the outer one in the same frame, so three entries arrive
  // with a single step.
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"until passed", "inner start", "inner end", "after inner", "end of frame"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineHandle) {
  std::vector<std::uint64_t> frames;
  RoutineHandle first = host->StartRoutine(Mark(&frames, world.get(), Seconds{0.5f}));
  bool after = false;
  auto waiter = [](RoutineHandle h, bool* a) -> Routine {
    co_await h;
    *a = true;
  };
  host->StartRoutine(waiter(first, &after));
  RunFor(0.49f);
  EXPECT_FALSE(after);
  RunFor(0.05f);
  EXPECT_TRUE(after);
}

TEST_F(RoutineTest, StopByHandleAndAll) {
  std::vector<std::uint64_t> a, b;
  RoutineHandle ha = host->StartRoutine(Mark(&a, world.get(), Seconds{0}, 100));
  host->StartRoutine(Mark(&b, world.get(), Seconds{0}, 100));
  Step(2);
  // Both lists hold 2 entries here. Stopping one routine leaves its sibling running, which reaches
  // 4 after two more frames.
  host->StopRoutine(ha);
  EXPECT_FALSE(ha.running());
  Step(2);
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(b.size(), 4u);
  host->StopAllRoutines();
  Step(2);
  EXPECT_EQ(b.size(), 4u);
}

TEST_F(RoutineTest, StopsWhenTheObjectIsDeactivatedOrDestroyed) {
  struct Guard {
    bool* freed;
    ~Guard() { *freed = true; }
  };
  bool freed = false;
  int resumed = 0;
  auto r = [](bool* f, int* n) -> Routine {
    // The loop has no exit, so this destructor can run only when the coroutine frame itself is
    // destroyed.
    Guard g{f};
    for (;;) {
      co_await NextFrame{};
      ++*n;
    }
  };
  host->StartRoutine(r(&freed, &resumed));
  Step();
  host->gameObject()->SetActive(false);
  EXPECT_TRUE(freed);  // the frame is destroyed, not left suspended
  host->gameObject()->SetActive(true);
  Step(3);
  EXPECT_EQ(resumed, 1);

  freed = false;
  host->StartRoutine(r(&freed, &resumed));
  world->Destroy(host->gameObject());
  Step(3);
  EXPECT_TRUE(freed);
  EXPECT_EQ(resumed, 2);  // resumed once in the frame whose end destroyed the owner, never after
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerEndsAtItsNextWait) {
  int after = 0;
  auto r = [](Host* h, int* n) -> Routine {
    co_await NextFrame{};
    // From here on h points to a destroyed component, so the rest of the body touches only the
    // test's counter.
    h->world().DestroyImmediate(h->gameObject());
    ++*n;  // the current step still finishes
    co_await NextFrame{};
    ++*n;
  };
  host->StartRoutine(r(host, &after));
  Step(3);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, RefusedOnAnInactiveObject) {
  host->gameObject()->SetActive(false);
  ConsoleCapture log;
  // The body would end at once even if it ran, so the warning below is what shows the refusal.
  auto r = []() -> Routine { co_return; };
  RoutineHandle h = host->StartRoutine(r());
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "inactive"));
}

TEST_F(RoutineTest, ExceptionStopsTheRoutineAndIsLogged) {
  auto r = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("bad step");
  };
  ConsoleCapture log;
  RoutineHandle h = host->StartRoutine(r());
  Step();
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(log.Contains(LogChannel::Error, "bad step"));
}

}  // namespace

namespace {

// Operands of co_await are temporaries; owning ones must come out balanced (the sanitizer build
// reports a double destruction).
TEST_F(RoutineTest, AwaitOperandsReleaseWhatTheyHold) {
  // The use count tells whether frames, predicates and awaiters let go of their copies: it must
  // fall back to 1, the test's own.
  auto shared = std::make_shared<int>(0);
  auto child = [](std::shared_ptr<int> s) -> Routine {
    auto ready = [s] { return *s > 0; };
    Until once{ready};
    co_await std::move(once);
    co_await std::move(once);  // moved from: ready at once
    co_await Until{ready};
  };
  auto parent = [](Host* h, std::shared_ptr<int> s, Routine (*make)(std::shared_ptr<int>)) -> Routine {
    co_await h->StartRoutine(make(s));  // a temporary handle
  };
  RoutineHandle p = host->StartRoutine(parent(host, shared, +child));
  Step(2);
  EXPECT_TRUE(p.running());
  *shared = 1;
  EXPECT_TRUE(RunUntil([&] { return !p.running(); }, 0.2f));
  EXPECT_EQ(shared.use_count(), 1);
}

}  // namespace

namespace {
TEST_F(RoutineTest, RepeatingCallRunsOnScheduleUntilCancelledOrDeactivated) {
  std::vector<float> at;
  host->InvokeRepeating([&] { at.push_back(world->time()); }, 0.5f, 1.25f);
  // Calls fall at 0.5, 0.5 + 1.25 = 1.75 and 3.0 s; the next would be at 4.25, beyond the 3.1 s
  // run.
  RunFor(3.1f);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 0.5f, 0.05f);
  EXPECT_NEAR(at[1], 1.75f, 0.05f);
  EXPECT_NEAR(at[2], 3.0f, 0.05f);
  host->CancelInvoke();
  RunFor(2);
  EXPECT_EQ(at.size(), 3u);

  // A new schedule starts anew; deactivating the object ends it like any routine.
  host->InvokeRepeating([&] { at.push_back(world->time()); }, 0.5f, 1.25f);
  RunFor(0.6f);
  EXPECT_EQ(at.size(), 4u);
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  RunFor(3);
  EXPECT_EQ(at.size(), 4u);
}
}  // namespace
