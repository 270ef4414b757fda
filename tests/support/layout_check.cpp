/*
 * Takes a snapshot of the graphics that show on the screen, in draw order, and compares their
 * screen rectangles to produce findings as lines of text. Scene holds the snapshot: its
 * constructor fills `order` and `index`, and the checks read from these what lies above or below a
 * graphic. Run goes over texts and pictures first, then collects the controls and checks them,
 * then finds the pop-ups and checks those. Rectangles are in screen pixels with the origin at the
 * lower left, so canvas sizes are scaled before they are compared. CheckEscapeCloses runs frames
 * between its looks at the UI and so builds a new Scene for each.
 */
#include "tests/support/layout_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/render/back_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace testsupport {

using engine::GameObject;
using engine::Rect;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

constexpr float kSeen = 0.02f;      // an alpha below this shows nothing
constexpr float kOpaque = 0.75f;    // a picture at least this opaque hides what it covers
constexpr float kCovered = 0.15f;   // the share of a text's block that may lie under something else

// Walks up the parents and puts each name in front, giving for example "Canvas/Panel/Close". A
// null object gives an empty path.
std::string Path(const GameObject* go) {
  std::string path;
  for (const GameObject* g = go; g; g = g->parentObject()) path = g->name() + (path.empty() ? "" : "/" + path);
  return path;
}

std::string Number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.0f", static_cast<double>(v));
  return b;
}

std::string Size(Vector2 v) { return Number(v.x) + "x" + Number(v.y); }

// The screen rectangle (pixels, origin lower left) around four corners.
Rect Around(const std::array<Vector3, 4>& c) {
  // The smallest and largest coordinates are taken over the four corners rather than from two
  // opposite ones, so a turned or mirrored rectangle still gives an upright box whose width and
  // height are not negative.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect ScreenBox(const ui::RectTransform* rt) { return Around(rt->GetWorldCorners()); }

// The shared area in square pixels. Boxes spanning 0..10 and 8..20 across, both 0..5 high, share 2
// x 5 = 10; boxes that merely touch share 0.
float Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
  return w > 0 && h > 0 ? w * h : 0;
}

// The tolerance widens the screen on each side: with 2, a box starting at -1.5 still counts as
// inside and one starting at -3 does not.
bool Inside(const Rect& r, const Rect& screen, float tolerance) {
  return r.xMin() >= screen.xMin() - tolerance && r.yMin() >= screen.yMin() - tolerance &&
         r.xMax() <= screen.xMax() + tolerance && r.yMax() <= screen.yMax() + tolerance;
}

// Partly on the screen and partly off it: cut at its edge (wholly off, it is not shown at all).
bool Cut(const Rect& r, const Rect& screen, float tolerance) {
  return Overlap(r, screen) > 0 && !Inside(r, screen, tolerance);
}

// Half a pixel of slack on each side lets a full-screen graphic count even when scaling leaves its
// edges a fraction short.
bool CoversScreen(const Rect& r, const Rect& screen) {
  return r.xMin() <= screen.xMin() + 0.5f && r.yMin() <= screen.yMin() + 0.5f && r.xMax() >= screen.xMax() - 0.5f &&
         r.yMax() >= screen.yMax() - 0.5f;
}

// How much of a graphic shows: its colour's alpha with its groups'; 0 when it is not drawn.
float Shown(const ui::Graphic& g) {
  if (!g.isActiveAndEnabled() || !g.rectTransform()) return 0;
  if (auto* text = dynamic_cast<const ui::Text*>(&g); text && text->GetParsedText().empty()) return 0;
  const Rect box = ScreenBox(g.rectTransform());
  if (box.width < 0.5f || box.height < 0.5f) return 0;
  // The two alphas multiply: a colour at 0.8 in groups that come to 0.5 shows at 0.4, which is
  // seen but, being under kOpaque, hides nothing.
  return g.color.a * ui::CanvasGroup::EffectiveAlpha(g.transform());
}

// A text that reads as a code name rather than words: one token in camel case ("WatchAd",
// "ShopButton") or joined by underscores.
bool ReadsAsObjectName(const std::string& text) {
  if (text.empty() || text.find(' ') != std::string::npos) return false;
  if (text.find('_') != std::string::npos) return true;
  // A hump is a capital straight after a small letter. "WatchAd" has one and is reported, "Close"
  // and "OK" have none, and "iPad" has one but starts small, so it passes. The casts to unsigned
  // char are needed because isupper and islower are undefined for negative values, which bytes of
  // UTF-8 text can be.
  int humps = 0;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (std::isupper(static_cast<unsigned char>(text[i])) && std::islower(static_cast<unsigned char>(text[i - 1]))) ++humps;
  return humps > 0 && std::isupper(static_cast<unsigned char>(text[0]));
}

// False when either object is null, so a caller that means "no root, take everything" has to test
// for that itself.
bool Under(const GameObject* go, const GameObject* root) { return go && root && go->transform()->IsChildOf(root->transform()); }

// The state of one check. It keeps references to the world and the options, so both must outlive
// it, and its snapshot is not refreshed: once frames have run, a new Scene is needed.
struct Scene {
  engine::World& world;
  const LayoutCheckOptions& options;
  Rect screen;
  std::vector<ui::Graphic*> order;  // drawn, bottom first
  // A graphic's place in `order`. Lookups with at() throw for a graphic that is not in the
  // snapshot, so they are made with graphics taken from `order` or returned by Face.
  std::unordered_map<const ui::Graphic*, std::size_t> index;
  std::vector<std::string> findings;

  Scene(engine::World& w, const LayoutCheckOptions& o) : world(w), options(o) {
    const ui::ScreenInfo& s = w.Extension<ui::UiSystem>().screen();
    screen = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    for (ui::Graphic* g : w.Extension<ui::UiSystem>().DrawOrder())
      if (Shown(*g) > kSeen) {
        index[g] = order.size();
        order.push_back(g);
      }
  }

  bool Drawn(const ui::Graphic* g) const { return g && index.count(g); }

  // The result is in screen pixels. The caller's own measure is used unchanged, while the
  // preferred size is in canvas units and is multiplied by the canvas scale, or by 1 without a
  // canvas.
  Vector2 Measure(const ui::Text& t) const {
    if (options.measure) return options.measure(t);
    const float scale = t.canvas() ? t.canvas()->scaleFactor() : 1.f;
    return Vector2{t.GetPreferredSize(ui::Axis::Horizontal), t.GetPreferredSize(ui::Axis::Vertical)} * scale;
  }

  // Where a text's block lies on the screen, placed in its box by its alignment as it is drawn.
  Rect TextBlock(const ui::Text& t, Vector2 pixels) const {
    // The pixel size is divided back into canvas units because the text's rectangle is local;
    // TransformPoint then carries the placed block to the screen.
    const float scale = t.canvas() ? t.canvas()->scaleFactor() : 1.f;
    const ui::RectTransform* rt = t.rectTransform();
    const Rect r = rt->rect();
    const float bw = pixels.x / scale, bh = pixels.y / scale;
    // The column is a % 3 and the row a / 3, so 5 means right (2) and middle (1). A block 40 wide
    // in a box 100 wide then starts at 60 * 0.5 * 2 = 60 from the left edge. A block larger than
    // its box makes the difference negative and hangs over on the side away from its alignment, or
    // on both when centred.
    const int a = static_cast<int>(t.alignment);  // rows upper, middle, lower; each left, centre, right
    const float left = r.xMin() + (r.width - bw) * 0.5f * static_cast<float>(a % 3);
    const float top = r.yMax() - (r.height - bh) * 0.5f * static_cast<float>(a / 3);
    return Around({rt->TransformPoint({left, top - bh, 0}), rt->TransformPoint({left, top, 0}),
                   rt->TransformPoint({left + bw, top, 0}), rt->TransformPoint({left + bw, top - bh, 0})});
  }

  void Add(const GameObject* go, const std::string& what) { findings.push_back(Path(go) + ": " + what); }

  // Any shown graphic drawn later counts here, however faint, since a dim backdrop already puts
  // what is below it out of play. BehindOpaque asks the stricter question.
  bool BehindFullScreen(std::size_t at) const {
    for (std::size_t k = at + 1; k < order.size(); ++k)
      if (CoversScreen(ScreenBox(order[k]->rectTransform()), screen)) return true;
    return false;
  }

  // Behind a picture over the whole screen that hides everything below it.
  bool BehindOpaque(std::size_t at) const {
    for (std::size_t k = at + 1; k < order.size(); ++k)
      if (dynamic_cast<const ui::Image*>(order[k]) && Shown(*order[k]) >= 0.99f &&
          CoversScreen(ScreenBox(order[k]->rectTransform()), screen))
        return true;
    return false;
  }

  // ---- pictures

  // A picture cut at the screen's edge, unless it spans the screen's whole width or height (a
  // background or a band).
  void CheckPicture(const ui::Graphic& g) {
    if (BehindFullScreen(index.at(&g))) return;  // the overlay's background, dimmed
    if (g.GetComponent<ui::Selectable>()) return;  // a control's face: told as the control
    const Rect box = ScreenBox(g.rectTransform());
    if (!Cut(box, screen, options.tolerance)) return;
    // On a screen 1080 wide, a banner from 0 to 1080 that sticks out at the top is a band and
    // passes; one from 100 to 1200 is reported.
    const bool band = (box.xMin() <= screen.xMin() + 0.5f && box.xMax() >= screen.xMax() - 0.5f) ||
                      (box.yMin() <= screen.yMin() + 0.5f && box.yMax() >= screen.yMax() - 0.5f);
    if (!band)
      Add(g.gameObject(), "picture lies partly outside the screen (" + Number(box.xMin()) + ".." + Number(box.xMax()) +
                              " x " + Number(box.yMin()) + ".." + Number(box.yMax()) + " of " + Size(screen.size()) + ")");
  }

  // ---- texts

  void CheckText(const ui::Text& t) {
    const Vector2 pixels = Measure(t);
    if (pixels.x <= 0 || pixels.y <= 0) return;
    const float scale = t.canvas() ? t.canvas()->scaleFactor() : 1.f;
    // The box is scaled to pixels to match the measured text. At scale 2 a box of 100 x 20 allows
    // 200 x 40, so with a tolerance of 2 a text 203 wide is reported and one 202 wide is not.
    const Vector2 box = t.rectTransform()->rect().size() * scale;
    const std::string quoted = "text \"" + t.GetParsedText() + "\"";
    // The name and size checks stand before the full-screen test below, so they are also made for
    // texts behind an overlay; the edge and covering checks are not.
    if (ReadsAsObjectName(t.GetParsedText())) Add(t.gameObject(), quoted + " reads as an object name, not words");
    if (pixels.x > box.x + options.tolerance || pixels.y > box.y + options.tolerance)
      Add(t.gameObject(), quoted + " takes " + Size(pixels) + " px, more than its box of " + Size(box) + " px");
    const Rect block = TextBlock(t, pixels);
    const std::size_t at = index.at(&t);
    if (BehindFullScreen(at)) return;  // the overlay's background, dimmed
    if (Cut(block, screen, options.tolerance))
      Add(t.gameObject(), quoted + " runs off the screen (" + Number(block.xMin()) + ".." + Number(block.xMax()) + " x " +
                              Number(block.yMin()) + ".." + Number(block.yMax()) + " of " + Size(screen.size()) + ")");
    // Whatever is drawn later over the block hides it.
    for (std::size_t k = at + 1; k < order.size(); ++k) {
      const ui::Graphic* g = order[k];
      if (Under(g->gameObject(), t.gameObject())) continue;
      const Rect other = ScreenBox(g->rectTransform());
      const auto* over = dynamic_cast<const ui::Text*>(g);
      if (!over && !dynamic_cast<const ui::Image*>(g) && !dynamic_cast<const ui::RawImage*>(g)) continue;
      // A picture has to be fairly opaque to hide a text, but another text drawn across it spoils
      // it at any alpha that shows.
      if (!over && Shown(*g) < kOpaque) continue;
      // Another text counts with the block its letters take, not its box, so a wide, mostly empty
      // label box does not count as a cover.
      const Rect hiding = over ? TextBlock(*over, Measure(*over)) : other;
      const float area = block.width * block.height;
      // Between two texts the smaller block sets the limit. A 50 x 20 label wholly on a 400 x 40
      // text shares 1000, just 6% of the larger block but the whole of the smaller, and is
      // reported. A picture over that same text must share more than 0.15 * 16000 = 2400.
      const float smaller = over ? std::min(area, hiding.width * hiding.height) : area;
      if (smaller > 0 && Overlap(block, hiding) > kCovered * smaller) {
        Add(t.gameObject(), quoted + " is covered by " + Path(g->gameObject()));
        return;
      }
    }
  }

  // ---- controls

  // The graphic that shows a control: its target graphic, else one on its object.
  const ui::Graphic* Face(const ui::Selectable& s) const {
    // A null result means that the control shows nothing, and callers take it as not on the
    // screen.
    if (Drawn(s.targetGraphic.get())) return s.targetGraphic.get();
    for (auto* g : s.gameObject()->GetComponents<ui::Graphic>())
      if (Drawn(g)) return g;
    return nullptr;
  }

  bool UnderFullScreen(const std::vector<ui::Graphic*>& hits, std::size_t before) const {
    for (std::size_t i = 0; i < before; ++i)
      if (CoversScreen(ScreenBox(hits[i]->rectTransform()), screen)) return true;
    return false;
  }

  void CheckControl(const ui::Selectable& s) {
    const ui::Graphic* face = Face(s);
    if (!face) return;  // not shown
    const Rect box = ScreenBox(static_cast<const ui::RectTransform*>(s.transform()));
    const std::string what = "control";  // the start of each finding
    if (Cut(box, screen, options.tolerance))
      Add(s.gameObject(), what + " lies partly outside the screen (" + Number(box.xMin()) + ".." + Number(box.xMax()) +
                              " x " + Number(box.yMin()) + ".." + Number(box.yMax()) + " of " + Size(screen.size()) + ")");
    // A control that cannot be clicked has been checked against the screen's edge by now, but need
    // not take taps.
    if (!s.CanBeClicked()) return;
    // Its middle and four points towards its corners must reach it.
    const Vector2 points[] = {box.center(),
                              {box.xMin() + box.width * 0.2f, box.yMin() + box.height * 0.2f},
                              {box.xMax() - box.width * 0.2f, box.yMin() + box.height * 0.2f},
                              {box.xMin() + box.width * 0.2f, box.yMax() - box.height * 0.2f},
                              {box.xMax() - box.width * 0.2f, box.yMax() - box.height * 0.2f}};
    for (Vector2 p : points) {
      // Points off the screen cannot be tapped and are skipped; the edge finding above already
      // tells of a control that is cut.
      if (!screen.Contains(p)) continue;
      const std::vector<ui::Graphic*> hits = ui::Pointer::RaycastAll(p);
      // Hits are read front first, so `own` is the number of graphics in front of the control, and
      // hits.size() stands for "not hit at all".
      std::size_t own = hits.size();
      for (std::size_t i = 0; i < hits.size(); ++i)
        if (Under(hits[i]->gameObject(), s.gameObject())) {
          own = i;
          break;
        }
      // This must come before the two tests below. A control behind a pop-up is normally blocked
      // by the backdrop, and would otherwise be reported as covered or as taking no taps.
      if (UnderFullScreen(hits, own)) return;  // behind a pop-up or an overlay
      if (own == hits.size()) {
        Add(s.gameObject(), what + " takes no taps at (" + Number(p.x) + ", " + Number(p.y) + ")");
        return;
      }
      if (own > 0) {
        Add(s.gameObject(), what + " is covered by " + Path(hits[0]->gameObject()) + ", which takes its taps");
        return;
      }
    }
  }

  // ---- pop-ups

  struct PopUp {
    const ui::Graphic* backdrop;
    const GameObject* group;  // what belongs to it: under this object, drawn after the backdrop
    std::vector<const ui::Selectable*> controls;
  };

  bool InGroup(const PopUp& p, const ui::Graphic* g) const {
    // Both graphics must be in the snapshot. Since the test is just "under the group and drawn
    // later", controls of an upper pop-up also count for a lower one that shares its group.
    return Under(g->gameObject(), p.group) && index.at(g) > index.at(p.backdrop);
  }

  // The result follows the draw order, so the last entry is the top-most pop-up; CheckEscapeCloses
  // and Run both rely on that.
  std::vector<PopUp> PopUps(const std::vector<const ui::Selectable*>& controls) const {
    std::vector<PopUp> out;
    for (const ui::Graphic* g : order) {
      if (!g->raycastTarget || !dynamic_cast<const ui::Image*>(g)) continue;
      const float alpha = Shown(*g);
      // An almost opaque picture (0.99 or more) is taken as a screen's background rather than a
      // backdrop, and a backdrop beneath such a picture is out of sight and skipped.
      if (alpha >= 0.99f || !CoversScreen(ScreenBox(g->rectTransform()), screen) || BehindOpaque(index.at(g))) continue;
      // A backdrop with children holds its pop-up itself. One without children is taken as a
      // sibling of the panel, so the parent becomes the group, or the backdrop itself when it has
      // no parent.
      const GameObject* holder = g->transform()->childCount() > 0 ? g->gameObject() : g->gameObject()->parentObject();
      PopUp p{g, holder ? holder : g->gameObject(), {}};
      for (const ui::Selectable* s : controls)
        if (const ui::Graphic* face = Face(*s); face && InGroup(p, face)) p.controls.push_back(s);
      if (!p.controls.empty()) out.push_back(std::move(p));
    }
    return out;
  }

  void CheckPopUp(const PopUp& p, bool topMost) {
    for (const ui::Selectable* s : p.controls) {
      const ui::Graphic* face = Face(*s);
      const Vector2 middle = ScreenBox(static_cast<const ui::RectTransform*>(s->transform())).center();
      bool panel = false;
      // A panel must be drawn between the backdrop and the control's face, be opaque enough and
      // contain the control's middle. One such picture is enough.
      for (std::size_t k = index.at(p.backdrop) + 1; k < index.at(face) && !panel; ++k) {
        const ui::Graphic* g = order[k];
        if (!dynamic_cast<const ui::Image*>(g) || Shown(*g) < kOpaque || !InGroup(p, g)) continue;
        if (g->GetComponentInParent<ui::Selectable>()) continue;  // another control is no panel
        panel = ScreenBox(g->rectTransform()).Contains(middle);
      }
      if (!panel) Add(s->gameObject(), "control of the pop-up " + Path(p.backdrop->gameObject()) + " has no panel behind it");
    }
    // The search for a back button covers the whole world and gives one button, so it can be
    // matched with the top-most pop-up and not with those below.
    if (!topMost) return;
    ui::Button* back = engine::render::FindBackButton(world);
    const ui::Graphic* backFace = back ? Face(*back) : nullptr;
    if (!backFace || !InGroup(p, backFace))
      Add(p.backdrop->gameObject(), "pop-up without a way out: no Back or Close button that Escape would press");
  }

  void Run(const GameObject* root) {
    std::vector<const ui::Selectable*> controls;
    for (const ui::Graphic* g : order) {
      if (root && !Under(g->gameObject(), root)) continue;
      if (auto* t = dynamic_cast<const ui::Text*>(g))
        CheckText(*t);
      else if (dynamic_cast<const ui::Image*>(g) || dynamic_cast<const ui::RawImage*>(g))
        CheckPicture(*g);
    }
    // Controls are gathered from the whole world even when a root is given, because a pop-up is
    // recognised by its controls; the root is applied afterwards.
    world.VisitComponents(false, [&](engine::Component* c) {
      if (auto* s = dynamic_cast<ui::Selectable*>(c); s && s->isActiveAndEnabled() && Face(*s)) controls.push_back(s);
      return true;
    });
    for (const ui::Selectable* s : controls)
      if (!root || Under(s->gameObject(), root)) CheckControl(*s);
    // With a root, a pop-up is checked when its backdrop lies under the root or the root lies in
    // the pop-up's group, so passing just the panel still checks the pop-up around it.
    const std::vector<PopUp> popUps = PopUps(controls);
    for (std::size_t i = 0; i < popUps.size(); ++i)
      if (!root || Under(popUps[i].backdrop->gameObject(), root) || Under(root, popUps[i].group))
        CheckPopUp(popUps[i], i + 1 == popUps.size());
  }
};

}  // namespace

std::vector<std::string> CheckLayout(engine::World& world, const LayoutCheckOptions& options) {
  return CheckLayout(world, nullptr, options);
}

std::vector<std::string> CheckLayout(engine::World& world, GameObject* root, const LayoutCheckOptions& options) {
  Scene scene(world, options);
  scene.Run(root);
  // A member is not moved on return by itself, so without std::move the list would be copied.
  return std::move(scene.findings);
}

std::vector<std::string> CheckEscapeCloses(engine::World& world, const std::function<void()>& run, int presses) {
  const LayoutCheckOptions options;
  // The backdrops of the pop-ups up now, bottom first.
  auto popUps = [&] {
    Scene scene(world, options);
    std::vector<const ui::Selectable*> controls;
    world.VisitComponents(false, [&](engine::Component* c) {
      if (auto* s = dynamic_cast<ui::Selectable*>(c); s && s->isActiveAndEnabled() && scene.Face(*s)) controls.push_back(s);
      return true;
    });
    std::vector<GameObject*> out;
    for (const Scene::PopUp& p : scene.PopUps(controls)) out.push_back(p.backdrop->gameObject());
    return out;
  };
  const std::vector<GameObject*> before = popUps();
  if (before.empty()) return {};
  // Kept as a Ref because run() may destroy the pop-up; it is tested before its pointer is used
  // again, and a pop-up that is gone counts as closed.
  const engine::Ref<GameObject> top = before.back();
  const std::string path = Path(top.get());
  // A button may come in only after a while (the next step of a reward screen): a key that finds
  // none is tried again after the next wait.
  int pressed = 0;
  for (int i = 0; i < presses; ++i) {
    if (engine::render::PressBack(world)) ++pressed;
    run();
    if (!top) return {};
    const std::vector<GameObject*> now = popUps();
    // What matters is this one backdrop: if Escape closes it and another pop-up comes up in its
    // place, the check passes.
    if (std::find(now.begin(), now.end(), top.get()) == now.end()) return {};
  }
  // Tells a pop-up that never offered a button from one that took at least one press and stayed.
  // With `presses` at 0 the loop does not run and this first message is given.
  if (pressed == 0) return {path + ": Escape finds no Back or Close button to press"};
  return {path + ": still up after " + std::to_string(presses) + " tries of Escape"};
}

std::string Lines(const std::vector<std::string>& findings) {
  std::string out;
  for (const std::string& f : findings) out += "\n  " + f;
  return out;
}

}  // namespace testsupport
