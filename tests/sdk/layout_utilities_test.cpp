/*
 * Runs the tablet test, the canvas scale switch, the size limiter and the rotator inside a test
 * world. SetScreen replaces the shared screen description, so it comes before the code that reads
 * it. The canvas test checks both the switch a component makes by itself and the one made by
 * direct calls. The limiter test steps the world between a changed size and reading the rectangle,
 * because the limits are applied during a step.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"
#include "sdk/tourney/platform/layout_utilities.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using Tessil::Common::Utility::CanvasScaleChange;
using Tessil::Common::Utility::RectSizeLimiter;
using Tessil::Common::Utility::TabletDetect;

namespace {

class LayoutUtilitiesTest : public testsupport::WorldTest {
 protected:
  void SetScreen(int width, int height, float dpi) {
    ui::ScreenInfo s;
    s.width = width;
    s.height = height;
    s.dpi = dpi;
    ui::Screen::Set(s);
  }
};

TEST_F(LayoutUtilitiesTest, TabletTable) {
  struct Case {
    int width, height;
    float dpi;
    bool tablet;
  } cases[] = {
      {1536, 2048, 264, true},    // ratio 1.33, about 9.7 inches
      {2048, 1536, 264, true},    // the same turned
      {1080, 2400, 400, false},   // ratio 2.22
      {1200, 1800, 400, false},   // ratio exactly 1.5
      {1200, 1600, 400, false},   // squarish but 5 inches
      {1536, 2048, 0, false},     // density unknown
      {0, 2048, 264, false},      // no screen side
      {0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SetScreen(c.width, c.height, c.dpi);
    EXPECT_EQ(TabletDetect::IsTablet(), c.tablet) << c.width << "x" << c.height << " at " << c.dpi;
  }
  SetScreen(1536, 2048, 264);
  // The diagonal is sqrt(1536² + 2048²) = 2560 pixels, and 2560 / 264 gives 9.697 inches.
  EXPECT_NEAR(TabletDetect::DeviceDiagonalSizeInInches(), 9.697f, 0.01f);
}

TEST_F(LayoutUtilitiesTest, CanvasScaleFollowsTheTabletTest) {
  auto build = [&](bool automatic) {
    auto* canvas = world->CreateObject<ui::RectTransform>("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto* scaler = canvas->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    world->Build([&] {
      auto* change = canvas->AddComponent<CanvasScaleChange>();
      change->value = 1.5f;
      change->auto_ = automatic;
    });
    return scaler;
  };
  SetScreen(1536, 2048, 264);
  auto* tablet = build(true);
  // No method of the component was called: with auto_ set, it has switched the scaler by itself.
  EXPECT_EQ(tablet->uiScaleMode, ui::ScaleMode::ConstantPixelSize);
  EXPECT_FLOAT_EQ(tablet->scaleFactor, 1.5f);
  EXPECT_EQ(build(false)->uiScaleMode, ui::ScaleMode::ScaleWithScreenSize);

  SetScreen(1080, 2400, 400);
  auto* phone = build(false);
  auto* change = phone->GetComponent<CanvasScaleChange>();
  change->SetToTabletView(2.f);
  EXPECT_FLOAT_EQ(phone->scaleFactor, 2.f);
  // Even after the tablet view was set by hand, the check on a phone screen must end in
  // ScaleWithScreenSize.
  change->TabletCheck();
  EXPECT_EQ(phone->uiScaleMode, ui::ScaleMode::ScaleWithScreenSize);
}

TEST_F(LayoutUtilitiesTest, SizeLimiterHoldsEachAxisWithinItsLimits) {
  auto* canvas = testsupport::MakeCanvas(*world);
  auto* rect = testsupport::MakeRect(*world, "Panel", canvas, {}, {500, 200});
  auto* limiter = rect->gameObject()->AddComponent<RectSizeLimiter>();
  limiter->rectTransform = rect;
  Step();
  EXPECT_EQ(rect->rect().width, 500);  // both limits 0: nothing changes
  EXPECT_FALSE(limiter->drivesWidth());

  // A limit of 0 leaves its axis free: the width is cut from 500 to 300, the height stays 200 and
  // is not driven.
  limiter->SetMaxSize({300, 0});
  Step();
  EXPECT_EQ(rect->rect().width, 300);
  EXPECT_EQ(rect->rect().height, 200);
  EXPECT_TRUE(limiter->drivesWidth());
  EXPECT_FALSE(limiter->drivesHeight());

  limiter->SetMinSize({0, 250});
  // The maximum of the earlier call still holds beside the new minimum: 800 is cut to 300 and 200
  // is raised to 250.
  rect->SetSizeDelta({800, 200});  // a later change of size is limited again
  Step();
  EXPECT_EQ(rect->rect().width, 300);
  EXPECT_EQ(rect->rect().height, 250);

  // Disabling gives up the width at once, before a step, and the 800 set afterwards stays.
  limiter->SetEnabled(false);
  EXPECT_FALSE(limiter->drivesWidth());
  rect->SetSizeDelta({800, 100});
  Step();
  EXPECT_EQ(rect->rect().width, 800);
}

TEST_F(LayoutUtilitiesTest, RotateTurnsClockwiseAtItsSpeed) {
  auto* go = world->CreateObject("Spinner");
  go->AddComponent<Tessil::Common::Rotate>()->speed = 90;
  RunFor(1.f);
  // A clockwise turn lowers z: 90 degrees in one second lead from 0 to -90, which reads as 270.
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 270.f, 0.5f);
}

}  // namespace
