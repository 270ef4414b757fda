/*
 * Checks the world's basic services: events, the main thread queue, random numbers, teardown hooks
 * and video playback. Most checks depend on frame order: posted jobs run before that frame's
 * updates, and video prepares on one frame and then plays on the unscaled clock. Work tied to an
 * object is skipped once that object is destroyed.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/world.h"
#include "engine/media/video_player.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

class CoreServicesTest : public testsupport::WorldTest {};

TEST_F(CoreServicesTest, EventSkipsDestroyedOwnersAndToleratesRemovalDuringCall) {
  Event<int> ev;
  auto* owner = world->CreateObject("owner");
  int a = 0, b = 0, c = 0;
  ev.Add(owner, [&](int v) { a += v; });
  // Declared ahead of Add so that the handler can capture it by reference; it holds the real token
  // by the time Invoke runs.
  EventToken tb = 0;
  tb = ev.Add([&](int v) {
    b += v;
    ev.Remove(tb);
  });
  ev.Add([&](int v) { c += v; });
  ev.Invoke(1);
  ev.Invoke(1);
  EXPECT_EQ(b, 1);  // removed itself during the first call
  world->DestroyImmediate(owner);
  ev.Invoke(1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(c, 3);
  // One handler removed itself and one lost its owner, which leaves the last. The owned handler
  // saw two calls and the last all three.
  EXPECT_EQ(ev.count(), 1u);
}

TEST_F(CoreServicesTest, MainThreadQueueRunsAtTheStartOfTheNextFrame) {
  struct Seen : Component {
    int* ranBeforeUpdate;
    bool* ran;
    Seen(int* r, bool* f) : ranBeforeUpdate(r), ran(f) {}
    void Update() override {
      if (*ran) ++*ranBeforeUpdate;
    }
  };
  bool ran = false;
  int updatesAfter = 0;
  world->CreateObject("s")->AddComponent<Seen>(&updatesAfter, &ran);
  auto* receiver = world->CreateObject("gone");
  bool droppedRan = false;
  std::thread t([&] {
    world->mainThread().Post([&] { ran = true; });
    world->mainThread().Post(receiver, [&] { droppedRan = true; });
  });
  // Joining first guarantees that both jobs are queued before the receiver is destroyed and the
  // frame begins.
  t.join();
  world->DestroyImmediate(receiver);
  EXPECT_FALSE(ran);
  Step();
  EXPECT_TRUE(ran);
  // Seen counts an update only if the job has already run, so 1 after a single frame puts the job
  // ahead of Update.
  EXPECT_EQ(updatesAfter, 1);
  EXPECT_FALSE(droppedRan);
}

TEST_F(CoreServicesTest, RandomRangesAndInjection) {
  Random& r = world->random();
  for (int i = 0; i < 1000; ++i) {
    // Integer ranges leave out the upper bound, unlike float ranges; an empty range such as 5 to 5
    // returns its bound.
    int v = r.Range(1000000, 9999999);
    EXPECT_GE(v, 1000000);
    EXPECT_LT(v, 9999999);
    float f = r.Range(0.f, 1.f);
    EXPECT_GE(f, 0.f);
    EXPECT_LE(f, 1.f);
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  r.SetSource([] { return 0xFFFFFFFFu; });
  EXPECT_EQ(r.Range(2.f, 4.f), 4.f);  // the top of a float range is included
  EXPECT_EQ(r.Range(0, 10), 5);       // 0xFFFFFFFF % 10
  r.SetSource([] { return 0u; });
  EXPECT_EQ(r.Range(2.f, 4.f), 2.f);
}

TEST_F(CoreServicesTest, TeardownHooksRunWhenAWorldEnds) {
  // Static so that a lambda without captures can reach it, and so that it outlives the test along
  // with the hook. Its address is also the key.
  static int resets = 0;
  World::AddTeardownHook(&resets, [] { ++resets; });
  World::AddTeardownHook(&resets, [] { ++resets; });  // one per key
  int before = resets;
  RestartWorld();
  EXPECT_EQ(resets, before + 1);
}

TEST_F(CoreServicesTest, VideoPlayerPreparesPlaysAndEnds) {
  world->Extension<VideoClips>().Register({"clip", 1.f, true});
  world->Extension<VideoClips>().Register({"broken", 1.f, false});
  auto* vp = world->CreateObject("v")->AddComponent<VideoPlayer>();
  vp->clip = "clip";
  vp->Play();
  int prepared = 0, ended = 0;
  std::uint64_t endFrame = 0;
  // Added after Play and still in time, because preparing finishes on a later frame.
  vp->prepareCompleted.Add([&](VideoPlayer&) { ++prepared; });
  vp->loopPointReached.Add([&](VideoPlayer&) {
    ++ended;
    endFrame = world->frameCount();
  });
  world->SetTimeScale(0);  // video plays on the unscaled clock
  // Two seconds cover the one-second clip twice, so a player that looped by mistake would report
  // more than one end.
  RunFor(2.f);
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(endFrame, 61u);  // prepared on frame 1, then one second of playing
  EXPECT_FALSE(vp->isPlaying());

  auto* bad = world->CreateObject("b")->AddComponent<VideoPlayer>();
  bad->clip = "broken";
  std::string error;
  bad->errorReceived.Add([&](VideoPlayer&, const std::string& m) { error = m; });
  bad->Play();
  // The clip is registered with false as its last field, and the failure is reported by the first
  // frame.
  Step();
  EXPECT_FALSE(error.empty());
}

}  // namespace
