/*
 * Runs the UI effects frame by frame and checks the transform or alpha they produce, and through
 * the TweenRunner how many tweens they hold. Most effects are added to an inactive object, so that
 * their fields are set before activation starts them. Deactivating the object, or the dots' own
 * stop call, must end the motion, which several tests prove by a tween count of zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "shell/ui/ui_effects.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::ui;
using testsupport::MakeRect;

namespace {

class EffectsTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    canvas = testsupport::MakeCanvas(*world);
    runner = &engine::ExtensionOf<tween::TweenRunner>(*world);
    // With a linear default, values partway can be worked out by hand: half of a pulse from 1 to 2
    // reads 1.5.
    runner->SetDefaultEase(tween::Ease::Linear);
  }
  RectTransform* canvas = nullptr;
  tween::TweenRunner* runner = nullptr;
};

TEST_F(EffectsTest, WaveFadesGrowsAndPutsItselfAwayAfterTheLongerPart) {
  auto* rt = MakeRect(*world, "Wave", canvas);
  rt->gameObject()->SetActive(false);
  auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
  // Deliberately not 1, so the alpha check after activation shows that the effect sets its own
  // starting value.
  group->SetAlpha(0.3f);
  auto* wave = rt->gameObject()->AddComponent<TweenWaveEffect>();
  wave->scaleDuration = 0.4f;
  // Longer than the scale's 0.4 s, so the object must stay active until 0.6 s.
  wave->fadeDuration = 0.6f;
  wave->endScale = 2;
  // The second round begins with scale 2 and alpha 0 left over from the first, so both starting
  // values have to be restored.
  for (int round = 0; round < 2; ++round) {  // activating again replays it
    rt->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_FLOAT_EQ(rt->localScale().x, 1);
    float t = SecondsUntil([&] { return !rt->gameObject()->activeSelf(); });
    EXPECT_NEAR(t, 0.6f, 1.5f * testsupport::kStep);
    EXPECT_NEAR(rt->localScale().x, 2, 1e-3f);
    // The alpha is read a little later, so a last write of the fade that lands just after the
    // deactivation still counts.
    RunFor(0.1f);
    EXPECT_NEAR(group->alpha(), 0, 1e-3f);
  }
}

TEST_F(EffectsTest, BlinkPulsesFromWhereItWasWhenActivated) {
  auto* rt = MakeRect(*world, "Blink", canvas);
  rt->gameObject()->SetActive(false);
  auto* blink = rt->gameObject()->AddComponent<TweenBlinkScale>();
  blink->scaleMaxValue = 2;
  // One way of the pulse takes a second here, so after 0.5 s the scale is halfway from 1 to 2.
  blink->animationRate = 1;
  rt->gameObject()->SetActive(true);
  RunFor(0.5f);
  rt->gameObject()->SetActive(false);
  float half = rt->localScale().x;
  EXPECT_NEAR(half, 1.5f, 0.02f);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(rt->localScale().x, half);  // killed: stays where the pulse left it
  EXPECT_EQ(runner->CountOf(rt), 0u);
  rt->gameObject()->SetActive(true);
  float lo = 10, hi = 0;
  // 180 steps cover more than one full pulse up and down. The starting values 10 and 0 lie outside
  // the pulse, so the first sample replaces both.
  for (int i = 0; i < 180; ++i) {
    Step();
    lo = std::min(lo, rt->localScale().x);
    hi = std::max(hi, rt->localScale().x);
  }
  // The new low is the 1.5 at which the object was left, not its first scale of 1.
  EXPECT_NEAR(lo, half, 0.02f);
  EXPECT_NEAR(hi, 2, 0.02f);
}

TEST_F(EffectsTest, IdleScaleAndPositionLoopStartOnActivationAndDieOnDeactivation) {
  auto* idleRt = MakeRect(*world, "Idle", canvas);
  idleRt->gameObject()->SetActive(false);
  auto* idle = idleRt->gameObject()->AddComponent<TweenIdleScaleAnimation>();
  idle->startScale = {0.9f, 0.9f, 1};
  idle->endScale = {1.1f, 1.1f, 1};
  idle->animationRate = 0.5f;

  auto* loopRt = MakeRect(*world, "Loop", canvas, {0, 50});
  loopRt->gameObject()->SetActive(false);
  auto* loop = loopRt->gameObject()->AddComponent<TweenPositionLoop>();
  loop->offsetDirection = {0, -1};
  loop->offset = 100;
  loop->animationDuration = 0.5f;
  loop->delay = 0.2f;

  idleRt->gameObject()->SetActive(true);
  loopRt->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(idleRt->localScale().x, 0.9f);
  EXPECT_FLOAT_EQ(loopRt->anchoredPosition().y, -50);  // the offset start
  RunFor(0.5f);
  EXPECT_NEAR(idleRt->localScale().x, 1.1f, 1e-3f);
  // At 1.0 s the position loop has run for 0.8 s after its delay: one whole loop of 0.5 s and 0.3
  // s of the next, which is 0.6 of the way from -50 to 50, or 10.
  RunFor(0.5f);
  EXPECT_NEAR(idleRt->localScale().x, 0.9f, 1e-3f);  // there and back
  // Restart loops: after 0.2 s delay, a loop every 0.5 s, each from the offset position.
  EXPECT_NEAR(loopRt->anchoredPosition().y, -50 + 100 * 0.6f, 1);
  EXPECT_GE(loop->tween.CompletedLoops(), 1);

  idleRt->gameObject()->SetActive(false);
  loopRt->gameObject()->SetActive(false);
  // Counts the tweens of the whole runner, so it covers both effects at once.
  EXPECT_EQ(runner->count(), 0u);
}

TEST_F(EffectsTest, PositionLoopWithoutDelayStartsOnTheFrameAfterItsActivation) {
  auto* rt = MakeRect(*world, "Loop", canvas, {0, 50});
  rt->gameObject()->SetActive(false);
  auto* loop = rt->gameObject()->AddComponent<TweenPositionLoop>();
  loop->offsetDirection = {0, -1};
  loop->offset = 100;
  loop->animationDuration = 0.5f;
  rt->gameObject()->SetActive(true);
  EXPECT_EQ(runner->CountOf(rt), 0u);  // a wait of 0 lasts one frame, as every wait does
  Step();
  EXPECT_EQ(runner->CountOf(rt), 1u);
}

TEST_F(EffectsTest, DotsStartHalfASecondApartAndStopForGood) {
  auto* row = MakeRect(*world, "Waiting", canvas);
  // The row is already active, so the dot list has to be filled before the first step, when Start
  // runs.
  auto* dots = row->gameObject()->AddComponent<DotTextAnimation>();
  std::vector<RectTransform*> d;
  for (int i = 0; i < 3; ++i) {
    d.push_back(MakeRect(*world, "Dot" + std::to_string(i), row, {i * 20.f, 0}, {10, 10}));
    dots->dotText.emplace_back(d.back());
  }
  std::vector<float> startedAt(3, -1);
  float t = 0;
  // Notes the first step at which each dot has a tween. It shares t, startedAt and d with the test
  // by reference; time spent in RunFor does not reach t, which is why t is set by hand further
  // down.
  auto watch = [&](float until) {
    while (t < until) {
      Step();
      t += testsupport::kStep;
      for (int i = 0; i < 3; ++i)
        if (startedAt[i] < 0 && runner->CountOf(d[i]) > 0) startedAt[i] = t;
    }
  };
  // Stops between the first dot's start at 0.5 s and the second's at 1.0 s, so two dots are still
  // waiting when the animation is switched off.
  watch(0.7f);
  EXPECT_NEAR(startedAt[0], 0.5f + testsupport::kStep, 1.5f * testsupport::kStep);  // Start runs on frame 1
  EXPECT_LT(startedAt[1], 0);
  RunFor(0.1f);
  EXPECT_GT(d[0]->localPosition().y, 0);  // bouncing
  dots->SetAnimationInactive();
  for (auto* dot : d) EXPECT_FALSE(dot->gameObject()->activeSelf());
  EXPECT_EQ(runner->count(), 0u);  // no tween left on any hidden dot
  t = 0.8f;
  // Runs past 1.0 s and 1.5 s, when the other two dots would have started had the stop merely
  // ended the running tweens.
  watch(2.5f);
  EXPECT_LT(startedAt[1], 0);
  EXPECT_LT(startedAt[2], 0);

  // Left alone, the three dots start at 0.5, 1.0 and 1.5 s.
  auto* row2 = MakeRect(*world, "Waiting2", canvas);
  auto* dots2 = row2->gameObject()->AddComponent<DotTextAnimation>();
  for (int i = 0; i < 3; ++i) {
    // Overwrites the entries of d, so watch now follows the new dots.
    d[i] = MakeRect(*world, "Dot" + std::to_string(i), row2, {i * 20.f, 0}, {10, 10});
    dots2->dotText.emplace_back(d[i]);
  }
  startedAt.assign(3, -1);
  t = 0;
  watch(1.8f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(startedAt[i], 0.5f * (i + 1) + testsupport::kStep, 1.5f * testsupport::kStep);
  EXPECT_TRUE(dots2->dotsTween.IsPlaying());
  EXPECT_EQ(runner->count(), 3u);
  dots2->SetAnimationInactive();
  EXPECT_EQ(runner->count(), 0u);  // the earlier dots' tweens too, not only the last one
}

TEST_F(EffectsTest, ShineSweepsRestsAndJumpsBack) {
  auto* holder = MakeRect(*world, "Button", canvas);
  holder->gameObject()->SetActive(false);
  auto* shine = MakeRect(*world, "Shine", holder, {-100, 0}, {20, 100});
  auto* fx = holder->gameObject()->AddComponent<UIShineEffect>();
  fx->shineImage = shine;
  fx->speed = 400;
  fx->distance = 200;
  fx->waitTime = 0.5f;
  holder->gameObject()->SetActive(true);
  float t = SecondsUntil([&] { return shine->anchoredPosition().x >= 100 - 1e-3f; });
  // From -100 the shine covers a distance of 200 at 400 per second and reaches 100 after 0.5 s.
  EXPECT_NEAR(t, 0.5f, 2 * testsupport::kStep);
  RunFor(0.4f);
  EXPECT_NEAR(shine->anchoredPosition().x, 100, 1e-3f);  // resting at the far end
  // 0.6 s after arrival the 0.5 s rest is over and the second sweep is about 0.1 s old, so x is
  // near -60.
  RunFor(0.2f);
  EXPECT_LT(shine->anchoredPosition().x, 0);  // crossing again from the start
  holder->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(shine->anchoredPosition().x, -100);

  // Without a distance there is nothing to sweep, and the shine has to stay at its start.
  fx->distance = 0;
  holder->gameObject()->SetActive(true);
  RunFor(2);
  EXPECT_FLOAT_EQ(shine->anchoredPosition().x, -100);
}

TEST_F(EffectsTest, StripWrapsAfterOneWidthOnlyWhenMovingForward) {
  auto* strip = MakeRect(*world, "Strip", canvas);
  auto* a = MakeRect(*world, "A", strip, {0, 0}, {500, 100});
  auto* b = MakeRect(*world, "B", strip, {500, 0}, {500, 100});
  auto* scroll = strip->gameObject()->AddComponent<InfiniteScrolling>();
  scroll->speed = 600;
  Step();  // Start, first step
  EXPECT_FLOAT_EQ(scroll->allowedOffset, 500);
  float t = SecondsUntil([&] { return strip->GetChild(0) == b; }, 2);
  // The strip wraps after one child's width: 500 at 600 per second is about 0.83 s.
  EXPECT_NEAR(t, 500.f / 600.f, 1.5f * testsupport::kStep);
  EXPECT_FLOAT_EQ(a->anchoredPosition().x, -1000);
  EXPECT_EQ(strip->GetChild(1), a);
  // The distance counted towards the next wrap starts again from zero.
  EXPECT_NEAR(scroll->offset, 0, 1e-4f);

  auto* back = MakeRect(*world, "Back", canvas);
  MakeRect(*world, "C", back, {}, {500, 100});
  MakeRect(*world, "D", back, {500, 0}, {500, 100});
  auto* rev = back->gameObject()->AddComponent<InfiniteScrolling>();
  rev->speed = -600;
  RunFor(3);
  // Three seconds at -600 make -1800, more than three widths, yet the strip keeps going and its
  // children keep their order. The tolerance of 15 leaves room for a step more or less.
  EXPECT_NEAR(back->anchoredPosition().x, -1800, 15);
  EXPECT_EQ(back->GetChild(0)->name(), "C");
}

TEST_F(EffectsTest, RotateTurnsClockwise) {
  auto* rt = MakeRect(*world, "Spinner", canvas);
  rt->gameObject()->AddComponent<Rotate>()->speed = 90;
  RunFor(1);
  // Clockwise is a falling z angle, so a quarter turn is -90, which reads as 270.
  EXPECT_NEAR(rt->localEulerAngles().z, 270, 2);
}

}  // namespace
