/*
 * Exercises the UI module against a live test world: rectangle geometry, canvas scaling, pointer
 * routing, scrolling, toggles, text input and layout. A test builds a small hierarchy under a
 * canvas, calls Step() so that layout, scaling and screen changes take effect, then injects
 * pointer events or reads positions back. Expected values are worked out by hand from a default
 * canvas of 1080 x 1920 whose centre is at (540, 960), so changing that default shifts most of the
 * numbers here. Routing, click and scaler tests are table-driven: a case supplies a setup function
 * or settings, and one shared body does the checking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::ui;
using testsupport::AsRect;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

namespace {

// The vector expression is evaluated twice, so pass one without side effects. The do/while wrapper
// makes the two checks a single statement, which keeps the macro usable in an unbraced if.
#define EXPECT_V2(v, ex, ey)         \
  do {                               \
    EXPECT_NEAR((v).x, ex, 1e-3f);   \
    EXPECT_NEAR((v).y, ey, 1e-3f);   \
  } while (0)

// Gives the suites below a common base, so that the parameterised and layout fixtures can add to
// it without touching the world setup.
class UiTest : public testsupport::WorldTest {};

// ---------------------------------------------------------------- rectangles

TEST_F(UiTest, RectFollowsAnchorsPivotAndParentSize) {
  auto* canvas = MakeCanvas(*world);
  EXPECT_V2(canvas->rect().size(), 1080, 1920);
  EXPECT_V2(Vector2(canvas->position()), 540, 960);

  // Position and size are the last two arguments of MakeRect. Once the anchors span the parent,
  // the size is a difference from the parent's: 1080 - 20 = 1060 and 1920 - 40 = 1880.
  auto* stretch = MakeRect(*world, "Stretch", canvas, {}, {-20, -40});
  stretch->SetAnchors({0, 0}, {1, 1});
  EXPECT_V2(stretch->rect().size(), 1060, 1880);

  auto* corner = MakeRect(*world, "Corner", canvas, {-10, -10}, {100, 50});
  // Anchor and pivot both sit at the top right, so the offset of -10 puts that corner at (1070,
  // 1910). Corner 2 is the top right and corner 0 the bottom left, which is 100 x 50 away at (970,
  // 1860).
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  EXPECT_V2(Vector2(corner->GetWorldCorners()[2]), 1070, 1910);
  EXPECT_V2(Vector2(corner->GetWorldCorners()[0]), 970, 1860);

  // A parent resize keeps the anchored position; the local position follows the anchor.
  auto* parent = MakeRect(*world, "Parent", canvas, {}, {200, 100});
  // The child hangs on its parent's top right corner, half the parent's size from the centre:
  // (100, 50) at first, then (200, 50) once the parent is 400 wide.
  auto* child = MakeRect(*world, "Child", parent, {}, {10, 10});
  child->SetAnchors({1, 1}, {1, 1});
  EXPECT_V2(Vector2(child->localPosition()), 100, 50);
  parent->SetSizeDelta({400, 100});
  EXPECT_V2(Vector2(child->localPosition()), 200, 50);
  EXPECT_V2(child->anchoredPosition(), 0, 0);
  // Setting a position directly has to be turned back into an anchored one: 150 - 200 = -50 in x.
  // The world position set next is the parent's centre, which lies (-200, -50) from the anchor.
  child->SetLocalPosition({150, 50, 0});
  EXPECT_V2(child->anchoredPosition(), -50, 0);
  child->SetPosition({540, 960, 0});
  EXPECT_V2(child->anchoredPosition(), -200, -50);
}

// Offsets are measured from the anchors at the parent's corners. In a parent of 400 x 300 they
// leave 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240.
TEST_F(UiTest, OffsetsAndReparenting) {
  auto* canvas = MakeCanvas(*world);
  auto* parent = MakeRect(*world, "Parent", canvas, {100, 0}, {400, 300});
  auto* r = MakeRect(*world, "R", parent);
  r->SetAnchors({0, 0}, {1, 1});
  r->SetOffsetMin({10, 20});
  r->SetOffsetMax({-30, -40});
  EXPECT_V2(r->rect().size(), 360, 240);
  EXPECT_V2(r->offsetMin(), 10, 20);
  EXPECT_V2(r->offsetMax(), -30, -40);

  Vector3 before = r->position();
  // Passing true keeps the world position, so the anchored values must be recomputed for the new
  // parent. The old parent is shifted by 100 in x, so a plain copy of the local values would show
  // up as a jump.
  r->SetParent(canvas, true);
  EXPECT_V2(Vector2(r->position()), before.x, before.y);
}

// One row of the scaling table: the scaler's settings, the screen size in pixels and the scale
// that should result.
struct ScalerCase {
  const char* name;
  ScaleMode mode;
  float factor;
  Vector2 reference;
  float match;
  int width, height;
  float expectedScale;
  // Kept last with a default so that rows which don't care about the match mode can leave it out.
  ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

// The canvas rect is in canvas units and pixelRect in screen pixels; the scale factor links the
// two. At scale 0.5 a screen of 540 x 960 gives a canvas of 1080 x 1920 units.
TEST_P(CanvasScaling, CanvasRectIsScreenOverScale) {
  const auto& c = GetParam();
  auto* canvas = MakeCanvas(*world, c.width, c.height);
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = c.mode;
  scaler->scaleFactor = c.factor;
  scaler->referenceResolution = c.reference;
  scaler->matchWidthOrHeight = c.match;
  scaler->screenMatchMode = c.matchMode;
  // The scaler is set up after the canvas exists, so a frame has to pass before the scale and rect
  // are read.
  Step();
  auto* cv = canvas->gameObject()->GetComponent<Canvas>();
  EXPECT_NEAR(cv->scaleFactor(), c.expectedScale, 1e-4f);
  EXPECT_V2(canvas->rect().size(), c.width / c.expectedScale, c.height / c.expectedScale);
  EXPECT_V2(cv->pixelRect().size(), c.width, c.height);
  // A point at the canvas's top right corner lands on the screen's.
  EXPECT_V2(RectTransformUtility::LocalPointToScreenPoint(canvas, {canvas->rect().xMax(), canvas->rect().yMax()}),
            c.width, c.height);
}

// MatchWidth gives 540 / 1080 = 0.5 and MatchHeight 2400 / 1920 = 1.25. The halfway case has
// ratios 2 and 0.5, whose logarithms cancel to a scale of 1, where a plain average would give
// 1.25. Expand takes the smaller ratio, and its rows carry a match value that would pick the
// larger one, so they fail if the match value is still used.
INSTANTIATE_TEST_SUITE_P(
    Engine, CanvasScaling,
    ::testing::Values(ScalerCase{"ConstantOne", ScaleMode::ConstantPixelSize, 1, {}, 0, 1080, 1920, 1},
                      ScalerCase{"ConstantTwo", ScaleMode::ConstantPixelSize, 2, {}, 0, 1080, 1920, 2},
                      ScalerCase{"MatchWidth", ScaleMode::ScaleWithScreenSize, 1, {1080, 1920}, 0, 540, 960, 0.5f},
                      ScalerCase{"MatchHeight", ScaleMode::ScaleWithScreenSize, 1, {1080, 1920}, 1, 1080, 2400, 1.25f},
                      ScalerCase{"HalfwayOnALogScale", ScaleMode::ScaleWithScreenSize, 1, {1000, 1000}, 0.5f, 2000,
                                 500, 1},
                      // Expand shows the whole reference: the tall phone by its width, the tablet by its height.
                      ScalerCase{"ExpandTall", ScaleMode::ScaleWithScreenSize, 1, {1080, 1920}, 1, 1080, 2400, 1,
                                 ScreenMatchMode::Expand},
                      ScalerCase{"ExpandWide", ScaleMode::ScaleWithScreenSize, 1, {1080, 1920}, 0, 1536, 2048,
                                 2048.f / 1920.f, ScreenMatchMode::Expand}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiTest, ScreenChangesAreSeenTheNextFrame) {
  auto* canvas = MakeCanvas(*world);
  Step();
  // Screen::Set only queues the new values. Until the next Step both Screen and the canvas report
  // the old size, so code running within one frame sees a single consistent screen.
  ScreenInfo s;
  s.width = 720;
  s.height = 1280;
  s.safeArea = {0, 40, 720, 1200};
  s.isMobile = true;
  Screen::Set(s);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_V2(canvas->rect().size(), 1080, 1920);
  Step();
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_TRUE(Screen::isMobilePlatform());
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 40, 720, 1200}));
  EXPECT_V2(canvas->rect().size(), 720, 1280);
}

// At scale 2 an offset of 50 units is 100 pixels, and the local point (10, 0), turned by 90
// degrees, becomes (0, 10) or 20 pixels up. The rect covers 200 pixels centred on x = 640, so its
// left edge is at 540 and the point at x = 530 just misses it.
TEST_F(UiTest, ScreenPointAndLocalPointRoundTrip) {
  auto* canvas = MakeCanvas(*world);
  canvas->gameObject()->AddComponent<CanvasScaler>()->scaleFactor = 2;
  auto* r = MakeRect(*world, "R", canvas, {50, 0}, {100, 100});
  r->SetLocalEulerAngles({0, 0, 90});
  Step();
  Vector2 screen = RectTransformUtility::LocalPointToScreenPoint(r, {10, 0});
  EXPECT_V2(screen, 540 + 100, 960 + 20);  // rotated a quarter turn, doubled
  EXPECT_V2(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, screen), 10, 0);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, screen));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {530, 960}));
}

// ---------------------------------------------------------------- pointer routing

struct Scene2 {
  RectTransform* canvas;
  RectTransform* a;
  RectTransform* b;
  // Collects the names of clicked buttons in order. The click handlers hold a pointer to it, so
  // the scene has to outlive the taps.
  std::string clicked;
};

// The setup function changes the two-button scene after it is built and before the frame that
// applies the change.
struct RouteCase {
  const char* name;
  std::function<void(World&, Scene2&)> setup;
  std::string expected;  // which button a tap on the overlap clicks ("" = none)
};

class PointerRouting : public UiTest, public ::testing::WithParamInterface<RouteCase> {};

// Builds a 400 x 400 button that appends its name on a click. Appending rather than assigning
// makes a double click or a click on both buttons visible, as "BB" or "AB". The name is captured
// by value because the caller's string may be a temporary.
RectTransform* MakeButton(World& w, const std::string& name, Transform* parent, Vector2 pos, std::string* clicked) {
  auto* rt = MakeRect(w, name, parent, pos, {400, 400});
  rt->gameObject()->AddComponent<Image>();
  rt->gameObject()->AddComponent<Button>()->onClick.Add([clicked, name] { *clicked += name; });
  return rt;
}

TEST_P(PointerRouting, TapOnTheOverlapReachesTheTopMostTarget) {
  Scene2 s;
  s.canvas = MakeCanvas(*world);
  s.a = MakeButton(*world, "A", s.canvas, {0, 0}, &s.clicked);      // [340,740] x [760,1160]
  s.b = MakeButton(*world, "B", s.canvas, {100, 100}, &s.clicked);  // [440,840] x [860,1260]
  GetParam().setup(*world, s);
  Step();
  // The buttons overlap in [440, 740] x [860, 1160], which contains this point.
  Pointer::Tap({600, 1000});
  EXPECT_EQ(s.clicked, GetParam().expected);
  s.clicked.clear();
  Pointer::Tap({400, 800});  // only A is there
  // Works out the second expectation from A's state, so a case that hides or disables A needs no
  // extra field in the table.
  bool aReachable = s.a->gameObject()->activeInHierarchy() && s.a->gameObject()->GetComponent<Button>()->CanBeClicked();
  EXPECT_EQ(s.clicked, aReachable ? "A" : "");
}

// An empty expectation means B took the tap without clicking: a button that can't be used still
// covers what lies beneath it. To let the tap through to A, B must stop being a raycast target, be
// inactive, or sort below.
INSTANTIATE_TEST_SUITE_P(
    Engine, PointerRouting,
    ::testing::Values(
        RouteCase{"LaterSiblingIsAbove", [](World&, Scene2&) {}, "B"},
        RouteCase{"EarlierSiblingMovedLast", [](World&, Scene2& s) { s.a->SetAsLastSibling(); }, "A"},
        RouteCase{"NotARaycastTarget",
                  [](World&, Scene2& s) { s.b->gameObject()->GetComponent<Image>()->raycastTarget = false; }, "A"},
        RouteCase{"GroupLetsRaycastsThrough",
                  [](World&, Scene2& s) { s.b->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
                  "A"},
        RouteCase{"NonInteractableGroupSwallowsTheTap",
                  [](World&, Scene2& s) { s.b->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, ""},
        RouteCase{"DisabledButtonStillBlocks",
                  [](World&, Scene2& s) { s.b->gameObject()->GetComponent<Button>()->SetEnabled(false); }, ""},
        RouteCase{"InactiveObjectIsNotHit", [](World&, Scene2& s) { s.b->gameObject()->SetActive(false); }, "A"},
        RouteCase{"LowerCanvasOrderIsBelow",
                  [](World& w, Scene2& s) {
                    // The canvas has the same size as the main one, and SetParent with false keeps
                    // the anchored values, so B stays in the same place on screen. Only the
                    // sorting order changes the result.
                    auto* low = MakeCanvas(w, 1080, 1920, -1, "Low");
                    s.b->SetParent(low, false);
                  },
                  "A"},
        RouteCase{"HigherCanvasOrderIsAbove",
                  [](World& w, Scene2& s) {
                    auto* high = MakeCanvas(w, 1080, 1920, 1, "High");
                    s.a->SetParent(high, false);
                  },
                  "A"},
        RouteCase{"NestedCanvasWithItsOwnOrder",
                  [](World&, Scene2& s) {
                    // Without overrideSorting a nested canvas would not use its own order. With
                    // it, order 5 lifts A above its later sibling B.
                    auto* c = s.a->gameObject()->AddComponent<Canvas>();
                    c->overrideSorting = true;
                    c->sortingOrder = 5;
                    // The nested canvas needs a raycaster of its own to receive taps; the next
                    // case leaves it out and loses them.
                    s.a->gameObject()->AddComponent<GraphicRaycaster>();
                  },
                  "A"},
        // Drawn above, but with no raycaster of its own the tap goes through to what is below.
        RouteCase{"NestedCanvasWithoutARaycaster",
                  [](World&, Scene2& s) {
                    auto* c = s.b->gameObject()->AddComponent<Canvas>();
                    c->overrideSorting = true;
                    c->sortingOrder = 5;
                  },
                  "A"},
        RouteCase{"NestedCanvasRemovedAtRunTime",
                  [](World&, Scene2& s) {
                    // Adds and removes the components within one setup, in reverse order. A must
                    // fall back to the parent canvas's sorting and raycasting, which puts it below
                    // B again while it can still be tapped where B doesn't cover it.
                    GameObject* a = s.a->gameObject();
                    auto* c = a->AddComponent<Canvas>();
                    c->overrideSorting = true;
                    c->sortingOrder = 5;
                    auto* r = a->AddComponent<GraphicRaycaster>();
                    DestroyImmediate(r);
                    DestroyImmediate(c);
                  },
                  "B"}),
    [](const auto& p) { return std::string(p.param.name); });

// The press lands on a child of the button, so the click has to travel up to the nearest handler.
// Press and release must resolve to the same button, otherwise neither one is clicked.
TEST_F(UiTest, ClickBubblesFromAChildAndNeedsReleaseOnTheSameTarget) {
  std::string clicked;
  auto* canvas = MakeCanvas(*world);
  auto* a = MakeButton(*world, "A", canvas, {0, 0}, &clicked);
  auto* label = MakeRect(*world, "Label", a, {}, {200, 100});
  label->gameObject()->AddComponent<Text>()->text = "Play";
  // Centred at y = 960 + 600 = 1560, so B spans 1360 to 1760 and stays clear of A, which ends at
  // 1160.
  MakeButton(*world, "B", canvas, {0, 600}, &clicked);
  Step();
  // Confirms that the label is what gets hit; otherwise the tap below would reach A directly and
  // prove nothing about bubbling.
  EXPECT_EQ(Pointer::Raycast({540, 960}), label->gameObject());
  Pointer::Tap({540, 960});
  EXPECT_EQ(clicked, "A");
  clicked.clear();
  Pointer::Press({540, 960});
  Pointer::Release({540, 1560});  // let go over B
  EXPECT_EQ(clicked, "");
  Pointer::Press({540, 960});
  Pointer::Release({5, 5});  // let go over nothing
  EXPECT_EQ(clicked, "");
}

// The setup gets both the panel and the button, since some cases block the click from the parent.
struct ClickCase {
  const char* name;
  std::function<void(GameObject* parent, GameObject* button)> setup;
  bool clicks;
};

class ButtonClickChecks : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

// Click() from code must obey the same rules as a tap. A usable button counts two clicks, one from
// each route; a blocked one counts none, and Click() returns false.
TEST_P(ButtonClickChecks, SameChecksAsATap) {
  auto* canvas = MakeCanvas(*world);
  auto* panel = MakeRect(*world, "Panel", canvas, {}, {800, 800});
  int clicks = 0;
  auto* rt = MakeRect(*world, "Button", panel, {}, {200, 200});
  rt->gameObject()->AddComponent<Image>();
  auto* b = rt->gameObject()->AddComponent<Button>();
  b->onClick.Add([&] { ++clicks; });
  GetParam().setup(panel->gameObject(), rt->gameObject());
  Step();
  EXPECT_EQ(b->Click(), GetParam().clicks);
  Pointer::Tap({540, 960});
  EXPECT_EQ(clicks, GetParam().clicks ? 2 : 0);
}

// A parent group that lets raycasts through also makes Click() fail, because a tap could not have
// reached the button either.
INSTANTIATE_TEST_SUITE_P(
    Engine, ButtonClickChecks,
    ::testing::Values(
        ClickCase{"Plain", [](GameObject*, GameObject*) {}, true},
        ClickCase{"NotInteractable", [](GameObject*, GameObject* b) { b->GetComponent<Button>()->interactable = false; },
                  false},
        ClickCase{"GroupNotInteractable",
                  [](GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->interactable = false; }, false},
        ClickCase{"GroupDoesNotBlockRaycasts",
                  [](GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
        ClickCase{"DisabledGroupIsIgnored",
                  [](GameObject* p, GameObject*) {
                    // A disabled group must have no effect, so its interactable flag is ignored
                    // and the button stays clickable.
                    auto* g = p->AddComponent<CanvasGroup>();
                    g->interactable = false;
                    g->SetEnabled(false);
                  },
                  true},
        ClickCase{"GroupIgnoringItsParents",
                  [](GameObject* p, GameObject* b) {
                    // The button's own group cuts the chain, so the panel's setting doesn't reach
                    // it.
                    p->AddComponent<CanvasGroup>()->interactable = false;
                    b->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
                  },
                  true},
        ClickCase{"InactiveParent", [](GameObject* p, GameObject*) { p->SetActive(false); }, false},
        ClickCase{"DisabledButton", [](GameObject*, GameObject* b) { b->GetComponent<Button>()->SetEnabled(false); },
                  false}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- scroll rect

class ScrollTest : public UiTest {
 protected:
  // The view is 200 tall and the content 600, hung from the top edge, so the content can travel
  // 400. Its anchored y runs from 0 at the top to 400 at the bottom, and the normalised position
  // is 1 - y / 400.
  void SetUp() override {
    UiTest::SetUp();
    auto* canvas = MakeCanvas(*world);
    auto* view = MakeRect(*world, "View", canvas, {}, {200, 200});
    // Gives the view something to hit where no item covers it. After scrolling by 100 the item has
    // left the centre, and later drags start on the view itself.
    view->gameObject()->AddComponent<Image>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = MakeRect(*world, "Content", view, {}, {200, 600});
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    scroll->content = content;
    auto* button = MakeRect(*world, "Item", content, {0, -100}, {200, 100});  // under the view's centre
    button->SetAnchors({0.5f, 1}, {0.5f, 1});
    button->gameObject()->AddComponent<Image>();
    button->gameObject()->AddComponent<Button>()->onClick.Add([this] { ++clicks; });
    Step();
  }
  // Simulates a full gesture, with the movement split into two steps. A positive dy drags upwards,
  // which moves the content up and shows what is further down.
  void DragBy(Vector2 from, float dy) {
    Pointer::Press(from);
    Pointer::Drag(from + Vector2{0, dy / 2});
    Pointer::Drag(from + Vector2{0, dy});
    Pointer::Release(from + Vector2{0, dy});
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, DragMovesTheContentWithinBoundsAndCancelsTheClick) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  // The content follows the pointer by the full 100, giving 1 - 100 / 400 = 0.75. The gesture
  // starts on the item, so the click count shows whether dragging cancelled the click.
  DragBy({540, 960}, 100);
  EXPECT_V2(content->anchoredPosition(), 0, 100);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
  EXPECT_EQ(clicks, 0);
  // Both long drags overshoot on purpose: 100 + 1000 is held at 400, and 400 - 2000 is held at 0.
  DragBy({540, 960}, 1000);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  DragBy({540, 960}, -2000);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  EXPECT_EQ(clicks, 0);
  Pointer::Tap({540, 960});  // a tap without moving still clicks the item
  EXPECT_EQ(clicks, 1);
  // Halfway along the travel of 400 is an anchored y of 200.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_V2(content->anchoredPosition(), 0, 200);
}

// With content 100 wide in a view of 200 there is no horizontal overflow. Clamping x as if there
// were would push the content to an edge, so x must stay at 0 while y scrolls.
TEST_F(ScrollTest, ClampingLeavesTheAxisThatDoesNotScroll) {
  content->SetSizeDelta({100, 600});  // narrower than the view, centred by its anchors
  Step();
  DragBy({540, 960}, 100);
  EXPECT_V2(content->anchoredPosition(), 0, 100);
}

// ---------------------------------------------------------------- selectables

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  auto* canvas = MakeCanvas(*world);
  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  // Records events across the three toggles in one list, so that their order relative to one
  // another can be checked.
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    auto* t = MakeRect(*world, std::string("T").append(std::to_string(i)), canvas)->gameObject()->AddComponent<Toggle>();
    t->SetGroup(group);
    t->onValueChanged.Add([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "on" : "off")); });
    toggles.push_back(t);
  }
  toggles[0]->SetIsOn(true);
  // Turning on toggle 1 makes the group turn off toggle 0, and the log expects "0off" before
  // "1on". The refused click that follows must leave no entry.
  toggles[1]->Click();
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  toggles[1]->Click();  // the last one on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  // With this set the group may end up with nothing on, so the same click now succeeds and logs
  // "1off".
  group->allowSwitchOff = true;
  toggles[1]->Click();
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"0on", "0off", "1on", "1off"}));
}

TEST_F(UiTest, InputFieldLimitFocusAndEvents) {
  auto* canvas = MakeCanvas(*world);
  auto* rt = MakeRect(*world, "Name", canvas, {}, {400, 100});
  rt->gameObject()->AddComponent<Image>();
  auto* field = rt->gameObject()->AddComponent<InputField>();
  auto* label = MakeRect(*world, "Text", rt)->gameObject()->AddComponent<Text>();
  // Keeps the label out of the raycast, so the tap lands on the field's own image.
  label->raycastTarget = false;
  field->textComponent = label;
  field->characterLimit = 5;
  std::vector<std::string> changes, ends;
  field->onValueChanged.Add([&](std::string s) { changes.push_back(s); });
  field->onEndEdit.Add([&](std::string s) { ends.push_back(s); });
  Step();

  field->TypeText("ignored");  // not focused
  EXPECT_EQ(field->text(), "");
  Pointer::Tap({540, 960});
  EXPECT_TRUE(field->isFocused());
  // The limit counts characters rather than bytes: the accepted text is five characters but six
  // bytes. The overflow is cut off, and the whole call raises one change event.
  field->TypeText("h\xC3\xA9llo world");  // five characters fit, "é" is two bytes
  EXPECT_EQ(field->text(), "h\xC3\xA9llo");
  EXPECT_EQ(label->text, "h\xC3\xA9llo");
  field->TypeText("!");  // full: no change, no event
  // A backspace must remove a whole character. The last of the four drops both bytes of the
  // accented letter; taking only one would leave broken UTF-8.
  field->Backspace();
  field->Backspace();
  field->Backspace();
  field->Backspace();
  EXPECT_EQ(field->text(), "h");
  // Submitting gives up focus and reports the final text once.
  field->Submit();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9ll", "h\xC3\xA9l", "h\xC3\xA9", "h"}));
  EXPECT_EQ(ends, std::vector<std::string>{"h"});
  // A field that is not interactable refuses the click, so it can't gain focus that way.
  field->interactable = false;
  EXPECT_FALSE(field->Click());
  EXPECT_FALSE(field->isFocused());
}

// ---------------------------------------------------------------- layout

class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas(*world);
  }
  // Adds a LayoutElement only if a preference is given. A value of -1 means no preference on that
  // axis, so a row can ask for a height alone. Callers that pass neither may add their own element
  // without ending up with two.
  RectTransform* Child(RectTransform* parent, const std::string& name, Vector2 size, float prefW = -1,
                       float prefH = -1) {
    auto* rt = MakeRect(*world, name, parent, {}, size);
    if (prefW >= 0 || prefH >= 0) {
      auto* e = rt->gameObject()->AddComponent<LayoutElement>();
      e->preferredWidth = prefW;
      e->preferredHeight = prefH;
    }
    return rt;
  }
  RectTransform* canvas = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
  auto* panel = MakeRect(*world, "Panel", canvas, {}, {300, 400});
  auto* g = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom. The width left is 300 - 10 - 20 = 270, centred at x =
  // -5. Rows start at y = 200 - 30 = 170, so A's centre is at 120; B starts 105 lower, at 65, and
  // is centred at 40.
  g->padding = {10, 20, 30, 40};
  g->spacing = 5;
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandHeight = false;
  auto* a = Child(panel, "A", {1, 1}, -1, 100);
  auto* b = Child(panel, "B", {1, 1}, -1, 50);
  auto* ignored = Child(panel, "Ignored", {30, 30});
  ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  auto* hidden = Child(panel, "Hidden", {30, 30}, -1, 70);
  hidden->gameObject()->SetActive(false);
  Step();
  EXPECT_V2(a->rect().size(), 270, 100);
  EXPECT_V2(Vector2(a->localPosition()), -5, 120);
  EXPECT_V2(b->rect().size(), 270, 50);
  EXPECT_V2(Vector2(b->localPosition()), -5, 40);
  EXPECT_V2(Vector2(ignored->localPosition()), 0, 0);
  // The ignored and the inactive child add neither height nor spacing to the total of 225.
  EXPECT_NEAR(LayoutUtility::GetPreferredSize(panel, Axis::Vertical), 30 + 100 + 5 + 50 + 40, 1e-3f);

  hidden->gameObject()->SetActive(true);  // joins in the next pass
  Step();
  // The 160 is both rows plus two gaps (100 + 5 + 50 + 5) and the 35 is half the row's own height,
  // so the centre ends up at -25.
  EXPECT_V2(Vector2(hidden->localPosition()), -5, 200 - 30 - 160 - 35);
}

// The children take 50 + 10 + 70 = 130 of 300, so the centred block starts at x = -65. A's centre
// is then at -40 and B's at -65 + 60 + 35 = 30.
TEST_F(LayoutTest, HorizontalGroupAlignsUncontrolledChildren) {
  auto* panel = MakeRect(*world, "Panel", canvas, {}, {300, 100});
  auto* g = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  g->spacing = 10;
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  g->childAlignment = TextAnchor::MiddleCenter;
  auto* a = Child(panel, "A", {50, 20});
  auto* b = Child(panel, "B", {70, 40});
  Step();
  EXPECT_V2(Vector2(a->localPosition()), -40, 0);
  EXPECT_V2(Vector2(b->localPosition()), 30, 0);
  EXPECT_V2(b->rect().size(), 70, 40);

  g->childForceExpandWidth = true;  // spare room shared out; sizes kept, centred in their share
  Step();
  // The spare 170 is split into 85 for each child. A's share is 135 wide from the left edge at
  // -150, which puts its centre at -82.5.
  EXPECT_V2(Vector2(a->localPosition()), -150 + 85.f / 2 + 25, 0);
}

TEST_F(LayoutTest, GridFillsRowsAndReportsItsSize) {
  auto* panel = MakeRect(*world, "Panel", canvas, {}, {400, 400});
  auto* g = panel->gameObject()->AddComponent<GridLayoutGroup>();
  // Cells override the children's own size of 1 x 1. The first centre is at (-200 + 50, 200 - 25);
  // the next column is 110 further right and the next row 60 lower.
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 3; ++i) kids.push_back(Child(panel, std::string("C").append(std::to_string(i)), {1, 1}));
  Step();
  EXPECT_V2(Vector2(kids[0]->localPosition()), -150, 175);
  EXPECT_V2(Vector2(kids[1]->localPosition()), -40, 175);
  EXPECT_V2(Vector2(kids[2]->localPosition()), -150, 115);
  EXPECT_V2(kids[2]->rect().size(), 100, 50);
  // Two columns need 100 + 10 + 100 = 210, and three children fill two rows: 50 + 10 + 50 = 110.
  EXPECT_NEAR(LayoutUtility::GetPreferredSize(panel, Axis::Horizontal), 210, 1e-3f);
  EXPECT_NEAR(LayoutUtility::GetPreferredSize(panel, Axis::Vertical), 110, 1e-3f);

  // Only the filling order is mirrored. The block of cells stays at the panel's top left, so the
  // first child takes the right-hand cell of the second row.
  g->startCorner = GridLayoutGroup::Corner::LowerRight;
  Step();
  EXPECT_V2(Vector2(kids[0]->localPosition()), -40, 115);
}

// Runs the usual triggers for a layout pass (a frame, a forced rebuild and a changed setting) and
// expects the children's positions to survive them. The group still lists its active children in
// order, but reports practically no preferred size despite children 50 wide.
TEST_F(LayoutTest, AManualGroupLeavesItsChildrenWhereItsOwnerPutsThem) {
  struct Manual : ManualLayoutGroup {};
  auto* panel = MakeRect(*world, "Panel", canvas, {}, {400, 400});
  auto* g = panel->gameObject()->AddComponent<Manual>();
  g->childAlignment = TextAnchor::MiddleCenter;
  auto* a = Child(panel, "A", {50, 50});
  auto* b = Child(panel, "B", {50, 50});
  auto* hidden = Child(panel, "Hidden", {50, 50});
  hidden->gameObject()->SetActive(false);
  a->SetAnchoredPosition({30, 40});
  Step();
  LayoutRebuilder::ForceRebuildLayoutImmediate(canvas);
  g->padding = {5, 5, 5, 5};  // settings change, still nothing moves
  Step();
  EXPECT_V2(a->anchoredPosition(), 30, 40);
  EXPECT_V2(b->anchoredPosition(), 0, 0);
  EXPECT_EQ(g->rectChildren(), (std::vector<RectTransform*>{a, b}));
  EXPECT_LT(LayoutUtility::GetPreferredSize(panel, Axis::Horizontal), 1);
}

TEST_F(LayoutTest, FittersSizeTheirOwnRect) {
  auto* label = MakeRect(*world, "Label", canvas, {}, {10, 10});
  auto* text = label->gameObject()->AddComponent<Text>();
  // The markup must not count towards the size. Five visible characters at font size 20 measure 50
  // x 20, so a character is half the font size wide. The later text has a longest line of six
  // characters and two lines, giving 60 x 40.
  text->text = "<b>Hello</b>";
  text->fontSize = 20;
  auto* fit = label->gameObject()->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Step();
  EXPECT_V2(label->rect().size(), 50, 20);
  text->text = "Hello\nthere!";
  Step();
  EXPECT_V2(label->rect().size(), 60, 40);

  auto* box = MakeRect(*world, "Box", canvas, {}, {300, 10});
  auto* ar = box->gameObject()->AddComponent<AspectRatioFitter>();
  ar->aspectMode = AspectRatioFitter::AspectMode::WidthControlsHeight;
  ar->aspectRatio = 2;
  auto* frame = MakeRect(*world, "Frame", canvas, {}, {400, 200});
  auto* inner = MakeRect(*world, "Inner", frame, {}, {1, 1});
  auto* fitIn = inner->gameObject()->AddComponent<AspectRatioFitter>();
  // The ratio is left at its default, which gives a square. In a frame of 400 x 200 the largest
  // square that fits is 200 wide, and the smallest that covers it is 400.
  fitIn->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
  auto* outer = MakeRect(*world, "Outer", frame, {}, {1, 1});
  auto* envelope = outer->gameObject()->AddComponent<AspectRatioFitter>();
  envelope->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
  Step();
  EXPECT_V2(box->rect().size(), 300, 150);
  EXPECT_V2(inner->rect().size(), 200, 200);
  EXPECT_V2(outer->rect().size(), 400, 400);
}

TEST_F(LayoutTest, ContentSizeFitterOverAGroup) {
  auto* list = MakeRect(*world, "List", canvas, {}, {200, 10});
  auto* g = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  g->childControlHeight = true;
  g->childForceExpandHeight = false;
  g->spacing = 10;
  g->padding = {0, 0, 5, 0};
  // The fitter takes its height from the group on the same object, so the group's total has to be
  // known before the rect is resized.
  list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) Child(list, "Row", {1, 1}, -1, 40);
  Step();
  EXPECT_NEAR(list->rect().height, 5 + 3 * 40 + 2 * 10, 1e-3f);
}

TEST_F(LayoutTest, AGridGetsTheRowsOfTheWidthItsGroupJustGaveIt) {
  // Its height set by a fitter of its own, or by the column's group.
  for (bool groupSetsHeight : {false, true}) {
    SCOPED_TRACE(groupSetsHeight ? "group" : "fitter");
    // Padding of 10 on both sides leaves 210 for the grid. It starts at 430 wide, where all four
    // cells fit in one row (4 * 100 + 3 * 10), so a height computed before the width is assigned
    // would come out as 100.
    auto* column = MakeRect(*world, "Column", canvas, {}, {230, 1000});
    auto* g = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->childControlWidth = true;
    g->childControlHeight = groupSetsHeight;
    g->childForceExpandHeight = false;
    g->padding = {10, 10, 0, 0};
    auto* grid = Child(column, "Grid", {430, 100});
    auto* cells = grid->gameObject()->AddComponent<GridLayoutGroup>();
    cells->cellSize = {100, 100};
    cells->spacing = {10, 10};
    if (!groupSetsHeight)
      grid->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Child(grid, "Cell", {100, 100});
    Step();
    // 210 wide holds two cells a row: two rows (not the one row of 430), in the same frame.
    EXPECT_NEAR(grid->rect().width, 210, 1e-3f);
    EXPECT_NEAR(grid->rect().height, 210, 1e-3f);
    // Further frames must not change the result, which would catch a layout that flips between one
    // and two rows.
    Step(3);
    EXPECT_NEAR(grid->rect().height, 210, 1e-3f);
  }
}

// Layout writes positions only when something it depends on has changed. A tween can therefore
// move a child out of its slot, and the child stays there until the next real rebuild.
TEST_F(LayoutTest, LayoutLeavesTweenedChildrenAloneUntilItsInputsChange) {
  auto* panel = MakeRect(*world, "Panel", canvas, {}, {300, 400});
  auto* g = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  g->childForceExpandHeight = false;
  auto* a = Child(panel, "A", {300, 100});
  Step();
  Vector2 slot = a->anchoredPosition();
  tween::AnchorPosX(a, slot.x + 100, 0.2f);
  RunFor(0.5f);
  EXPECT_NEAR(a->anchoredPosition().x, slot.x + 100, 1e-3f);
  // A remains the first child, so its slot is the same as before and the rebuild undoes the
  // tween's offset of 100.
  Child(panel, "B", {300, 100});  // a new child: laid out again
  Step();
  EXPECT_V2(a->anchoredPosition(), slot.x, slot.y);

  a->SetAnchoredPosition({0, 0});
  // Spacing affects only what comes after A, so A's own slot is still the expected place.
  g->spacing = 20;
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);  // at once, no frame needed
  EXPECT_V2(a->anchoredPosition(), slot.x, slot.y);
}

}  // namespace
