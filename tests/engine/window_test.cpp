// The window presenter under SDL's offscreen driver: what it draws (regions that must hold a
// colour or differ, not whole pictures), what it leaves undrawn, and the input it passes on.
// Set WORDRACE_TEST_PICTURES to a folder to keep the pictures the tests look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/stored_settings.h"
#include "engine/render/look.h"
#include "engine/render/window/window.h"
#include "engine/render/world_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/picture_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using render::Pixel;
using render::Picture;
using testsupport::Bright;
using testsupport::Count;
using testsupport::Near;
using testsupport::Show;
using testsupport::ToPixel;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

namespace {

// The canvases made here are given this same size, so one UI unit is one pixel and a block's
// offset can be added to the screen's centre to find the pixel to sample.
constexpr int kW = testsupport::kWindowWidth, kH = testsupport::kWindowHeight;

// Coordinates are cut to whole pixels. The do/while makes the macro one statement, so it can stand
// as the body of a loop without braces. A colour written in braces must stay inside ToPixel(...),
// because the preprocessor would split a bare {1, 1, 0} at its commas.
#define EXPECT_PIXEL(pic, x, y, colour)                                                  \
  do {                                                                                   \
    Pixel got_ = (pic).At(static_cast<int>(x), static_cast<int>(y));                     \
    EXPECT_TRUE(Near(got_, colour)) << "at " << (x) << ", " << (y) << ": " << Show(got_) \
                                    << " instead of " << Show(colour);                   \
  } while (0)

// What a sampled point must read where nothing was drawn.
const Pixel kBackground = ToPixel(render::look::kBackground);

// The mean of two opposite corners, in screen units with y upwards: corners at (100, 200) and
// (300, 300) give (200, 250). The cast is unchecked, so the component must sit on an object with a
// RectTransform.
Vector2 CentreOf(const Component* c) {
  auto corners = static_cast<ui::RectTransform*>(c->transform())->GetWorldCorners();
  return (corners[0].xy() + corners[2].xy()) * 0.5f;
}

// Each test builds its UI with Rect, Block and Label, then either samples the picture that Capture
// returns or posts input and pumps it. Pictures and screen points count y upwards while mouse
// input counts it downwards, so a point from CentreOf goes through WindowPoint before it is
// posted.
class WindowTest : public testsupport::WindowWorldTest {
 protected:
  void SetUp() override {
    WindowWorldTest::SetUp();
    // Without a window there is no canvas either, and the builders below would have no default
    // parent.
    if (window) canvas = MakeCanvas(*world, kW, kH);
  }

  // A rectangle placed from the screen's centre.
  ui::RectTransform* Rect(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    // With a parent given, the position counts from that parent: "Faded" at {} under a group at
    // {100, -100} is sampled at the centre plus (100, -100). Within this class the method's name
    // hides engine::Rect, so the type has to be written in full.
    return MakeRect(*world, name, parent ? parent : canvas, pos, size);
  }
  ui::Image* Block(const std::string& name, Vector2 pos, Vector2 size, Color c, Transform* parent = nullptr) {
    auto* img = Rect(name, pos, size, parent)->gameObject()->AddComponent<ui::Image>();
    img->color = c;
    return img;
  }
  ui::Text* Label(const std::string& name, Vector2 pos, Vector2 size, const std::string& text, float fontSize = 40) {
    auto* t = Rect(name, pos, size)->gameObject()->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
  }
  Picture Capture(const char* keepAs) {
    // The world steps first, so that what the test has just built or changed is in the picture.
    Step();
    testsupport::KeepPicture(*window, keepAs);
    return window->Capture();
  }
  // A window point (origin upper left) of a screen point.
  static Vector2 WindowPoint(Vector2 screen) { return {screen.x, static_cast<float>(kH) - screen.y}; }

  ui::RectTransform* canvas = nullptr;
};

TEST_F(WindowTest, UiIsDrawnInItsColoursShapesFillsAndOrder) {
  const Vector2 c{kW / 2.f, kH / 2.f};
  // Red covers x from -230 to -70 and Yellow from -120 to -60. The sample at -200 is on Red alone,
  // and the one at -90 lies where both overlap, so it tells which is on top.
  Block("Red", {-150, 300}, {160, 100}, Color::red());
  Block("Yellow", {-90, 300}, {60, 60}, {1, 1, 0});  // a later sibling, above
  auto* button = Block("Button", {100, 300}, {200, 100}, Color::white());
  button->gameObject()->AddComponent<ui::Button>();
  auto* round = Block("Round", {-150, 100}, {100, 100}, Color::green());
  round->sprite = "circle";
  auto* half = Block("Half", {100, 100}, {200, 50}, {0, 0, 1});
  half->type = ui::Image::Type::Filled;
  half->fillMethod = ui::Image::FillMethod::Horizontal;
  // The block covers x from 0 to 200, and half of it, filled from the left, ends at 100: the
  // sample at 25 is blue and the one at 175 is background.
  half->SetFillAmount(0.5f);
  auto* quarter = Block("Quarter", {-150, -100}, {100, 100}, {1, 0, 1});
  quarter->type = ui::Image::Type::Filled;
  // A quarter turn clockwise from the bottom fills the lower left quadrant only, hence the samples
  // 25 units to either side of the centre along the diagonal.
  quarter->SetFillAmount(0.25f);  // radial from the bottom, clockwise
  auto* group = Rect("Group", {100, -100}, {100, 100});
  group->gameObject()->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  Block("Faded", {}, {100, 100}, Color::red(), group);
  // Canvases by sorting order, whatever their creation order.
  auto* under = MakeCanvas(*world, kW, kH, -1, "Under");
  // The same rectangle as Red but made later: if creation order decided, the sample at -200 would
  // read cyan instead of red.
  Block("Hidden", {-150, 300}, {160, 100}, {0, 1, 1}, under);
  auto* over = MakeCanvas(*world, kW, kH, 5, "Over");
  // It overlaps the button's upper right corner, so the black sample at (180, 330) shows that this
  // canvas is drawn above the first.
  Block("Cover", {180, 330}, {40, 40}, Color::black(), over);
  auto* toast = Block("Toast", {-150, -220}, {160, 80}, {1, 0.5f, 0, 0.5f});
  toast->sprite = "toast_without_picture";  // the look's own toast shape
  auto* left = Label("Left", {0, -300}, {500, 80}, "HELLO");
  left->alignment = ui::TextAnchor::UpperLeft;
  Label("Tagged", {0, -400}, {300, 80}, "<color=#00FF00>GO</color>", 60);
  auto* wrapped = Label("Wrapped", {150, -150}, {200, 200}, "one two three four five six");
  wrapped->alignment = ui::TextAnchor::UpperLeft;

  Picture p = Capture("ui_elements");
  ASSERT_EQ(p.width, kW);
  ASSERT_EQ(p.height, kH);
  EXPECT_PIXEL(p, c.x - 200, c.y + 300, ToPixel(Color::red()));
  EXPECT_PIXEL(p, c.x - 90, c.y + 300, ToPixel({1, 1, 0}));
  EXPECT_PIXEL(p, c.x + 60, c.y + 300, ToPixel(render::look::kButton));  // an untinted button takes the palette
  EXPECT_PIXEL(p, c.x + 180, c.y + 330, ToPixel(Color::black()));       // the higher canvas on top
  EXPECT_PIXEL(p, c.x - 150, c.y + 100, ToPixel(Color::green()));
  // The point is 45 units left of and 45 below the centre, about 64 away, while the radius is 50.
  EXPECT_PIXEL(p, c.x - 195, c.y + 55, kBackground);  // outside the circle, inside its rectangle
  EXPECT_PIXEL(p, c.x + 25, c.y + 100, ToPixel({0, 0, 1}));
  EXPECT_PIXEL(p, c.x + 175, c.y + 100, kBackground);
  EXPECT_PIXEL(p, c.x - 175, c.y - 125, ToPixel({1, 0, 1}));
  EXPECT_PIXEL(p, c.x - 125, c.y - 75, kBackground);
  Pixel faded = p.At(static_cast<int>(c.x + 100), static_cast<int>(c.y - 100));
  // The block itself is opaque red, so the even mix with the background can come only from the
  // group's alpha. A background red of 21, say, would give 138.
  EXPECT_NEAR(faded.r, (255 + kBackground.r) / 2, 3);
  EXPECT_NEAR(faded.g, kBackground.g / 2, 3);
  // A translucent rounded toast is one even colour over what lies below, corners cut.
  const Pixel toastMiddle = p.At(static_cast<int>(c.x - 150), static_cast<int>(c.y - 220));
  EXPECT_NEAR(toastMiddle.r, (255 + kBackground.r) / 2, 3);
  // These points spread over the body and close to the upper edge. If the shape were put together
  // from overlapping translucent parts, the overlaps would be blended twice and differ from the
  // middle.
  for (Vector2 d : {Vector2{-62, 25}, Vector2{62, -25}, Vector2{-50, 0}, Vector2{0, 38}})
    EXPECT_PIXEL(p, c.x - 150 + d.x, c.y - 220 + d.y, toastMiddle);
  // One unit inside the rectangle's upper left corner at (-230, -180), which the rounding must
  // leave bare.
  EXPECT_PIXEL(p, c.x - 229, c.y - 181, kBackground);

  // Texts: drawn where their alignment puts them, in their tags' colours, wrapped in their width.
  EXPECT_GT(Count(p, {c.x - 250, c.y - 340, 200, 80}, Bright), 50);
  // The right part of the same label stays empty, which centred or right-aligned text would not
  // ensure.
  EXPECT_EQ(Count(p, {c.x + 50, c.y - 340, 200, 80}, Bright), 0);
  // Low red is asked for as well as high green, so that white letters, with their tag ignored,
  // would not count.
  EXPECT_GT(Count(p, {c.x - 150, c.y - 440, 300, 80}, [](Pixel q) { return q.g > 200 && q.r < 80; }), 50);
  const ::engine::Rect text{c.x + 50, c.y - 250, 200, 200};
  int lines = 0;
  // The bands go down from the top of the box, 40 high and 47 apart: the first covers 7 to 47
  // below the top, the second 54 to 94. A band with more than 20 bright pixels counts as a line.
  for (int band = 0; band < 4; ++band)
    lines += Count(p, {text.x, text.yMax() - 47.f * static_cast<float>(band + 1), text.width, 40}, Bright) > 20;
  EXPECT_GE(lines, 3);
  EXPECT_EQ(Count(p, {text.xMax(), text.y, 20, text.height}, Bright), 0);  // nothing past the wrap width
}

TEST_F(WindowTest, TheWorldIsSeenThroughTheCameraUnderTheUi) {
  // A cube centred on its position: with size 1.5 at the origin its front face is at z = -0.75 and
  // its top at y = 0.75, the points sampled below.
  auto box = [&](const char* name, Vector3 at, float size, Color colour) {
    auto* s = world->CreateObject(name)->AddComponent<render::MeshShape>();
    s->mesh = std::make_shared<const render::Mesh>(render::Mesh::Box({size, size, size}));
    s->color = colour;
    s->transform()->SetPosition(at);
    return s;
  };
  box("Near", {0, 0, 0}, 1.5f, Color::red());
  // Its front face is at z = 2.5 and reaches from x = -0.5 to 2.5, so it is partly behind the near
  // box. The sample at x = 2.2 is on the part that shows beside it.
  box("Far", {1, 0, 4}, 3, {0, 0, 1});  // made after, drawn before: it is farther
  render::CameraView view;
  // In front and above, so that both the front and the top of the near box are in sight.
  view.position = {0, 2, -8};
  view.rotation = Quaternion::LookRotation(Vector3{0, 0, 0} - view.position);
  const Vector2 screen{kW, kH};
  auto at = [&](Vector3 p) { return view.WorldToScreenPoint(p, screen); };

  // Taken before a camera view is set: the boxes exist, yet the place of the near one must still
  // show the background.
  Picture none = Capture("world_without_camera");
  EXPECT_PIXEL(none, at({0, 0, -0.75f}).x, at({0, 0, -0.75f}).y, kBackground);

  // The function refers to the local view, which therefore has to live for as long as frames are
  // drawn through it.
  world->Extension<render::WorldCamera>().view = [&] { return std::optional<render::CameraView>(view); };
  Picture p = Capture("world_boxes");
  Vector3 front = at({0, 0, -0.75f}), top = at({0, 0.75f, -0.3f}), far = at({2.2f, 0, 2.5f});
  Pixel f = p.At(static_cast<int>(front.x), static_cast<int>(front.y));
  Pixel t = p.At(static_cast<int>(top.x), static_cast<int>(top.y));
  Pixel b = p.At(static_cast<int>(far.x), static_cast<int>(far.y));
  // Ranges rather than exact colours, since light shades the faces.
  EXPECT_TRUE(f.r > 100 && f.g < 20 && f.b < 20) << Show(f);  // the near box in front of the far one
  EXPECT_GT(t.r, f.r);                                         // its top turned to the light
  EXPECT_TRUE(b.b > 100 && b.r < 20) << Show(b);

  // The UI is drawn over the world.
  Block("Over", Vector2{front.x, front.y} - Vector2{kW / 2.f, kH / 2.f}, {20, 20}, Color::green());
  Picture covered = Capture("world_under_ui");
  EXPECT_PIXEL(covered, front.x, front.y, ToPixel(Color::green()));
}

TEST_F(WindowTest, AFrameThatLooksTheSameIsNotDrawnAgainAndTextsAreKept) {
  auto* group = Rect("Group", {}, {540, 960});
  auto* groupAlpha = group->gameObject()->AddComponent<ui::CanvasGroup>();
  auto* block = Block("Block", {0, 200}, {100, 100}, Color::red(), group);
  auto* label = Label("Label", {0, -200}, {300, 80}, "Score 10");
  // Under the group the label fades with it, so the alpha change below affects a text as well as a
  // block.
  label->transform()->SetParent(group, false);
  Step();
  EXPECT_TRUE(window->Present());
  // The counter runs on over the window's life, so later checks compare with this value. The one
  // label accounts for the single texture.
  const auto made = window->stats().textTexturesMade;
  EXPECT_EQ(made, 1u);
  // Steps that change nothing visible must not cause a redraw; both calls that follow are counted
  // as skipped.
  Step(3);
  EXPECT_FALSE(window->Present());
  EXPECT_FALSE(window->Present());
  EXPECT_EQ(window->stats().framesSkipped, 2u);
  EXPECT_TRUE(window->Present(true));  // forced

  // Colour, fade, scale and position changes are drawn from the texture already made.
  block->color = Color::green();
  // No step comes between a change and its Present, so Present itself has to notice the
  // difference. One change at a time shows that each is enough to cause a redraw.
  EXPECT_TRUE(window->Present());
  groupAlpha->SetAlpha(0.4f);
  EXPECT_TRUE(window->Present());
  label->color = {1, 1, 0};
  EXPECT_TRUE(window->Present());
  label->transform()->SetLocalScale({1.3f, 1.3f, 1});
  EXPECT_TRUE(window->Present());
  EXPECT_EQ(window->stats().textTexturesMade, made);
  // Another label with the same text and size shares it; a new text makes one.
  Label("Copy", {0, -300}, {300, 80}, "Score 10");
  EXPECT_TRUE(window->Present());
  // The first label is by now yellow, scaled and faded, and the copy is none of these, so sharing
  // cannot depend on colour, scale or alpha.
  EXPECT_EQ(window->stats().textTexturesMade, made);
  label->text = "Score 11";
  EXPECT_TRUE(window->Present());
  EXPECT_EQ(window->stats().textTexturesMade, made + 1);
  EXPECT_FALSE(window->Present());
}

// A button that counts its clicks.
struct Counter {
  int clicks = 0;
};
ui::Button* CountingButton(ui::Image* img, Counter& c) {
  auto* b = img->gameObject()->AddComponent<ui::Button>();
  // The handler keeps a reference to the counter, which must outlive every click on the button.
  b->onClick.Add(b, [&c] { ++c.clicks; });
  return b;
}

TEST_F(WindowTest, MousePressDragAndReleaseReachTheUiPointer) {
  Counter counter;
  auto* button = CountingButton(Block("Button", {0, 100}, {200, 100}, Color::white()), counter);
  Step();
  // Window points count y downwards, so adding 200 goes down the screen: from the button's centre
  // at 100 to -100, well below its lower edge at 50.
  const Vector2 on = WindowPoint(CentreOf(button)), off = on + Vector2{0, 200};

  window->PostMouse(render::MouseAction::Press, on);
  window->PostMouse(render::MouseAction::Release, on);
  EXPECT_TRUE(window->PumpEvents());
  EXPECT_EQ(counter.clicks, 1);

  // Pressed on it, dragged off and released elsewhere: no click; pressed elsewhere: none either.
  window->PostMouse(render::MouseAction::Press, on);
  // Still on the button, whose half width is 100; the next move leaves it.
  window->PostMouse(render::MouseAction::Move, on + Vector2{40, 0});
  window->PostMouse(render::MouseAction::Move, off);
  window->PostMouse(render::MouseAction::Release, off);
  window->PostMouse(render::MouseAction::Press, off);
  // This ends over the button, but its press began elsewhere, so the count stays at one.
  window->PostMouse(render::MouseAction::Release, on);
  window->PumpEvents();
  EXPECT_EQ(counter.clicks, 1);
  EXPECT_FALSE(ui::Pointer::pressed());
  // Moving without a press does nothing.
  window->PostMouse(render::MouseAction::Move, on);
  window->PumpEvents();
  EXPECT_FALSE(ui::Pointer::pressed());
}

TEST_F(WindowTest, EscapePressesTheBackButton) {
  Counter back, other;
  CountingButton(Block("Other", {0, 200}, {200, 100}, Color::white()), other);
  // The two buttons differ only in name, place and counter, so a click on the wrong one would
  // show.
  CountingButton(Block("Back", {0, -200}, {200, 100}, Color::white()), back);
  Step();
  window->PostKey(render::Key::Escape);
  window->PumpEvents();
  EXPECT_EQ(back.clicks, 1);
  EXPECT_EQ(other.clicks, 0);
}

TEST_F(WindowTest, TypingGoesToTheFocusedTextFieldOnly) {
  auto* name = Block("Name", {0, 200}, {400, 100}, Color::white())->gameObject()->AddComponent<ui::InputField>();
  auto* other = Block("Other", {0, -200}, {400, 100}, Color::white())->gameObject()->AddComponent<ui::InputField>();
  name->characterLimit = 12;
  std::string ended;
  name->onEndEdit.Add(name, [&](std::string s) { ended = s; });
  Step();
  window->PostText("lost");  // nothing focused yet
  window->PostMouse(render::MouseAction::Press, WindowPoint(CentreOf(name)));
  window->PostMouse(render::MouseAction::Release, WindowPoint(CentreOf(name)));
  // The limit of 12 keeps "Zoë Ann-Mari" and Backspace takes the last letter. The limit counts
  // characters: ë is two bytes in UTF-8, so a limit in bytes would have ended at "Zoë Ann-Ma".
  window->PostText("Zoë Ann-Marie Smith");  // longer than one event holds, and than the limit
  window->PostKey(render::Key::Backspace);
  window->PumpEvents();
  EXPECT_EQ(name->text(), "Zoë Ann-Mar");
  EXPECT_EQ(other->text(), "");
  // Return both drops the focus and hands the final text to onEndEdit.
  window->PostKey(render::Key::Return);
  window->PumpEvents();
  EXPECT_FALSE(name->isFocused());
  EXPECT_EQ(ended, "Zoë Ann-Mar");
}

TEST_F(WindowTest, AResizeIsTheUisScreenFromTheNextFrame) {
  auto* full = Block("Full", {}, {0, 0}, Color::red());
  // Anchored to the opposite corners of its parent with no size of its own, the block fills the
  // canvas whatever size that takes.
  static_cast<ui::RectTransform*>(full->transform())->SetAnchors({0, 0}, {1, 1});
  // At 600 x 800 the centre is (300, 400), so this 300 x 80 box begins at (150, 360), the region
  // counted at the end.
  Label("Label", {}, {300, 80}, "Score 10");
  Step();
  EXPECT_TRUE(window->Present());
  window->Resize(600, 800);
  // Pumping changes the window's own width at once, while ui::Screen keeps the old one until the
  // next step, so a frame does not see its size change midway.
  window->PumpEvents();
  EXPECT_EQ(window->width(), 600);
  EXPECT_EQ(ui::Screen::width(), kW);  // seen from the next frame on
  Step();
  EXPECT_EQ(ui::Screen::width(), 600);
  EXPECT_EQ(ui::Screen::height(), 800);
  Picture p = window->Capture();
  ASSERT_EQ(p.width, 600);
  ASSERT_EQ(p.height, 800);
  EXPECT_PIXEL(p, 595, 795, ToPixel(Color::red()));  // the full-screen block follows the new size
  // The label's text is drawn again at the new size.
  EXPECT_GT(Count(p, {150, 360, 300, 80}, Bright), 50);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheRunWithTheScreenshotAndProgressSaved) {
  Block("Red", {}, {100, 100}, Color::red());
  // Nothing here saves the value explicitly; finding it in settings.json afterwards shows that the
  // run's end stored it.
  PlayerPrefs::SetInt("closed_cleanly", 1);
  render::WindowOptions o;
  // A bound, so that the run would still end if the close went unnoticed.
  o.loop.maxFrames = 100;
  o.loop.fixedStep = true;
  o.screenshotPath = dataDir + "/last.png";
  // Posted before the run starts, so it ends with no frame counted, and the screenshot must be
  // written all the same.
  window->PostClose();
  render::WindowRun run = render::RunWindow(*world, *window, o);
  EXPECT_TRUE(run.opened);
  EXPECT_EQ(run.frames, 0);
  EXPECT_TRUE(run.screenshotWritten);
  EXPECT_TRUE(world->quitRequested());
  std::ifstream png(o.screenshotPath, std::ios::binary);
  // A PNG file begins with one non-text byte followed by the letters PNG, hence the comparison
  // from the second byte. The zeros make the check fail, rather than read stray memory, if the
  // file could not be opened.
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  std::ifstream stored(dataDir + "/settings.json");
  std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("closed_cleanly"), std::string::npos);

  // A screenshot that cannot be written is reported as such.
  EXPECT_FALSE(window->SaveScreenshot(dataDir + "/no/such/folder/x.png"));
}

}  // namespace
