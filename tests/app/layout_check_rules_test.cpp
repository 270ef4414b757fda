// The layout check's own rules on small screens made for each fault (headless text metrics: half
// the font size a character, the font size a line), so a screen that breaks one is sure to be told.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "tests/support/layout_check.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using testsupport::MakeRect;

namespace {

// Checks that the layout check reports each fault once and stays silent on sound screens. The
// fixture supplies a 1000 x 1000 canvas and builders for buttons, labels and pop-up backdrops;
// Findings lets a frame pass and joins the reports, one per line. The table test builds every case
// in a fresh world, so canvas must be made again after each restart. The second test holds
// CheckEscapeCloses to a pop-up whose Close button first does nothing and then works.
class LayoutCheckRules : public testsupport::WorldTest {
 public:  // the cases' builders use the helpers
  void SetUp() override {
    WorldTest::SetUp();
    canvas = testsupport::MakeCanvas(*world, 1000, 1000);
  }
  World& W() { return *world; }
  ui::Button* AddButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size = {200, 100}) {
    ui::RectTransform* rt = MakeRect(*world, name, parent, pos, size);
    auto* image = rt->gameObject()->AddComponent<ui::Image>();
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    button->targetGraphic = image;
    return button;
  }
  ui::Text* AddText(const std::string& name, Transform* parent, const std::string& text, Vector2 pos, Vector2 size,
                    float fontSize = 40) {
    auto* label = MakeRect(*world, name, parent, pos, size)->gameObject()->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    // A label takes no taps, so it can lie over a control without blocking it.
    label->raycastTarget = false;
    return label;
  }
  // A translucent backdrop over the screen, with what the caller puts on it.
  GameObject* PopUp(const std::string& name) {
    GameObject* go = MakeRect(*world, name, canvas, {}, {1000, 1000})->gameObject();
    go->AddComponent<ui::Image>()->color = {0, 0, 0, 0.6f};
    return go;
  }
  std::string Findings() {
    Step();
    std::string all;
    // The line break after each finding is what the table test counts.
    for (const std::string& f : testsupport::CheckLayout(*world)) all += f + "\n";
    return all;
  }

  ui::RectTransform* canvas = nullptr;
};

TEST_F(LayoutCheckRules, EachFaultIsToldWithWhereItIs) {
  // Positions are offsets of a rect's centre from the canvas centre. Shop at x -450 with the
  // default width of 200 spans 500 - 450 - 100 to 500 - 450 + 100, the -50..150 in its finding.
  // Text is measured at 20 px a character for font size 40, so the 11 characters of "Hello there"
  // take 220 px.
  struct Case {
    const char* name;
    std::function<void(LayoutCheckRules&)> build;
    const char* expected;  // a part of the one finding; empty: none
  } cases[] = {
      {"clean", [](LayoutCheckRules& t) {
         t.AddText("Title", t.canvas, "Hello", {0, 300}, {400, 60});
         t.AddButton("Play", t.canvas, {});
       }, ""},
      {"text wider than its box", [](LayoutCheckRules& t) { t.AddText("Title", t.canvas, "Hello there", {}, {100, 60}); },
       "Canvas/Title: text \"Hello there\" takes 220x40 px, more than its box of 100x60 px"},
      {"object name", [](LayoutCheckRules& t) { t.AddText("Label", t.canvas, "WatchAd", {}, {400, 60}); },
       "text \"WatchAd\" reads as an object name"},
      {"text off the edge", [](LayoutCheckRules& t) { t.AddText("Label", t.canvas, "Edge", {480, 0}, {100, 60}); },
       "text \"Edge\" runs off the screen"},
      {"control off the edge", [](LayoutCheckRules& t) { t.AddButton("Shop", t.canvas, {-450, 0}); },
       "Canvas/Shop: control lies partly outside the screen (-50..150"},
      {"control covered", [](LayoutCheckRules& t) {
         // The later sibling is drawn on top. Play spans -50 to 50 in height and Banner -20 to 80,
         // so Banner lies over the button's centre.
         t.AddButton("Play", t.canvas, {});
         MakeRect(t.W(), "Banner", t.canvas, {0, 30}, {300, 100})->gameObject()->AddComponent<ui::Image>();
       }, "Canvas/Play: control is covered by Canvas/Banner, which takes its taps"},
      {"text covered", [](LayoutCheckRules& t) {
         // Cover lets taps through and must still be reported, because it hides the text all the
         // same.
         t.AddText("Name", t.canvas, "Ann", {}, {200, 60});
         MakeRect(t.W(), "Cover", t.canvas, {0, 20}, {300, 60})->gameObject()->AddComponent<ui::Image>()->raycastTarget =
             false;
       }, "Canvas/Name: text \"Ann\" is covered by Canvas/Cover"},
      {"pop-up without a panel", [](LayoutCheckRules& t) { t.AddButton("Close", t.PopUp("Offer")->transform(), {}); },
       "Canvas/Offer/Close: control of the pop-up Canvas/Offer has no panel behind it"},
      {"pop-up without a way out", [](LayoutCheckRules& t) {
         Transform* panel = MakeRect(t.W(), "Panel", t.PopUp("Offer")->transform(), {}, {600, 600});
         // This image is the panel; in the case before, the button stood on the backdrop alone.
         panel->gameObject()->AddComponent<ui::Image>();
         // NoThanks is not taken for a way out, while Close in the next case is.
         t.AddButton("NoThanks", panel, {});
       }, "Canvas/Offer: pop-up without a way out"},
      {"pop-up with its panel and Close", [](LayoutCheckRules& t) {
         Transform* panel = MakeRect(t.W(), "Panel", t.PopUp("Offer")->transform(), {}, {600, 600});
         panel->gameObject()->AddComponent<ui::Image>();
         t.AddButton("Close", panel, {});
         // Its bottom edge is at 500 - 450 - 50 = 0, so it touches the screen's edge without
         // crossing it.
         t.AddButton("Home", t.canvas, {0, -450});  // under the pop-up: neither covered nor counted
       }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the objects of the case before, whose faults would otherwise be reported again, and
    // with them the old canvas.
    RestartWorld();
    canvas = testsupport::MakeCanvas(*world, 1000, 1000);
    c.build(*this);
    const std::string found = Findings();
    // Needs its own branch: searching for an empty string succeeds in any text, so find would
    // accept every finding.
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(found, "");
    } else {
      EXPECT_NE(found.find(c.expected), std::string::npos) << found;
      // One line exactly, so a fault that also sets off a second rule fails the case.
      EXPECT_EQ(std::count(found.begin(), found.end(), '\n'), 1) << found;
    }
  }
}

TEST_F(LayoutCheckRules, EscapeMustCloseTheTopPopUp) {
  Transform* panel = MakeRect(*world, "Panel", PopUp("Offer")->transform(), {}, {600, 600});
  panel->gameObject()->AddComponent<ui::Image>();
  ui::Button* close = AddButton("Close", panel, {});
  // What the check runs to let time pass after a press: two frames here.
  const auto run = [this] { Step(2); };
  Step();
  // A Close button that does nothing leaves the pop-up up.
  EXPECT_EQ(testsupport::CheckEscapeCloses(*world, run),
            std::vector<std::string>{"Canvas/Offer: still up after 3 tries of Escape"});
  // The first parent is Panel and the second is Offer, the pop-up itself.
  close->onClick.Add(close, [close] { close->transform()->parent()->parent()->gameObject()->SetActive(false); });
  EXPECT_TRUE(testsupport::CheckEscapeCloses(*world, run).empty());
  // Panel's own flag was not touched; it is inactive through its parent.
  EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
}

}  // namespace
