/*
 * Checks the easing functions on their own and then the tweens and sequences that use them. Each
 * tween test builds a tween, advances the world with RunFor or Step, and reads the value the tween
 * wrote, its callbacks or the state of its handle. The runner, an extension of the world, drives
 * the tweens and drops those that have ended, so its count shows leftovers. Tables of cases cover
 * loops and the tweened properties, and sequences are tested last because they are built from
 * tweens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
namespace tw = engine::tween;
using tw::Ease;

namespace {

// ---------------------------------------------------------------- eases

constexpr Ease kAllEases[] = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,     Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,   Ease::OutBack,     Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash,     Ease::InFlash,     Ease::OutFlash,   Ease::InOutFlash};

// Leaves out the Elastic, Back, Bounce and Flash families, which may turn back on the way. An ease
// listed here must never fall.
constexpr Ease kMonotonic[] = {Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
                               Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
                               Ease::InQuart,   Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,
                               Ease::InOutQuint, Ease::InExpo,   Ease::OutExpo,    Ease::InOutExpo, Ease::InCirc,
                               Ease::OutCirc,   Ease::InOutCirc};

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(static_cast<int>(e));
    // The end points have to hold whatever the overshoot is, since a tween that missed 1 would not
    // stop at its target.
    for (float overshoot : {1.f, tw::kDefaultOvershoot, 3.f}) {
      EXPECT_NEAR(tw::Evaluate(e, 0, overshoot), 0, 1e-3f);
      EXPECT_NEAR(tw::Evaluate(e, 1, overshoot), 1, 1e-3f);
    }
  }
}

TEST(Ease, PolynomialFamiliesNeverGoBack) {
  for (Ease e : kMonotonic) {
    SCOPED_TRACE(static_cast<int>(e));
    float prev = tw::Evaluate(e, 0);
    for (int i = 1; i <= 400; ++i) {
      float v = tw::Evaluate(e, i / 400.f);
      // The small slack allows for float rounding between neighbouring samples and would not hide
      // a real step back.
      EXPECT_GE(v, prev - 1e-6f);
      EXPECT_LE(v, 1 + 1e-5f);
      prev = v;
    }
  }
}

TEST(Ease, OvershootingEasesLeaveTheRangeAndTheParameterMatters) {
  // Samples the ease at 1001 points and returns the largest or the smallest value found. The
  // starting value lies far outside the range, so the first sample replaces it.
  auto extreme = [](Ease e, float s, bool max) {
    float best = max ? -1e9f : 1e9f;
    for (int i = 0; i <= 1000; ++i) {
      float v = tw::Evaluate(e, i / 1000.f, s);
      best = max ? std::max(best, v) : std::min(best, v);
    }
    return best;
  };
  EXPECT_LT(extreme(Ease::InBack, tw::kDefaultOvershoot, false), -0.05f);
  EXPECT_GT(extreme(Ease::OutBack, tw::kDefaultOvershoot, true), 1.05f);
  EXPECT_GT(extreme(Ease::OutBack, 3.f, true), extreme(Ease::OutBack, 1.f, true));
  EXPECT_GT(extreme(Ease::OutElastic, 1.f, true), 1.1f);
  // Bounce stays inside but comes back down on the way.
  EXPECT_GE(extreme(Ease::OutBounce, 1.f, false), 0.f);
  EXPECT_LE(extreme(Ease::OutBounce, 1.f, true), 1.f + 1e-5f);
  // A curve that only rose would be lower at 0.35 than at 0.45, so this proves the dip after the
  // first bounce.
  EXPECT_GT(tw::Evaluate(Ease::OutBounce, 0.35f), tw::Evaluate(Ease::OutBounce, 0.45f));
}

TEST(Ease, SampledCurveJoinsItsSamples) {
  // Three samples lie at 0, 0.5 and 1, joined by straight lines. At 0.25 the value is halfway from
  // 0 to 0.8, which is 0.4, and at 0.75 halfway from 0.8 to 1, which is 0.9. Times past the end
  // give the last sample.
  auto curve = tw::EaseCurve::FromSamples({0.f, 0.8f, 1.f});
  EXPECT_NEAR(curve.Evaluate(0.25f), 0.4f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.8f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(0.75f), 0.9f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(2.f), 1.f, 1e-5f);
}

// ---------------------------------------------------------------- tweens

class TweenTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    // The base SetUp has to come first, because the runner and the object below are taken from the
    // world it prepares.
    WorldTest::SetUp();
    runner = &engine::ExtensionOf<tw::TweenRunner>(*world);
    obj = engine::NewGameObject("Target");
  }
  // A linear float tween on `value`, linked to the target object.
  tw::Tween ValueTween(float to, float duration) {
    // The start is not passed in but read through the first function when the tween begins, so a
    // test sets `value` beforehand. The link to the transform means the tween ends when `obj` is
    // destroyed.
    return tw::Value(obj->transform(), [this] { return value; }, [this](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear);
  }
  // This and `obj` belong to the world from SetUp, so a test that restarts the world must not use
  // them afterwards.
  tw::TweenRunner* runner = nullptr;
  GameObject* obj = nullptr;
  float value = 0;
};

TEST_F(TweenTest, ReachesItsEndAfterItsDurationAndCallsCompleteOnce) {
  int completes = 0;
  tw::Tween t = ValueTween(10, 1).OnComplete([&] { ++completes; });
  RunFor(0.5f);
  EXPECT_NEAR(value, 5, 0.01f);
  EXPECT_TRUE(t.IsPlaying());
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsActive());
  // A further second shows that the end is reported once and not again in later frames.
  RunFor(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(runner->count(), 0u);
}

// One row of the loop table. The tween runs from 0 to 10 in one second per loop, so `runFor` in
// seconds gives both the number of full loops and the place within the current one.
struct LoopCase {
  const char* name;
  // -1 loops without end.
  int loops;
  tw::LoopType type;
  float runFor;
  float expected;
  // Also the expected number of step callbacks, since one is raised at the end of each loop, the
  // last included.
  int completedLoops;
  bool active;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAndLoopCount) {
  const auto& c = GetParam();
  int steps = 0, completes = 0;
  tw::Tween t =
      ValueTween(10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  RunFor(c.runFor);
  EXPECT_NEAR(value, c.expected, 0.05f);
  EXPECT_EQ(t.CompletedLoops(), c.completedLoops);
  EXPECT_EQ(steps, c.completedLoops);
  EXPECT_EQ(t.IsActive(), c.active);
  // A tween that is still active has not completed yet, and one that has ended must have completed
  // exactly once, however many loops it had.
  EXPECT_EQ(completes, c.active ? 0 : 1);
}

// Yoyo turns round on each second loop: after 1.25 s the first loop is done and a quarter of the
// way back gives 10 - 2.5 = 7.5. After 10.25 s ten loops are done and the eleventh goes forward
// again, giving 2.5. An even number of yoyo loops therefore ends at 0 and an odd one at 10.
INSTANTIATE_TEST_SUITE_P(
    Engine, TweenLoops,
    ::testing::Values(LoopCase{"RestartMidThirdLoop", 3, tw::LoopType::Restart, 2.5f, 5, 2, true},
                      LoopCase{"RestartEndsAtTheEnd", 3, tw::LoopType::Restart, 3.5f, 10, 3, false},
                      LoopCase{"YoyoOnTheWayBack", 2, tw::LoopType::Yoyo, 1.25f, 7.5f, 1, true},
                      LoopCase{"YoyoTwiceEndsAtTheStart", 2, tw::LoopType::Yoyo, 2.5f, 0, 2, false},
                      LoopCase{"YoyoThriceEndsAtTheEnd", 3, tw::LoopType::Yoyo, 3.5f, 10, 3, false},
                      LoopCase{"EndlessYoyoKeepsGoing", -1, tw::LoopType::Yoyo, 10.25f, 2.5f, 10, true},
                      LoopCase{"EndlessRestart", -1, tw::LoopType::Restart, 3.5f, 5, 3, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenTest, KillLeavesTheValueAndKillWithCompleteJumpsToTheEnd) {
  struct Case {
    bool complete;
    float runFor;  // before the kill; the tween has a 0.5 s delay
    float expected;
    int completes;
  } cases[] = {{false, 1.0f, 5, 0}, {true, 1.0f, 10, 1}, {true, 0.25f, 10, 1}, {false, 0.25f, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "complete=" << c.complete << " after " << c.runFor);
    value = 0;
    int completes = 0, kills = 0;
    tw::Tween t = ValueTween(10, 1).SetDelay(0.5f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    RunFor(c.runFor);
    t.Kill(c.complete);
    EXPECT_NEAR(value, c.expected, 0.05f);
    // Running on after the kill shows that the tween no longer writes and raises no late callback.
    RunFor(2);
    EXPECT_NEAR(value, c.expected, 0.05f);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(t.IsComplete(), c.complete);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a second kill does nothing
    EXPECT_EQ(completes, c.completes);
  }
}

TEST_F(TweenTest, KillWithCompleteOnAnEndlessLoopShowsTheLoopEnd) {
  int completes = 0;
  tw::Tween t = ValueTween(10, 1).SetLoops(-1, tw::LoopType::Yoyo).OnComplete([&] { ++completes; });
  // At 1.5 s the value is 5 and on its way back to 0. Completing goes to 10, the far end of the
  // loop, and not to where the current way back would lead.
  RunFor(1.5f);
  t.Kill(true);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KeepsRunningWhileItsTargetIsInactive) {
  tw::Tween t = tw::LocalMove(obj->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
  RunFor(0.5f);
  obj->SetActive(false);
  // The object is inactive for the whole second half, so reaching 10 shows that the tween does not
  // depend on its target being active.
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, 10);
  EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCallbacks) {
  int calls = 0;
  Ref<GameObject> ref = obj;
  tw::Tween t = tw::LocalMove(obj->transform(), {10, 0, 0}, 1)
                    .OnComplete([&] { ++calls; })
                    .OnKill([&] { ++calls; })
                    .OnUpdate([&] { ++calls; });
  tw::Tween other = ValueTween(1, 1);  // linked to the same object's transform
  RunFor(0.5f);
  engine::Destroy(obj);  // at the end of this frame
  Step();
  // Read after the Step, because update callbacks have run since the start and may still run in
  // the frame in which the object goes. From here on the number must not change.
  int before = calls;
  EXPECT_FALSE(ref);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(other.IsActive());
  RunFor(1);
  EXPECT_EQ(calls, before);
  EXPECT_EQ(runner->count(), 0u);
  t.Kill(true);  // the handle stays safe
  EXPECT_EQ(calls, before);
}

TEST_F(TweenTest, TargetDestroyedFromItsOwnCallbackIsSafe) {
  // The tween destroys its own target while the runner is still busy with that tween, so the
  // runner must not go on using the target once the callback returns.
  tw::Tween t = tw::LocalMove(obj->transform(), {10, 0, 0}, 1).OnUpdate([this] {
    if (obj && !obj->destroyed()) engine::DestroyImmediate(obj);
  });
  RunFor(0.2f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TwoTweensOnOnePropertyBothRunUntilOneIsKilled) {
  tw::Tween first = ValueTween(10, 1);
  // Both tweens write the same variable in each frame. The second was made later and is updated
  // later, so its value is the one left at the end of the frame, until it is killed.
  tw::Tween second = ValueTween(-10, 2);
  RunFor(0.5f);
  EXPECT_TRUE(first.IsPlaying());
  EXPECT_LT(value, 0);  // the later one writes last
  second.Kill();
  Step();
  EXPECT_GT(value, 0);  // the first one shows through again
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, ScaledClockStandsStillWhenPausedUnscaledRuns) {
  float scaled = 0, unscaled = 0;
  tw::Value(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on the unscaled clock, while the one above follows the time
  // scale.
  tw::Value(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
  engine::Time::SetTimeScale(0);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 0.01f);
  engine::Time::SetTimeScale(2);
  // At a scale of 2, 0.25 s of real time moves the scaled tween by 0.5 s. It had stood at 0
  // through the pause, so it is now at 0.5.
  RunFor(0.25f);
  EXPECT_NEAR(scaled, 0.5f, 0.01f);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItEnds) {
  value = 3;
  tw::Tween t = ValueTween(10, 1).SetDelay(0.5f);
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(value, 3);  // not started: the start value is read when the delay ends
  // Changed while the delay still runs, so the tween must start from 4 and not from 3. After 1.0 s
  // in total it has run for 0.5 s, which gives 4 + 6 * 0.5 = 7. Elapsed leaves the delay out.
  value = 4;
  RunFor(0.6f);
  EXPECT_NEAR(value, 4 + 6 * 0.5f, 0.05f);
  EXPECT_NEAR(t.Elapsed(), 0.5f, 0.01f);
}

// Makes a tween from its Update, once.
class TweenMaker : public Component {
 public:
  std::function<void()> make;
  void Update() override {
    // `make` is emptied before the function runs, so the function is called once, and a new one
    // set during the call would wait for the next Update.
    if (make) std::exchange(make, nullptr)();
  }
};

TEST_F(TweenTest, MadeDuringAFrameItStartsWithNoTimeElapsed) {
  auto* maker = obj->AddComponent<TweenMaker>();
  Step();  // Start
  value = 2;
  // The tween is made in the middle of a frame whose time has already passed, so that frame must
  // not move it. The next one moves it by 1/60 s of the way from 2 to 10, which is 8 / 60.
  maker->make = [this] { ValueTween(10, 1); };
  Step();
  EXPECT_FLOAT_EQ(value, 2);
  Step();
  EXPECT_NEAR(value, 2 + 8 / 60.f, 1e-3f);

  // Without this the first tween would go on writing `value` beside the new one.
  tw::Kill(obj->transform());
  value = 2;
  ValueTween(10, 1);  // between frames: the next frame's time counts
  Step();
  EXPECT_NEAR(value, 2 + 8 / 60.f, 1e-3f);
}

TEST_F(TweenTest, DefaultEaseIsConfigurable) {
  runner->SetDefaultEase(Ease::Linear);
  tw::Value(0, 1, 1, [&](float v) { value = v; });
  RunFor(0.5f);
  EXPECT_NEAR(value, 0.5f, 0.01f);
  runner->SetDefaultEase(Ease::InQuad);
  // The first tween is still running and writes `value` too, but this one is later and writes
  // last. Halfway, InQuad gives 0.5 * 0.5 = 0.25.
  tw::Value(0, 1, 1, [&](float v) { value = v; });
  RunFor(0.5f);
  EXPECT_NEAR(value, 0.25f, 0.01f);
}

TEST_F(TweenTest, RelativeEndsAtStartPlusValue) {
  obj->transform()->SetLocalPosition({5, 0, 0});
  // The 3 is added to the start of 5, so the end is 8. Without SetRelative it would be the
  // position 3.
  tw::LocalMoveX(obj->transform(), 3, 0.5f).SetRelative();
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, 8);
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
  obj->transform()->SetLocalEulerAngles({0, 0, 350});
  tw::LocalRotate(obj->transform(), Vector3{0, 0, 10}, 1).SetEase(Ease::Linear);
  // From 350 to 10 degrees is 20 degrees by way of 0, so halfway the angle is about 0. Rounding
  // may show that as just above 0 or just below 360, and both are accepted. The long way round
  // would give 180.
  RunFor(0.5f);
  float z = obj->transform()->localEulerAngles().z;
  EXPECT_TRUE(z < 1 || z > 359) << z;
  RunFor(0.6f);
  EXPECT_NEAR(obj->transform()->localEulerAngles().z, 10, 0.05f);
}

TEST_F(TweenTest, HandlesOutliveTheWorld) {
  tw::Tween t = ValueTween(1, 1);
  RestartWorld();
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
  // A handle to a tween that has ended accepts further calls and still returns something to chain
  // on, so callers need not check it first.
  t.SetDelay(1).SetLoops(2);
}

TEST_F(TweenTest, KillByTargetAndCount) {
  tw::LocalMove(obj->transform(), {1, 0, 0}, 1);
  tw::Scale(obj->transform(), 2.f, 1);
  GameObject* other = engine::NewGameObject("Other");
  tw::Scale(other->transform(), 2.f, 1);
  EXPECT_TRUE(tw::IsTweening(obj->transform()));
  EXPECT_EQ(runner->CountOf(obj), 2u);  // by object: the tweens of its components
  // Killing by object reaches the tweens linked to its transform and returns how many there were.
  // The tween on the other object stays, which leaves a count of 1.
  EXPECT_EQ(tw::Kill(obj), 2);
  EXPECT_EQ(runner->count(), 1u);
  EXPECT_FALSE(tw::IsTweening(obj));
}

// ---------------------------------------------------------------- properties

struct PropertyCase {
  const char* name;
  // Starts the tween on one of the three components, and `check` gets the same three to read the
  // result. A case uses those it needs and ignores the others.
  std::function<tw::Tween(ui::RectTransform*, ui::Image*, ui::CanvasGroup*)> make;
  std::function<void(ui::RectTransform*, ui::Image*, ui::CanvasGroup*)> check;
};

class TweenProperties : public testsupport::WorldTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(TweenProperties, ReachTheirEndValue) {
  auto* canvas = testsupport::MakeCanvas(*world);
  auto* rt = testsupport::MakeRect(*world, "R", canvas, {10, 20}, {100, 50});
  auto* img = rt->gameObject()->AddComponent<ui::Image>();
  auto* group = rt->gameObject()->AddComponent<ui::CanvasGroup>();
  tw::Tween t = GetParam().make(rt, img, group);
  // Slightly more than the 0.5 s of each case, so the tween has ended and rests at its end value.
  RunFor(0.55f);
  EXPECT_TRUE(t.IsComplete());
  GetParam().check(rt, img, group);
}

// Expands to three statements and evaluates `v` in each, so it needs braces when used under an if,
// and an argument without side effects. The caller adds the last semicolon.
#define V3_NEAR(v, ex, ey, ez)      \
  EXPECT_NEAR((v).x, ex, 1e-3f);    \
  EXPECT_NEAR((v).y, ey, 1e-3f);    \
  EXPECT_NEAR((v).z, ez, 1e-3f)

// Cases that move one axis also check that the others keep their start. LocalMoveX leaves y at 20,
// and MoveY leaves x at 550 in world space, which is the canvas centre 540 plus the 10 of the
// rectangle.
INSTANTIATE_TEST_SUITE_P(
    Engine, TweenProperties,
    ::testing::Values(
        PropertyCase{"Move", [](auto* r, auto*, auto*) { return tw::Move(r, {600, 700, 1}, 0.5f); },
                     [](auto* r, auto*, auto*) { V3_NEAR(r->position(), 600, 700, 1); }},
        PropertyCase{"MoveY", [](auto* r, auto*, auto*) { return tw::MoveY(r, 1000, 0.5f); },
                     [](auto* r, auto*, auto*) { V3_NEAR(r->position(), 550, 1000, 0); }},
        PropertyCase{"LocalMove", [](auto* r, auto*, auto*) { return tw::LocalMove(r, {1, 2, 3}, 0.5f); },
                     [](auto* r, auto*, auto*) { V3_NEAR(r->localPosition(), 1, 2, 3); }},
        PropertyCase{"LocalMoveX", [](auto* r, auto*, auto*) { return tw::LocalMoveX(r, -5, 0.5f); },
                     [](auto* r, auto*, auto*) { V3_NEAR(r->localPosition(), -5, 20, 0); }},
        PropertyCase{"AnchorPos", [](auto* r, auto*, auto*) { return tw::AnchorPos(r, {-30, 40}, 0.5f); },
                     [](auto* r, auto*, auto*) { V3_NEAR(Vector3(r->anchoredPosition()), -30, 40, 0); }},
        PropertyCase{"AnchorPosY", [](auto* r, auto*, auto*) { return tw::AnchorPosY(r, 99, 0.5f); },
                     [](auto* r, auto*, auto*) { V3_NEAR(Vector3(r->anchoredPosition()), 10, 99, 0); }},
        PropertyCase{"LocalRotate", [](auto* r, auto*, auto*) { return tw::LocalRotate(r, Vector3{0, 0, 90}, 0.5f); },
                     [](auto* r, auto*, auto*) { EXPECT_NEAR(r->localEulerAngles().z, 90, 0.05f); }},
        PropertyCase{"Scale", [](auto* r, auto*, auto*) { return tw::Scale(r, Vector3{2, 3, 1}, 0.5f); },
                     [](auto* r, auto*, auto*) { V3_NEAR(r->localScale(), 2, 3, 1); }},
        PropertyCase{"SizeDelta", [](auto* r, auto*, auto*) { return tw::SizeDelta(r, {300, 10}, 0.5f); },
                     [](auto* r, auto*, auto*) { V3_NEAR(Vector3(r->sizeDelta()), 300, 10, 0); }},
        PropertyCase{"GroupAlpha", [](auto*, auto*, auto* g) { return tw::Fade(g, 0.25f, 0.5f); },
                     [](auto*, auto*, auto* g) { EXPECT_NEAR(g->alpha(), 0.25f, 1e-4f); }},
        PropertyCase{"ImageAlpha", [](auto*, auto* i, auto*) { return tw::Fade(i, 0.5f, 0.5f); },
                     [](auto*, auto* i, auto*) {
                       EXPECT_NEAR(i->color.a, 0.5f, 1e-4f);
                       // Fading changes the alpha alone, so the red of the default colour has to
                       // stay 1.
                       EXPECT_FLOAT_EQ(i->color.r, 1);
                     }},
        PropertyCase{"ImageColour", [](auto*, auto* i, auto*) { return tw::Colour(i, Color{0, 0.5f, 1, 0}, 0.5f); },
                     [](auto*, auto* i, auto*) {
                       EXPECT_NEAR(i->color.g, 0.5f, 1e-4f);
                       EXPECT_NEAR(i->color.a, 0, 1e-4f);
                     }}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- sequences

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalsAndCallbacks) {
  float a = 0, b = 0, c = 0;
  std::vector<std::string> log;
  auto make = [](float* v, float d) { return tw::Value(0, 1, d, [v](float x) { *v = x; }).SetEase(Ease::Linear); };
  tw::Sequence s = tw::NewSequence();
  s.Append(make(&a, 1))                 // 0 .. 1
      .Join(make(&b, 0.5f))             // 0 .. 0.5
      .AppendInterval(0.5f)             // 1 .. 1.5
      .AppendCallback([&] { log.push_back("cb"); })  // 1.5
      .Append(make(&c, 1))              // 1.5 .. 2.5
      .InsertCallback(0.25f, [&] { log.push_back("early"); });
  s.OnComplete([&] { log.push_back("done"); });
  // The two appended tweens and the interval add up to 1 + 0.5 + 1 = 2.5. The joined tween runs
  // beside the first, and callbacks take no time, so neither makes the sequence longer.
  EXPECT_NEAR(s.Duration(), 2.5f, 1e-5f);
  RunFor(0.5f);
  EXPECT_NEAR(a, 0.5f, 0.02f);
  EXPECT_NEAR(b, 1, 0.02f);
  // The third tween starts at 1.5 s and must not have written yet.
  EXPECT_EQ(c, 0);
  EXPECT_EQ(log, std::vector<std::string>{"early"});
  RunFor(1.5f);
  EXPECT_FLOAT_EQ(a, 1);
  // After 2.0 s in total the third tween has run from 1.5 s, half of its one second.
  EXPECT_NEAR(c, 0.5f, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "cb"}));
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(c, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "cb", "done"}));
  EXPECT_EQ(runner->count(), 0u);
}

TEST_F(TweenTest, SequenceLoopsReplayItsTweens) {
  float a = 0;
  int completes = 0;
  tw::Sequence s = tw::NewSequence();
  s.Append(tw::Value(0, 10, 1, [&](float x) { a = x; }).SetEase(Ease::Linear).OnComplete([&] { ++completes; }));
  s.SetLoops(2, tw::LoopType::Restart);
  RunFor(1.5f);
  EXPECT_NEAR(a, 5, 0.1f);
  // The inner tween reports its end once in each loop of the sequence, so it stands at 1 in the
  // middle of the second loop and at 2 when the sequence is over.
  EXPECT_EQ(completes, 1);
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(a, 10);
  EXPECT_EQ(completes, 2);

  // The first sequence lasts 2 s and has ended after 2.1 s, so it no longer writes `a`. This one
  // turns back in its second loop: 5 after 1.5 s, and 0 at the end.
  tw::Sequence y = tw::NewSequence();
  y.Append(tw::Value(0, 10, 1, [&](float x) { a = x; }).SetEase(Ease::Linear)).SetLoops(2, tw::LoopType::Yoyo);
  RunFor(1.5f);
  EXPECT_NEAR(a, 5, 0.1f);
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(a, 0);
}

TEST_F(TweenTest, NestedTweenDiesWithItsTargetWhileTheSequenceGoesOn) {
  float b = 0;
  tw::Sequence s = tw::NewSequence();
  s.Append(tw::LocalMoveX(obj->transform(), 10, 1)).Join(tw::Value(0, 1, 1, [&](float x) { b = x; }));
  RunFor(0.3f);
  // Only the first tween is linked to this object. The joined one has no target and must still
  // reach 1, and the sequence completes as if nothing had been removed.
  engine::Destroy(obj);
  RunFor(1);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStarted) {
  engine::ConsoleCapture log;
  tw::Sequence s = tw::NewSequence();
  s.AppendInterval(1);
  // The sequence counts as started after one frame, so the Append below is refused with a warning
  // and the duration stays at 1 instead of growing to 2.
  Step();
  s.Append(ValueTween(1, 1));
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "can't be changed once it has started"));
  EXPECT_NEAR(s.Duration(), 1, 1e-5f);
}

}  // namespace
