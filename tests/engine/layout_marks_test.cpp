// The layout pass looks only at what was marked since the last one. Each case changes a settled
// UI through one of the inputs a layout reads, and the result must be what a pass over everything
// gives on the same frames, and what a tree built with the change from the start settles to.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::ui;
using testsupport::AsRect;
using testsupport::MakeRect;

namespace {

// The rows are built from positional lists such as {"Row1", "Shop", -1, true, false, false, None},
// so the order of members matters. A new member belongs at the end, with a default, or existing
// lists change meaning.
struct RowShape {
  std::string name;
  std::string label;
  float preferredHeight = -1;  // -1: no layout element
  bool active = true;
  bool ignored = false;
  bool inSide = false;  // under the side column instead of the panel
  enum class Group { Sizing, Plain, None } group = Group::Sizing;  // the row's own layout group
};

// Everything the tree is built from; a case's `reshape` edit describes its change to a fresh tree.
struct TreeShape {
  int screenWidth = 1080, screenHeight = 1920;
  float canvasScale = 1;
  // Given as the panel's size while its anchors span the canvas, so it is a difference from the
  // canvas size, which is why it is negative.
  Vector2 panelInset{-40, -40};
  float spacing = 10;
  RectOffset padding{8, 8, 12, 12};
  TextAnchor alignment = TextAnchor::UpperLeft;
  Vector2 rowPivot{0.5f, 0.5f};
  // Each row leaves room for some case. Row1 has neither group nor layout element, so both can be
  // added to it. Row3 starts inactive, to be activated. Row4 has no preferred height of its own,
  // so its label's text can matter.
  std::vector<RowShape> rows{{"Row0", "Play", 60},
                            {"Row1", "Shop", -1, true, false, false, RowShape::Group::None},
                            {"Row2", "Settings", 90},
                            {"Row3", "Quit", 40, false},
                            {"Row4", "Help"}};
  std::string iconSprite;  // the first row's icon; empty: none
  Vector2 iconTexture;
  int cells = 5;
  Vector2 cellSize{100, 100};
  std::string bubbleText = "Hi";
  float bubbleFont = 30;
  Vector2 frameSize{400, 300};
  Vector2 frameAnchorMin{0.5f, 0.5f}, frameAnchorMax{0.5f, 0.5f};
  float photoRatio = 1.5f;
};

// Canvas
//  ├ Panel   stretched; vertical group controlling its children's sizes
//  │   ├ Row…  horizontal group (a label, an icon), some with a preferred height
//  │   └ Grid  flexible grid, its height asked of the panel by its width
//  ├ Side    vertical group sized by a fitter to its rows
//  ├ Bubble  a label sized by a fitter to its text, with a stretched tail
//  └ Frame   a fixed box, a photo fitted inside by its aspect ratio
RectTransform* Build(World& w, const TreeShape& s) {
  // Build only creates and configures objects. It never steps the world; Make does that
  // afterwards.
  ScreenInfo screen;
  screen.width = s.screenWidth;
  screen.height = s.screenHeight;
  w.Extension<UiSystem>().SetScreen(screen);
  auto* canvasGo = w.CreateObject<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>()->scaleFactor = s.canvasScale;
  auto* canvas = AsRect(canvasGo);

  auto* panel = MakeRect(w, "Panel", canvas, {}, s.panelInset);
  panel->SetAnchors({0, 0}, {1, 1});
  auto* v = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->childControlWidth = v->childControlHeight = true;
  v->childForceExpandHeight = false;
  v->spacing = s.spacing;
  v->padding = s.padding;
  v->childAlignment = s.alignment;

  auto* side = MakeRect(w, "Side", canvas, {300, -600}, {300, 10});
  auto* sideGroup = side->gameObject()->AddComponent<VerticalLayoutGroup>();
  sideGroup->childControlWidth = sideGroup->childControlHeight = true;
  sideGroup->childForceExpandHeight = false;
  // The height of 10 given above is only a start, which the fitter replaces. With the default
  // shape no row is placed here, so MovedToAnotherGroup gives this column its first one.
  side->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

  bool first = true;
  for (const RowShape& r : s.rows) {
    auto* row = MakeRect(w, r.name, r.inSide ? side : panel, {}, {10, 10});
    row->SetPivot(s.rowPivot);
    if (r.group != RowShape::Group::None) {
      auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
      if (r.group == RowShape::Group::Sizing) {
        h->childControlWidth = h->childControlHeight = true;
        h->childForceExpandWidth = h->childForceExpandHeight = false;
      }
    }
    // An ignored row needs an element even without a preferred height, because the ignore flag
    // lives there. Its height then stays at -1, meaning none.
    if (r.preferredHeight >= 0 || r.ignored) {
      auto* e = row->gameObject()->AddComponent<LayoutElement>();
      e->preferredHeight = r.preferredHeight;
      e->ignoreLayout = r.ignored;
    }
    auto* label = MakeRect(w, "Label", row, {}, {10, 10});
    label->gameObject()->AddComponent<Text>()->text = r.label;
    auto* icon = MakeRect(w, "Icon", row, {}, {10, 10});
    // Goes by position in the list, not by name. An icon has either an Image or a layout element,
    // never both, and the ImageSprite case has to end up the same way.
    if (first && !s.iconSprite.empty()) {
      icon->gameObject()->AddComponent<Image>()->SetSprite(s.iconSprite, s.iconTexture);
    } else {
      auto* e = icon->gameObject()->AddComponent<LayoutElement>();
      e->preferredWidth = 64;
      e->preferredHeight = 48;
    }
    // Done after the row's children and components exist, so an inactive row is complete and
    // activating it later needs nothing more.
    row->gameObject()->SetActive(r.active);
    first = false;
  }

  auto* grid = MakeRect(w, "Grid", panel, {}, {10, 10});
  grid->gameObject()->AddComponent<GridLayoutGroup>()->cellSize = s.cellSize;
  // Names run from Cell0 to Cell4 by default, so the cell added by GridCellAdded is called Cell5,
  // as a sixth would be here.
  for (int i = 0; i < s.cells; ++i) MakeRect(w, "Cell" + std::to_string(i), grid, {}, {10, 10});

  auto* bubble = MakeRect(w, "Bubble", canvas, {-300, -700}, {10, 10});
  auto* text = bubble->gameObject()->AddComponent<Text>();
  text->text = s.bubbleText;
  text->fontSize = s.bubbleFont;
  auto* fit = bubble->gameObject()->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // The tail has no layout component of its own. A change of the bubble's text must pass from the
  // bubble's fitted size through this plain rectangle to reach the fitter on Inner.
  auto* tail = MakeRect(w, "Tail", bubble, {}, {-4, -4});
  tail->SetAnchors({0, 0}, {1, 1});
  auto* inner = MakeRect(w, "Inner", tail, {}, {1, 1});
  inner->gameObject()->AddComponent<AspectRatioFitter>()->aspectMode = AspectRatioFitter::AspectMode::FitInParent;

  // The frame has no layout component either, so a change to its size or anchors has to be noticed
  // on behalf of the photo below it.
  auto* frame = MakeRect(w, "Frame", canvas, {0, 700}, s.frameSize);
  frame->SetAnchors(s.frameAnchorMin, s.frameAnchorMax);
  auto* photo = MakeRect(w, "Photo", frame, {}, {1, 1});
  auto* ar = photo->gameObject()->AddComponent<AspectRatioFitter>();
  ar->aspectMode = AspectRatioFitter::AspectMode::FitInParent;
  ar->aspectRatio = s.photoRatio;
  return canvas;
}

// Where every active rectangle of the tree is, by path.
using Placement = std::map<std::string, std::array<Vector3, 4>>;

// Children a group leaves alone keep where they were, so they are left out.
bool Ignored(const RectTransform* rt) {
  auto* e = rt->gameObject()->GetComponent<LayoutElement>();
  // A disabled element does not count, so its row is compared again.
  return e && e->enabled() && e->ignoreLayout;
}

// Stopping at an inactive or ignored rectangle leaves out everything below it too. The path is the
// key, so two siblings with the same name would overwrite each other; names must stay unique under
// one parent.
void Collect(const RectTransform* rt, const std::string& path, Placement& out) {
  if (!rt->gameObject()->activeInHierarchy() || Ignored(rt)) return;
  out[path] = rt->GetWorldCorners();
  // A destroyed child can still be in the list, so it is skipped; otherwise its path would appear
  // here but not in a fresh tree.
  for (Transform* c : rt->children())
    if (auto* child = dynamic_cast<const RectTransform*>(c); child && !child->destroyed())
      Collect(child, path + "/" + child->gameObject()->name(), out);
}

Placement PlacementOf(const RectTransform* canvas) {
  Placement p;
  Collect(canvas, "Canvas", p);
  return p;
}

// The paths are compared first, and a mismatch ends this function, because the at() below would
// throw on a missing one. The map sorts its keys, so sibling order shows only through the corners.
// An ASSERT returns from this helper alone, and the calling test goes on.
void ExpectSamePlacement(const Placement& got, const Placement& want, const std::string& what) {
  SCOPED_TRACE(what);
  std::vector<std::string> gotKeys, wantKeys;
  for (auto& [k, v] : got) gotKeys.push_back(k);
  for (auto& [k, v] : want) wantKeys.push_back(k);
  ASSERT_EQ(gotKeys, wantKeys);
  for (auto& [path, corners] : want) {
    const auto& g = got.at(path);
    for (int i = 0; i < 4; ++i) {
      // The same placement may be reached through different float steps, hence the tolerance. The
      // z coordinate is not compared.
      EXPECT_NEAR(g[i].x, corners[i].x, 1e-3f) << path << " corner " << i;
      EXPECT_NEAR(g[i].y, corners[i].y, 1e-3f) << path << " corner " << i;
    }
  }
}

// A wrong path is recorded as a failure with its name, and the cast then passes the null on.
RectTransform* At(RectTransform* canvas, const std::string& path) {
  Transform* t = canvas->Find(path);
  EXPECT_NE(t, nullptr) << path;
  return dynamic_cast<RectTransform*>(t);
}
template <class T>
T* On(RectTransform* canvas, const std::string& path) {
  RectTransform* rt = At(canvas, path);
  return rt ? rt->gameObject()->GetComponent<T>() : nullptr;
}

// Both functions must describe the same end state, since the tree from reshape is the yardstick
// for apply. A case runs apply on two separate worlds, so it must work only through the world and
// canvas it is handed.
struct Change {
  const char* name;
  std::function<void(World&, RectTransform* canvas)> apply;  // on a settled tree
  std::function<void(TreeShape&)> reshape;                            // the same change, for a fresh tree
};

// Looks up by name because some cases remove or reorder rows. A misspelled name throws instead of
// quietly changing nothing. The reference lasts only until the list of rows is resized.
RowShape& Row(TreeShape& s, const std::string& name) {
  for (auto& r : s.rows)
    if (r.name == name) return r;
  throw std::runtime_error("no row " + name);
}

std::vector<Change> Changes() {
  return {
      {"PanelSize", [](World&, RectTransform* c) { At(c, "Panel")->SetSizeDelta({-200, -100}); },
       [](TreeShape& s) { s.panelInset = {-200, -100}; }},
      {"ChildAdded",
       [](World& w, RectTransform* c) {
         // Made where a fresh tree makes it: after the rows, before the grid.
         auto* row = MakeRect(w, "Row5", At(c, "Panel"), {}, {10, 10});
         // The five rows hold places 0 to 4, so index 5 puts the new one where the grid was and
         // moves the grid to 6.
         row->SetSiblingIndex(5);
         // Repeats what Build does for a row of group Sizing, which is what the short {"Row5",
         // "New"} below gets by default. A change to that part of Build must be made here too.
         auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
         h->childControlWidth = h->childControlHeight = true;
         h->childForceExpandWidth = h->childForceExpandHeight = false;
         MakeRect(w, "Label", row, {}, {10, 10})->gameObject()->AddComponent<Text>()->text = "New";
         auto* e = MakeRect(w, "Icon", row, {}, {10, 10})->gameObject()->AddComponent<LayoutElement>();
         e->preferredWidth = 64;
         e->preferredHeight = 48;
       },
       [](TreeShape& s) { s.rows.push_back({"Row5", "New"}); }},
      {"ChildDestroyed", [](World& w, RectTransform* c) { w.Destroy(At(c, "Panel/Row1")->gameObject()); },
       [](TreeShape& s) { std::erase_if(s.rows, [](const RowShape& r) { return r.name == "Row1"; }); }},
      {"ChildDeactivated", [](World&, RectTransform* c) { At(c, "Panel/Row0")->gameObject()->SetActive(false); },
       [](TreeShape& s) { Row(s, "Row0").active = false; }},
      {"ChildActivated", [](World&, RectTransform* c) { At(c, "Panel/Row3")->gameObject()->SetActive(true); },
       [](TreeShape& s) { Row(s, "Row3").active = true; }},
      {"EditedWhileInactiveThenActivated",
       [](World&, RectTransform* c) {
         // Both edits happen while the row takes no part in the layout. They must still count once
         // it is activated on the last line, even though nothing could be laid out when they were
         // made.
         On<Text>(c, "Panel/Row3/Label")->text = "Leave the game";
         On<LayoutElement>(c, "Panel/Row3")->preferredHeight = 120;
         At(c, "Panel/Row3")->gameObject()->SetActive(true);
       },
       [](TreeShape& s) {
         // Replaces the whole row, so active returns to its default of true along with the new
         // text and height.
         Row(s, "Row3") = {"Row3", "Leave the game", 120};
       }},
      {"SiblingReordered", [](World&, RectTransform* c) { At(c, "Panel/Row0")->SetSiblingIndex(2); },
       [](TreeShape& s) {
         // Two swaps turn Row0, Row1, Row2 into Row1, Row0, Row2 and then Row1, Row2, Row0, which
         // is the order after moving Row0 to index 2.
         std::swap(s.rows[0], s.rows[1]);
         std::swap(s.rows[1], s.rows[2]);
       }},
      {"MovedToAnotherGroup", [](World&, RectTransform* c) { At(c, "Panel/Row2")->SetParent(At(c, "Side"), false); },
       [](TreeShape& s) { Row(s, "Row2").inSide = true; }},
      {"ScreenResized",
       [](World& w, RectTransform*) {
         ScreenInfo screen;
         screen.width = 1440;
         screen.height = 2400;
         w.Extension<UiSystem>().SetScreen(screen);
       },
       [](TreeShape& s) {
         s.screenWidth = 1440;
         s.screenHeight = 2400;
       }},
      {"CanvasScale", [](World&, RectTransform* c) { c->gameObject()->GetComponent<CanvasScaler>()->scaleFactor = 2; },
       [](TreeShape& s) { s.canvasScale = 2; }},
      {"PreferredHeight", [](World&, RectTransform* c) { On<LayoutElement>(c, "Panel/Row0")->preferredHeight = 150; },
       [](TreeShape& s) { Row(s, "Row0").preferredHeight = 150; }},
      {"IgnoreLayout", [](World&, RectTransform* c) { On<LayoutElement>(c, "Panel/Row2")->ignoreLayout = true; },
       [](TreeShape& s) { Row(s, "Row2").ignored = true; }},
      {"LayoutElementDisabled",
       [](World&, RectTransform* c) { On<LayoutElement>(c, "Panel/Row0")->SetEnabled(false); },
       [](TreeShape& s) { Row(s, "Row0").preferredHeight = -1; }},
      {"LayoutElementDestroyed",
       [](World& w, RectTransform* c) { w.Destroy(On<LayoutElement>(c, "Panel/Row2")); },
       [](TreeShape& s) { Row(s, "Row2").preferredHeight = -1; }},
      {"LayoutElementAdded",
       [](World&, RectTransform* c) {
         // Row1 starts without an element, and Build creates one as soon as the height is 75, so
         // both trees end up with the same components.
         At(c, "Panel/Row1")->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 75;
       },
       [](TreeShape& s) { Row(s, "Row1").preferredHeight = 75; }},
      {"GroupAdded",
       [](World&, RectTransform* c) { At(c, "Panel/Row1")->gameObject()->AddComponent<HorizontalLayoutGroup>(); },
       [](TreeShape& s) { Row(s, "Row1").group = RowShape::Group::Plain; }},
      {"LabelText", [](World&, RectTransform* c) { On<Text>(c, "Panel/Row4/Label")->text = "A much longer\nlabel"; },
       [](TreeShape& s) { Row(s, "Row4").label = "A much longer\nlabel"; }},
      {"ImageSprite",
       [](World& w, RectTransform* c) {
         GameObject* icon = At(c, "Panel/Row0/Icon")->gameObject();
         // Removed at once, before the image is added, because Build gives a sprite icon no layout
         // element. Left in place, its 64 by 48 would be a difference from the fresh tree.
         w.DestroyImmediate(icon->GetComponent<LayoutElement>());
         icon->AddComponent<Image>()->SetSprite("coin", {80, 30});
       },
       [](TreeShape& s) {
         // A sprite name that is not empty is what makes Build choose an Image for the first row,
         // here Row0.
         s.iconSprite = "coin";
         s.iconTexture = {80, 30};
       }},
      {"GroupSpacing", [](World&, RectTransform* c) { On<VerticalLayoutGroup>(c, "Panel")->spacing = 25; },
       [](TreeShape& s) { s.spacing = 25; }},
      {"GroupPadding", [](World&, RectTransform* c) { On<VerticalLayoutGroup>(c, "Panel")->padding = {30, 0, 50, 5}; },
       [](TreeShape& s) { s.padding = {30, 0, 50, 5}; }},
      {"GroupAlignment",
       [](World&, RectTransform* c) {
         On<VerticalLayoutGroup>(c, "Panel")->childAlignment = TextAnchor::LowerCenter;
       },
       [](TreeShape& s) { s.alignment = TextAnchor::LowerCenter; }},
      {"RowPivot",
       [](World&, RectTransform* c) {
         // Row3 is inactive and not compared, but Build sets the pivot on every row, so the change
         // covers it as well.
         for (const char* r : {"Panel/Row0", "Panel/Row1", "Panel/Row2", "Panel/Row3", "Panel/Row4"})
           At(c, r)->SetPivot({0, 1});
       },
       [](TreeShape& s) { s.rowPivot = {0, 1}; }},
      {"GridCellSize", [](World&, RectTransform* c) { On<GridLayoutGroup>(c, "Panel/Grid")->cellSize = {150, 60}; },
       [](TreeShape& s) { s.cellSize = {150, 60}; }},
      {"GridCellAdded",
       [](World& w, RectTransform* c) { w.CreateObject<RectTransform>("Cell5", At(c, "Panel/Grid")); },
       [](TreeShape& s) { s.cells = 6; }},
      {"FitterText", [](World&, RectTransform* c) { On<Text>(c, "Bubble")->text = "Hello there,\nfriend"; },
       [](TreeShape& s) { s.bubbleText = "Hello there,\nfriend"; }},
      {"FitterFontSize", [](World&, RectTransform* c) { On<Text>(c, "Bubble")->fontSize = 44; },
       [](TreeShape& s) { s.bubbleFont = 44; }},
      {"FrameSize", [](World&, RectTransform* c) { At(c, "Frame")->SetSizeDelta({200, 500}); },
       [](TreeShape& s) { s.frameSize = {200, 500}; }},
      {"FrameAnchors", [](World&, RectTransform* c) { At(c, "Frame")->SetAnchors({0, 0}, {1, 0.5f}); },
       [](TreeShape& s) {
         // The frame's size is left as it was. Build also sets the anchors after the size, so both
         // trees take the two steps in the same order.
         s.frameAnchorMin = {0, 0};
         s.frameAnchorMax = {1, 0.5f};
       }},
      {"AspectRatio", [](World&, RectTransform* c) { On<AspectRatioFitter>(c, "Frame/Photo")->aspectRatio = 0.5f; },
       [](TreeShape& s) { s.photoRatio = 0.5f; }},
  };
}

class LayoutMarks : public testsupport::WorldTest, public ::testing::WithParamInterface<Change> {
 protected:
  // Used both to settle a new tree and to follow a change. A change that needs more frames than
  // this to work through the tree would fail the last comparison with the fresh tree.
  static constexpr int kSettle = 4;
  // The canvas is a plain pointer to an object created in the world, so it is good only as long as
  // that world lives. Holding the world by unique_ptr keeps its address when a Ui is moved.
  struct Ui {
    std::unique_ptr<World> world;
    RectTransform* canvas;
  };
  Ui Make(const TreeShape& s) {
    Ui ui{std::make_unique<World>(Options()), nullptr};
    ui.canvas = Build(*ui.world, s);
    for (int i = 0; i < kSettle; ++i) ui.world->Step(testsupport::kStep);
    return ui;
  }
};

// Three trees take part. The fresh one is built with the change already in its shape and gives the
// final answer. The other two start from the default shape and get the change after settling: the
// marked one relies on whatever marks the change leaves, while the full one has every controller
// marked before each step. A missed mark shows as a difference between these two, and a fault they
// share shows against the fresh tree.
TEST_P(LayoutMarks, ChangeIsLaidOutAsAFullPassAndAFreshTreeLayItOut) {
  const Change& change = GetParam();
  TreeShape after;
  change.reshape(after);
  Ui fresh = Make(after);
  Ui marked = Make(TreeShape{});
  Ui full = Make(TreeShape{});
  // If the two did not start alike, later differences would say nothing about the marks.
  ExpectSamePlacement(PlacementOf(full.canvas), PlacementOf(marked.canvas), "built alike");
  Placement want = PlacementOf(fresh.canvas);

  change.apply(*marked.world, marked.canvas);
  change.apply(*full.world, full.canvas);
  // Read before any step, so it sees the tree with the change made but not yet laid out. This is
  // an exact comparison, without the tolerance used elsewhere.
  EXPECT_NE(PlacementOf(marked.canvas), want) << "the change needs no layout, so it shows no missed mark";
  for (int frame = 1; frame <= kSettle; ++frame) {
    // A pass over everything: every controller lays out again.
    for (auto* c : full.world->FindObjectsOfType<LayoutController>()) c->SetDirty();
    // Both worlds advance by the same step and are compared after each one, so a mark that takes
    // effect a frame late fails here even if the final placement is right.
    marked.world->Step(testsupport::kStep);
    full.world->Step(testsupport::kStep);
    ExpectSamePlacement(PlacementOf(marked.canvas), PlacementOf(full.canvas), "frame " + std::to_string(frame));
  }
  ExpectSamePlacement(PlacementOf(marked.canvas), want, "settled, as a fresh tree");
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Engine, LayoutMarks, ::testing::ValuesIn(Changes()),
                         [](const ::testing::TestParamInfo<Change>& p) { return std::string(p.param.name); });

}  // namespace
