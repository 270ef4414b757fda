/*
 * Checks number counters that animate a text label: signed ones count up or down, unsigned ones
 * only count up and group their digits. A call returns a result object whose current value and
 * completed flag can be followed while the world is stepped, even without a label. The first step
 * of a count happens inside the call itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/culture.h"
#include "engine/ui/graphic.h"
#include "shell/ui/text_animations.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

class TextAnimationsTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    label = engine::NewGameObject("Coins")->AddComponent<ui::Text>();
    Step();  // a frame time for the first step
  }
  // Suits the ungrouped DOInt text only, since parsing stops at the first separator: "2,500" would
  // read as 2.
  long long Shown() const { return std::stoll(label->text); }
  ui::Text* label = nullptr;
};

TEST_F(TextAnimationsTest, EqualEndsShowAtOnceAndComplete) {
  auto r = TextAnimations::Instance()->DOInt(label, 100, 100, 0.75f);
  EXPECT_EQ(label->text, "100");
  EXPECT_TRUE(r->completed);
  auto z = TextAnimations::Instance()->DOInt(label, 5, 9, 0);  // no time: the end at once
  EXPECT_EQ(label->text, "9");
  EXPECT_TRUE(z->completed);
}

TEST_F(TextAnimationsTest, CountsUpThenCompletesTheFrameAfterShowingTheEnd) {
  auto r = TextAnimations::Instance()->DOInt(label, 0, 100, 0.75f);
  EXPECT_EQ(label->text, "2");  // first step inside the call: 1/60 s of 0.75 s
  std::vector<long long> shown{Shown()};
  // The limit of 100 entries ends the loop if the count never completes.
  while (!r->completed && shown.size() < 100) {
    // Remembers whether the end was already on show, so the check below applies only to the frame
    // that first shows 100.
    bool endShownBefore = shown.back() == 100;
    Step();
    shown.push_back(Shown());
    if (!endShownBefore && shown.back() == 100) {
      EXPECT_FALSE(r->completed);  // completes the next frame
    }
  }
  EXPECT_TRUE(r->completed);
  EXPECT_EQ(r->currentValue, 100);
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]);
  // 0.75 s is 45 frames; the 2 added and the tolerance leave room for the completing frame and
  // rounding.
  EXPECT_NEAR(static_cast<double>(shown.size()), 0.75 * 60 + 2, 2);
  // Entry 0 is the step made inside the call, so entry 22 is step 23 of 45, about 51.
  EXPECT_NEAR(static_cast<double>(shown[22]), 100.0 * 23 / 45, 2);  // about halfway at 0.38 s
}

TEST_F(TextAnimationsTest, CountsDownToTheEnd) {
  auto r = TextAnimations::Instance()->DOInt(label, 200, 50, 1);
  long long prev = Shown();
  EXPECT_LE(prev, 200);
  // Seventy frames outlast the 60 of the count, so the loop also proves that the value stays at 50
  // afterwards.
  for (int i = 0; i < 70; ++i) {
    Step();
    EXPECT_LE(Shown(), prev);
    EXPECT_GE(Shown(), 50);
    prev = Shown();
  }
  EXPECT_EQ(label->text, "50");
  EXPECT_TRUE(r->completed);
}

TEST_F(TextAnimationsTest, FullIntRangeDoesNotOverflow) {
  // The distance between these ends is 4294967295, more than a signed 32-bit number holds. A
  // wrapped result would show up as a value that falls.
  const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  auto r = TextAnimations::Instance()->DOInt(label, lo, hi, 1);
  long long prev = Shown();
  // 29 frames and the step inside the call make 30 of 60. The value is then near 0, and the 1e8
  // allowed is a little more than one frame's move of about 7.2e7.
  for (int i = 0; i < 29; ++i) {
    Step();
    EXPECT_GE(Shown(), prev);
    prev = Shown();
  }
  EXPECT_NEAR(static_cast<double>(Shown()), 0.0, 1e8);  // halfway through the range
  RunFor(1);
  EXPECT_EQ(label->text, std::to_string(hi));
  EXPECT_TRUE(r->completed);
}

TEST_F(TextAnimationsTest, ULongGroupsThousandsWithTheCultureSeparator) {
  auto down = TextAnimations::Instance()->DOULong(label, 500, 20, 1);
  EXPECT_EQ(label->text, "20");  // counts only upwards: the end at once
  EXPECT_TRUE(down->completed);

  auto r = TextAnimations::Instance()->DOULong(label, 0, 2500, 1);
  RunFor(1.1f);
  EXPECT_EQ(label->text, "2,500");
  EXPECT_TRUE(r->completed);

  engine::ExtensionOf<Culture>(*world).numberGroupSeparator = std::string(".");
  TextAnimations::Instance()->DOULong(label, 1234567890123ull, 1234567890123ull, 1);
  EXPECT_EQ(label->text, "1.234.567.890.123");
  // A double cannot hold this maximum exactly, so the last digits prove that the end value itself
  // is shown and not a rounded product.
  auto big = TextAnimations::Instance()->DOULong(label, 0, std::numeric_limits<uint64_t>::max(), 0.5f);
  RunFor(0.6f);
  EXPECT_EQ(label->text, "18.446.744.073.709.551.615");
  EXPECT_TRUE(big->completed);
}

TEST_F(TextAnimationsTest, KillLeavesTheLastValueShown) {
  auto r = TextAnimations::Instance()->DOInt(label, 0, 1000, 1);
  RunFor(0.5f);
  std::string atKill = label->text;
  TextAnimations::Instance()->Kill(r->animationRoutine);
  RunFor(1);
  EXPECT_EQ(label->text, atKill);
  // The result object agrees with the label, while completed stays false and so tells a stopped
  // count from a finished one.
  EXPECT_EQ(std::to_string(r->currentValue), atKill);
  EXPECT_FALSE(r->completed);
}

TEST_F(TextAnimationsTest, CountsRunWithoutALabelAndSurviveItsDestruction) {
  auto none = TextAnimations::Instance()->DOInt(nullptr, 0, 10, 0.2f);
  auto r = TextAnimations::Instance()->DOULong(label, 0, 10, 0.2f);
  // Three frames are 0.05 s of 0.2 s, so the label is destroyed in the middle of the count.
  Step(3);
  engine::Destroy(label->gameObject());
  RunFor(0.5f);
  EXPECT_TRUE(none->completed);
  EXPECT_TRUE(r->completed);
  // The count went on to its end without the label, so the result must not depend on it.
  EXPECT_EQ(r->currentValue, 10u);
}

}  // namespace
