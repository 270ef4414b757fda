/*
 * Tests UI components that adapt to the screen: safe-area anchors, shrinking content into a
 * parent, a sprite's aspect ratio, scaling by screen ratio and switching the canvas scale mode. A
 * test first gives UiSystem a phone screen, then hangs rects under a canvas, fills in a
 * component's fields and reads back the result. Where a component acts on activation, its object
 * is switched off while the fields are set; where it acts over frames, Step() advances the world
 * before the checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_system.h"
#include "shell/ui/layout_components.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::ui;
using testsupport::MakeRect;

namespace {

class LayoutComponentsTest : public testsupport::WorldTest {
 protected:
  ScreenInfo Phone(int w, int h, Rect safe = {}) {
    ScreenInfo s;
    s.width = w;
    s.height = h;
    s.safeArea = safe;
    s.isMobile = true;
    return s;
  }
  // Sets the screen before the canvas exists, so whatever is activated under it starts from the
  // requested size.
  RectTransform* CanvasOn(const ScreenInfo& s) {
    engine::ExtensionOf<UiSystem>(*world).SetScreen(s);
    auto* go = engine::NewGameObject<RectTransform>("Canvas");
    go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;  // the fit works in pixels whatever the scale
    return testsupport::AsRect(go);
  }
  // Unlike CanvasOn, changes the screen under live components and then runs one frame, so that
  // they have noticed it before the caller asserts.
  void SetScreenNextFrame(const ScreenInfo& s) {
    engine::ExtensionOf<UiSystem>(*world).SetScreen(s);
    Step();
  }
};

// The four edge flags reach the component only when fitNew is true; the SafeAreaFit rows just
// carry true. min and max are the expected anchors as fractions of the screen.
struct SafeCase {
  const char* name;
  int width, height;
  Rect safe;
  bool fitNew, fitTop, fitBottom, fitLeft, fitRight;
  Vector2 min, max;
};

class SafeAreaAnchors : public LayoutComponentsTest, public ::testing::WithParamInterface<SafeCase> {};

TEST_P(SafeAreaAnchors, AnchorsToTheSafeArea) {
  const auto& c = GetParam();
  auto* canvas = CanvasOn(Phone(c.width, c.height, c.safe));
  auto* panel = MakeRect(*world, "Panel", canvas, {5, 5}, {-10, -10});
  // Inactive while the flags are filled in: the anchors are checked right after reactivation
  // without a Step, so activation itself has to apply them.
  panel->gameObject()->SetActive(false);
  if (c.fitNew) {
    auto* f = panel->gameObject()->AddComponent<SafeAreaFitNew>();
    f->fitTop = c.fitTop;
    f->fitBottom = c.fitBottom;
    f->fitLeft = c.fitLeft;
    f->fitRight = c.fitRight;
  } else {
    panel->gameObject()->AddComponent<SafeAreaFit>();
  }
  panel->gameObject()->SetActive(true);
  EXPECT_NEAR(panel->anchorMin().x, c.min.x, 1e-5f);
  EXPECT_NEAR(panel->anchorMin().y, c.min.y, 1e-5f);
  EXPECT_NEAR(panel->anchorMax().x, c.max.x, 1e-5f);
  EXPECT_NEAR(panel->anchorMax().y, c.max.y, 1e-5f);
  EXPECT_FLOAT_EQ(panel->sizeDelta().x, -10);  // only the anchors change
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 5);
}

// Anchors are the safe area's edges divided by the screen size, and an edge whose flag is off goes
// to the screen's border. For NotchAndHomeBar the bottom is 102 / 2532 and the top (102 + 2343) /
// 2532. LandscapeSideNotch has a safe right edge at 90 + 2220 = 2310 of 2400, yet expects 1
// because fitRight is off.
INSTANTIATE_TEST_SUITE_P(
    Shell, SafeAreaAnchors,
    ::testing::Values(
        SafeCase{"TopNotch", 1080, 2400, {0, 0, 1080, 2310}, false, true, true, true, true, {0, 0}, {1, 0.9625f}},
        SafeCase{"TopNotchNotFittedAtTheTop", 1080, 2400, {0, 0, 1080, 2310}, true, false, true, true, true, {0, 0},
                 {1, 1}},
        SafeCase{"NotchAndHomeBar", 1170, 2532, {0, 102, 1170, 2343}, false, true, true, true, true,
                 {0, 102.f / 2532}, {1, 2445.f / 2532}},
        SafeCase{"HomeBarLeftOutWithFitNew", 1170, 2532, {0, 102, 1170, 2343}, true, true, false, true, true, {0, 0},
                 {1, 2445.f / 2532}},
        SafeCase{"LandscapeSideNotch", 2400, 1080, {90, 0, 2220, 1080}, true, true, true, true, false,
                 {90.f / 2400, 0}, {1, 1}},
        SafeCase{"NoSafeAreaMeansTheWholeScreen", 1080, 1920, {}, false, true, true, true, true, {0, 0}, {1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LayoutComponentsTest, ScreenChangesRaiseTheEventOncePerInstance) {
  auto* canvas = CanvasOn(Phone(1080, 2400, {0, 0, 1080, 2310}));
  auto* a = MakeRect(*world, "A", canvas)->gameObject()->AddComponent<SafeAreaFit>();
  MakeRect(*world, "B", canvas)->gameObject()->AddComponent<SafeAreaFit>();
  MakeRect(*world, "C", canvas)->gameObject()->AddComponent<SafeAreaFitNew>();
  int fit = 0, fitNew = 0;
  // The events belong to the classes, so one handler hears all instances of its class: a change
  // gives fit two calls, from A and B, and fitNew one, from C.
  SafeAreaFit::OnResolutionOrOrientationChanged.Add([&] { ++fit; });
  SafeAreaFitNew::OnResolutionOrOrientationChanged.Add([&] { ++fitNew; });
  Step(2);
  EXPECT_EQ(fit, 0);
  // Max is (1, 0.9625) here. Fitting the turned screen would give (1, 1), since 90 + 2310 = 2400,
  // so the later comparison can tell a re-applied fit from an untouched one.
  Vector2 anchors = a->rectTransform->anchorMax();

  // Size and orientation change in the same frame, yet an instance raises the event once, hence 2
  // and not 4.
  ScreenInfo turned = Phone(2400, 1080, {90, 0, 2310, 1080});
  turned.orientation = ScreenOrientation::LandscapeLeft;
  SetScreenNextFrame(turned);
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(fitNew, 1);
  EXPECT_EQ(a->rectTransform->anchorMax(), anchors);  // not re-applied
  EXPECT_EQ(a->lastSafeArea, (Rect{90, 0, 2310, 1080}));

  ScreenInfo safeOnly = turned;
  safeOnly.safeArea = {0, 0, 2400, 1080};
  SetScreenNextFrame(safeOnly);
  EXPECT_EQ(fit, 2);  // a new safe area alone is only recorded
  EXPECT_EQ(a->lastSafeArea, (Rect{0, 0, 2400, 1080}));

  ScreenInfo resized = safeOnly;
  resized.width = 2000;
  SetScreenNextFrame(resized);
  EXPECT_EQ(fit, 4);

  // Off a phone or tablet, turning alone is not watched.
  ScreenInfo desk = resized;
  desk.isMobile = false;
  // Leaving mobile gets its own frame, so the next one differs by orientation alone.
  SetScreenNextFrame(desk);
  desk.orientation = ScreenOrientation::Portrait;
  SetScreenNextFrame(desk);
  EXPECT_EQ(fit, 4);
}

TEST_F(LayoutComponentsTest, FitInsideParentShrinksAndCompensatesAgainOnEachUpdate) {
  auto* canvas = CanvasOn(Phone(1080, 1920));
  auto* parent = MakeRect(*world, "Parent", canvas, {}, {800, 900});
  auto* content = MakeRect(*world, "Content", parent);
  auto* required = MakeRect(*world, "Required", content, {}, {700, 950});
  auto* comp = MakeRect(*world, "Comp", canvas, {}, {100, 100});
  content->gameObject()->SetActive(false);
  auto* fit = content->gameObject()->AddComponent<FitInsideParent>();
  fit->parent = parent;
  fit->content = content;
  fit->requiredHeigRect = required;
  fit->requiredHeightOffset = 50;
  fit->compensateRect.emplace_back(comp);
  content->gameObject()->SetActive(true);
  Step();  // Start
  // 950 + 50 = 1000 is required in a parent 900 high, so ratioDiff is (1000 - 900) / 1000 = 0.1
  // and the scale 1 - 0.1 = 0.9. Comp grows by 250 on both axes.
  EXPECT_FLOAT_EQ(fit->requiredContentHeight, 1000);
  EXPECT_NEAR(fit->ratioDiff, 0.1f, 1e-6f);
  EXPECT_NEAR(content->localScale().x, 0.9f, 1e-5f);
  EXPECT_NEAR(content->localScale().z, 0.9f, 1e-5f);
  EXPECT_NEAR(comp->sizeDelta().x, 350, 1e-2f);
  EXPECT_NEAR(comp->sizeDelta().y, 350, 1e-2f);
  // The pass builds on the current values instead of starting over: 0.9 * 0.9 = 0.81 and 350 + 250
  // = 600.
  fit->UpdateAll();  // still overflowing: shrinks and enlarges again
  EXPECT_NEAR(content->localScale().x, 0.81f, 1e-5f);
  EXPECT_NEAR(comp->sizeDelta().x, 600, 1e-2f);

  // By width, with no height fit before: shrinks, compensates by nothing.
  auto* content2 = MakeRect(*world, "Content2", parent);
  content2->gameObject()->SetActive(false);
  auto* byWidth = content2->gameObject()->AddComponent<FitInsideParent>();
  byWidth->parent = parent;
  byWidth->content = content2;
  byWidth->requiredHeigRect = required;
  byWidth->requiredWidthOffset = 300;  // 1000 wide in 800
  // With the height check off, ratioDiff keeps its initial 0 and comp2 its 100, although the
  // content shrinks to 800 / 1000 = 0.8.
  byWidth->CheckHeight = false;
  byWidth->CheckWidth = true;
  auto* comp2 = MakeRect(*world, "Comp2", canvas, {}, {100, 100});
  byWidth->compensateRect.emplace_back(comp2);
  content2->gameObject()->SetActive(true);
  Step();
  EXPECT_NEAR(content2->localScale().x, 0.8f, 1e-5f);
  EXPECT_FLOAT_EQ(byWidth->ratioDiff, 0);
  EXPECT_FLOAT_EQ(comp2->sizeDelta().x, 100);
}

TEST_F(LayoutComponentsTest, AspectRatioFromTheSpriteOnceItHasOne) {
  auto* canvas = CanvasOn(Phone(1080, 1920));
  auto* rt = MakeRect(*world, "Picture", canvas, {}, {300, 300});
  rt->gameObject()->SetActive(false);
  auto* image = rt->gameObject()->AddComponent<Image>();
  auto* fitter = rt->gameObject()->AddComponent<AspectRatioFitter>();
  fitter->aspectMode = AspectRatioFitter::AspectMode::WidthControlsHeight;
  auto* set = rt->gameObject()->AddComponent<SetAspectRatio>();
  set->image = image;
  set->fitter = fitter;
  rt->gameObject()->SetActive(true);
  // Frames without a sprite leave the ratio at 1, and the component must still be waiting when one
  // arrives.
  Step(5);
  EXPECT_FLOAT_EQ(fitter->aspectRatio, 1);
  image->SetSprite("avatar_3", {200, 100});
  Step(2);
  EXPECT_FLOAT_EQ(fitter->aspectRatio, 2);
  EXPECT_NEAR(rt->rect().height, 150, 1e-3f);
  image->SetSprite("wide", {400, 100});  // a later change is not followed
  Step(2);
  EXPECT_FLOAT_EQ(fitter->aspectRatio, 2);

  ConsoleCapture log;  // an unknown texture size is said, and nothing is divided by zero
  auto* rt2 = MakeRect(*world, "Unknown", canvas);
  rt2->gameObject()->SetActive(false);
  auto* image2 = rt2->gameObject()->AddComponent<Image>();
  // Writes the name straight to the field, without the size that SetSprite takes, so the ratio
  // stays at 1 and a warning names the sprite.
  image2->sprite = "remote_picture";
  auto* fitter2 = rt2->gameObject()->AddComponent<AspectRatioFitter>();
  auto* set2 = rt2->gameObject()->AddComponent<SetAspectRatio>();
  set2->image = image2;
  set2->fitter = fitter2;
  rt2->gameObject()->SetActive(true);
  Step(2);
  EXPECT_FLOAT_EQ(fitter2->aspectRatio, 1);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "remote_picture"));
}

struct ScalerCase {
  const char* name;
  int width, height;
  Rect safe;
  bool withSafeArea;
  Vector2 minRes, maxRes;
  float expected;  // < 0: scale left alone
};

class AutoScaling : public LayoutComponentsTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(AutoScaling, ScaleFollowsTheScreenRatio) {
  const auto& c = GetParam();
  auto* canvas = CanvasOn(Phone(c.width, c.height, c.safe));
  auto* rt = MakeRect(*world, "Board", canvas);
  // No computed case expects 0.5, so a scale left alone can be told from a written one, also on z,
  // where writing gives 1.
  rt->SetLocalScale({0.5f, 0.5f, 0.5f});
  auto* s = rt->gameObject()->AddComponent<AutoScaler>();
  s->minScale = 0.8f;
  s->maxScale = 1.0f;
  s->minResolution = c.minRes;
  s->maxResolution = c.maxRes;
  s->FitWithSafeArea = c.withSafeArea;
  Step();
  float expected = c.expected < 0 ? 0.5f : c.expected;
  EXPECT_NEAR(rt->localScale().x, expected, 1e-4f);
  EXPECT_NEAR(rt->localScale().y, expected, 1e-4f);
  EXPECT_FLOAT_EQ(rt->localScale().z, c.expected < 0 ? 0.5f : 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, AutoScaling,
    ::testing::Values(ScalerCase{"BeyondTheMaximum", 1000, 2200, {}, false, {1.5f, 1}, {2, 1}, 1.08f},
                      ScalerCase{"Between", 1000, 1750, {}, false, {1.5f, 1}, {2, 1}, 0.9f},
                      ScalerCase{"ByTheSafeArea", 1000, 2200, {0, 0, 1000, 1750}, true, {1.5f, 1}, {2, 1}, 0.9f},
                      ScalerCase{"EqualRatiosLeaveTheScale", 1000, 2200, {}, false, {3, 2}, {1.5f, 1}, -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LayoutComponentsTest, WideScreensSwitchTheCanvasToAFixedScale) {
  // The limit of 1.6 is compared with height / width: 2048 / 1536 is about 1.33 and switches, 2400
  // / 1080 is about 2.22 and does not.
  struct Case {
    int width, height;
    bool switched;
  } cases[] = {{1536, 2048, true}, {1080, 2400, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    RestartWorld();
    auto* canvas = CanvasOn(Phone(c.width, c.height));
    canvas->gameObject()->SetActive(false);
    auto* check = canvas->gameObject()->AddComponent<CheckScaleModeChange>();
    check->aspectRatioYToX = 1.6f;
    check->scaleFactor = 1.5f;
    canvas->gameObject()->SetActive(true);
    auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->uiScaleMode, c.switched ? ScaleMode::ConstantPixelSize : ScaleMode::ScaleWithScreenSize);
    if (c.switched) {
      EXPECT_FLOAT_EQ(scaler->scaleFactor, 1.5f);
      // At a fixed factor the canvas measures pixels divided by it: 1536 / 1.5 = 1024.
      EXPECT_NEAR(canvas->rect().width, c.width / 1.5f, 1e-2f);
    }
  }
}

}  // namespace
