// What the window presenter works out before any pixel: the camera projection and the world's
// triangles, stand-in shapes and fills, rich-text runs, the look and the back button.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/back_button.h"
#include "engine/render/camera.h"
#include "engine/render/look.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rich_text.h"
#include "engine/render/shapes.h"
#include "engine/render/spans.h"
#include "engine/render/sprites.h"
#include "engine/render/world_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::render;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

namespace {

constexpr Vector2 kScreen{540, 960};

CameraView LookingAt(Vector3 from, Vector3 at) {
  CameraView v;
  v.position = from;
  v.rotation = Quaternion::LookRotation(at - from);
  return v;
}

// A triangle facing a camera on the -z side (clockwise as seen from there).
WorldTriangle Facing(float z, Color c = Color::red()) { return {{-1, -1, z}, {0, 1, z}, {1, -1, z}, c}; }

// ---------------------------------------------------------------- camera and world

TEST(CameraViewTest, ProjectsAheadToTheCentreAndKeepsLeftRightUpDown) {
  CameraView v;  // at the origin looking along +z
  Vector3 centre = v.WorldToScreenPoint({0, 0, 10}, kScreen);
  EXPECT_NEAR(centre.x, 270, 1e-3);
  EXPECT_NEAR(centre.y, 480, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  // The vertical field of view spans the screen's height: tan(30 deg) * 10 up is the top edge.
  EXPECT_NEAR(v.WorldToScreenPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 10}, kScreen).y, 960, 1e-2);
  EXPECT_GT(v.WorldToScreenPoint({1, 0, 10}, kScreen).x, 270);
  EXPECT_LT(v.WorldToScreenPoint({0, -1, 10}, kScreen).y, 480);
  EXPECT_LT(v.WorldToScreenPoint({0, 0, -5}, kScreen).z, 0);  // behind

  CameraView side = LookingAt({0, 0, 0}, {10, 0, 0});
  Vector3 p = side.WorldToScreenPoint({10, 0, 0}, kScreen);
  EXPECT_NEAR(p.x, 270, 1e-2);
  EXPECT_NEAR(p.y, 480, 1e-2);
  EXPECT_GT(side.WorldToScreenPoint({10, 0, -2}, kScreen).x, 270);  // -z is on the right looking along +x
}

TEST(ProjectTrianglesTest, CullsBackFacesClipsTheNearPlaneAndSortsFarToNear) {
  CameraView v;
  v.position = {0, 0, -10};
  // Back face: the same triangle wound the other way is dropped unless two-sided.
  WorldTriangle back{{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, Color::red()};
  EXPECT_TRUE(ProjectTriangles(v, kScreen, {back}).empty());
  back.twoSided = true;
  EXPECT_EQ(ProjectTriangles(v, kScreen, {back}).size(), 1u);

  // Behind the camera or wholly past the far plane: nothing.
  EXPECT_TRUE(ProjectTriangles(v, kScreen, {Facing(-20)}).empty());
  v.farClipPlane = 5;
  EXPECT_TRUE(ProjectTriangles(v, kScreen, {Facing(0)}).empty());
  v.farClipPlane = 1000;

  // Across the near plane: only the part in front is kept (a quad, as two triangles), on screen.
  WorldTriangle across{{-1, -1, -10.1f}, {0, 1, 10}, {1, -1, 10}, Color::red()};
  auto clipped = ProjectTriangles(v, kScreen, {across});
  ASSERT_GE(clipped.size(), 2u);
  for (const auto& t : clipped) EXPECT_GE(t.depth, v.nearClipPlane);

  // A ground reaching far past the screen's edges is cut to a band around the screen.
  WorldTriangle ground{{-500, -1, -9}, {0, -1, 500}, {500, -1, -9}, Color::green()};
  auto cut = ProjectTriangles(v, kScreen, {ground});
  ASSERT_FALSE(cut.empty());
  for (const auto& t : cut)
    for (Vector2 p : {t.a, t.b, t.c}) {
      EXPECT_TRUE(p.x >= -0.5f * kScreen.x - 0.01f && p.x <= 1.5f * kScreen.x + 0.01f) << p.x;
      EXPECT_TRUE(p.y >= -0.5f * kScreen.y - 0.01f && p.y <= 1.5f * kScreen.y + 0.01f) << p.y;
    }

  // Painter's order whatever the input order; nearer means larger on screen.
  auto sorted = ProjectTriangles(v, kScreen, {Facing(-5, Color::red()), Facing(20, Color::green()), Facing(5)});
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_GT(sorted[0].depth, sorted[1].depth);
  EXPECT_GT(sorted[1].depth, sorted[2].depth);
  EXPECT_GT(sorted[0].color.g, 0);  // the far green one first

  // A lower layer goes first however near: the ground under the blocks standing on it.
  WorldTriangle under = Facing(-5, Color::green());
  under.layer = -1;
  auto layered = ProjectTriangles(v, kScreen, {Facing(20), under});
  ASSERT_EQ(layered.size(), 2u);
  EXPECT_EQ(layered[0].layer, -1);
}

TEST(ProjectTrianglesTest, FacesTurnedToTheLightAreBrighter) {
  CameraView v = LookingAt({0, 6, -6}, {0, 0, 0});
  // A floor (facing up, towards the light) and a wall facing the camera, both white.
  WorldTriangle floor{{-1, 0, -1}, {0, 0, 1}, {1, 0, -1}, Color::white()};
  WorldTriangle wall = Facing(2, Color::white());
  auto out = ProjectTriangles(v, kScreen, {floor, wall});
  ASSERT_EQ(out.size(), 2u);
  const auto& f = out[0].depth < out[1].depth ? out[0] : out[1];
  const auto& w = &f == &out[0] ? out[1] : out[0];
  EXPECT_GT(f.color.r, w.color.r);
  EXPECT_LE(f.color.r, 1.f);
  EXPECT_GT(w.color.r, 0.4f);  // the ambient part keeps faces away from the light visible
}

TEST(MeshTest, ABoxShowsTheFacesTurnedToTheCamera) {
  std::vector<WorldTriangle> tris;
  Mesh box = Mesh::Box({1, 1, 1});
  ASSERT_EQ(box.triangles.size(), 12u);
  for (auto& t : box.triangles)
    tris.push_back({box.vertices[static_cast<std::size_t>(t[0])], box.vertices[static_cast<std::size_t>(t[1])],
                    box.vertices[static_cast<std::size_t>(t[2])], Color::white()});
  CameraView front;
  front.position = {0, 0, -5};
  EXPECT_EQ(ProjectTriangles(front, kScreen, tris).size(), 2u);
  EXPECT_EQ(ProjectTriangles(LookingAt({4, 4, -4}, {0, 0, 0}), kScreen, tris).size(), 6u);
}

class WorldViewTest : public testsupport::WorldTest {};

TEST_F(WorldViewTest, ActiveShapesAreSeenThroughTheCameraOnceOneIsSet) {
  auto box = std::make_shared<const Mesh>(Mesh::Box({1, 1, 1}));
  auto* shape = engine::NewGameObject("Box")->AddComponent<MeshShape>();
  shape->mesh = box;
  shape->color = Color::red();
  shape->transform()->SetPosition({3, 0, 0});
  auto* hidden = engine::NewGameObject("Hidden")->AddComponent<MeshShape>();
  hidden->mesh = box;
  hidden->gameObject()->SetActive(false);
  engine::NewGameObject("Broken")->AddComponent<MeshShape>()->mesh =
      std::make_shared<const Mesh>(Mesh{{{0, 0, 0}}, {{0, 1, 2}}});  // indices out of range: skipped

  EXPECT_TRUE(CollectWorld(*world, kScreen).empty());  // no camera yet
  CameraView v;
  v.position = {3, 0, -5};
  engine::ExtensionOf<WorldCamera>(*world).view = [&] { return std::optional<CameraView>(v); };
  auto seen = CollectWorld(*world, kScreen);
  ASSERT_EQ(seen.size(), 2u);  // one face of the one active box
  for (const auto& t : seen) {
    EXPECT_NEAR((t.a.x + t.b.x + t.c.x) / 3, 270, 60);
    EXPECT_GT(t.color.r, t.color.g);
  }
  shape->transform()->SetPosition({3, 2, 0});  // moved up: seen higher
  auto moved = CollectWorld(*world, kScreen);
  ASSERT_FALSE(moved.empty());
  EXPECT_GT(moved[0].a.y, seen[0].a.y);
}

TEST_F(WorldViewTest, TheMainCameraIsTheFirstEnabledTaggedOneAndTheWorldIsSeenThroughIt) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* untagged = engine::NewGameObject("Untagged")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  auto makeMain = [&](const char* name) {
    GameObject* go = engine::NewGameObject(name);
    go->SetTag(Camera::kMainCameraTag);
    return go->AddComponent<Camera>();
  };
  Camera* first = makeMain("First");
  Camera* second = makeMain("Second");
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);  // enabled again: now after the second
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  second->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), second);
  (void)untagged;

  // Its projection is the camera view's, from the transform and on the current screen.
  second->transform()->SetPosition({3, 1, -5});
  second->transform()->SetRotation(Quaternion::LookRotation(Vector3{1, 0, 2}));
  second->fieldOfView = 40;
  ui::ScreenInfo screen;
  screen.width = 800;
  screen.height = 600;
  ui::Screen::Set(screen);
  const Vector3 p{6, 2, 4};
  CameraView v = LookingAt({3, 1, -5}, {4, 1, -3});
  v.fieldOfView = 40;
  Vector3 expected = v.WorldToScreenPoint(p, {800, 600});
  Vector3 got = second->WorldToScreenPoint(p);
  EXPECT_NEAR(got.x, expected.x, 1e-3);
  EXPECT_NEAR(got.y, expected.y, 1e-3);
  EXPECT_NEAR(got.z, expected.z, 1e-4);

  auto* shape = engine::NewGameObject("Box")->AddComponent<MeshShape>();
  shape->mesh = std::make_shared<const Mesh>(Mesh::Box({1, 1, 1}));
  shape->transform()->SetPosition({4, 1, -3});
  EXPECT_FALSE(CollectWorld(*world, {800, 600}).empty());  // through the main camera
  engine::ExtensionOf<WorldCamera>(*world).view = [] {
    CameraView away;
    away.rotation = Quaternion::LookRotation({0, 0, -1});
    away.position = {4, 1, 10};
    return std::optional<CameraView>(away);
  };
  auto seenFromSetView = CollectWorld(*world, {800, 600});  // a set view wins over the main camera
  second->gameObject()->SetActive(false);
  auto seenWithoutMain = CollectWorld(*world, {800, 600});
  ASSERT_EQ(seenFromSetView.size(), seenWithoutMain.size());
  for (std::size_t i = 0; i < seenFromSetView.size(); ++i) EXPECT_EQ(seenFromSetView[i].a.x, seenWithoutMain[i].a.x);
}

// ---------------------------------------------------------------- shapes and fills

struct Bounds {
  float minU = 1, maxU = 0, minV = 1, maxV = 0;
};
Bounds BoundsOf(const Fan& f) {
  Bounds b;
  f.ForEachTriangle([&](Vector2 p, Vector2 q, Vector2 r) {
    for (Vector2 x : {p, q, r}) {
      b.minU = std::min(b.minU, x.x), b.maxU = std::max(b.maxU, x.x);
      b.minV = std::min(b.minV, x.y), b.maxV = std::max(b.maxV, x.y);
    }
  });
  return b;
}

TEST(ShapesTest, OutlinesCoverWhatTheirShapeCovers) {
  EXPECT_NEAR(WholeShape(ShapeOutline(Shape::Rect, 200, 100, 0)).Area(), 1.f, 1e-5);
  EXPECT_NEAR(WholeShape(ShapeOutline(Shape::Circle, 100, 100, 0)).Area(), Mathf::PI / 4, 0.005);
  float rounded = WholeShape(ShapeOutline(Shape::Rounded, 200, 100, 20)).Area();
  float lost = (4 - Mathf::PI) * 20 * 20 / (200 * 100);  // the four corners cut off
  EXPECT_NEAR(rounded, 1 - lost, 0.005);
  // A pill 2:1 is a square and two half-discs.
  EXPECT_NEAR(WholeShape(ShapeOutline(Shape::Pill, 200, 100, 0)).Area(), (100 * 100 + Mathf::PI * 50 * 50) / 20000, 0.005);
  EXPECT_NEAR(WholeShape(ShapeOutline(Shape::Rounded, 200, 100, 0.1f)).Area(), 1.f, 1e-5);  // too small to round
}

TEST(ShapesTest, FillsShowTheirAmountFromTheirOrigin) {
  using M = ui::Image::FillMethod;
  auto rect = ShapeOutline(Shape::Rect, 100, 100, 0);
  struct Case {
    M method;
    int origin;
    bool clockwise;
    float amount;
    Bounds within;  // where the filled part must lie
  };
  const Case cases[] = {
      {M::Horizontal, 0, true, 0.25f, {0, 0.25f, 0, 1}},
      {M::Horizontal, 1, true, 0.25f, {0.75f, 1, 0, 1}},
      {M::Vertical, 0, true, 0.6f, {0, 1, 0, 0.6f}},
      {M::Vertical, 1, true, 0.6f, {0, 1, 0.4f, 1}},
      // From the bottom, clockwise on screen: towards the left.
      {M::Radial360, 0, true, 0.25f, {0, 0.5f, 0, 0.5f}},
      {M::Radial360, 0, false, 0.25f, {0.5f, 1, 0, 0.5f}},
      {M::Radial360, 2, true, 0.5f, {0.5f, 1, 0, 1}},  // from the top, clockwise: the right half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin);
    Fan f = FilledShape(rect, c.method, c.origin, c.clockwise, c.amount);
    EXPECT_NEAR(f.Area(), c.amount, 1e-3);
    Bounds b = BoundsOf(f);
    EXPECT_GE(b.minU, c.within.minU - 1e-4f);
    EXPECT_LE(b.maxU, c.within.maxU + 1e-4f);
    EXPECT_GE(b.minV, c.within.minV - 1e-4f);
    EXPECT_LE(b.maxV, c.within.maxV + 1e-4f);
  }
  // The fill of a circle is a share of the circle; the ends show nothing and everything.
  auto circle = ShapeOutline(Shape::Circle, 100, 100, 0);
  EXPECT_NEAR(FilledShape(circle, M::Radial360, 0, true, 0.3f).Area(), 0.3f * WholeShape(circle).Area(), 2e-3);
  EXPECT_NEAR(FilledShape(circle, M::Radial360, 1, true, 0.7f).Area(), 0.7f * WholeShape(circle).Area(), 2e-3);
  EXPECT_EQ(FilledShape(rect, M::Radial360, 0, true, 0).Area(), 0);
  EXPECT_NEAR(FilledShape(rect, M::Horizontal, 0, true, 1).Area(), 1, 1e-5);
  EXPECT_NEAR(FilledShape(rect, M::Radial360, 7, true, 0.5f).Area(), 0.5f, 1e-3);  // an odd origin is clamped
}

// ---------------------------------------------------------------- spans

TEST(SpansTest, TrianglesSharingAnEdgeCoverEachPixelOnce) {
  // Quads cut along a diagonal, on fractional corners and partly off screen, and a fan of a disc.
  struct Quad {
    Vector2 a, b, c, d;
  };
  const Quad quads[] = {{{10, 10}, {50, 10}, {50, 30}, {10, 30}},
                        {{3.3f, 7.7f}, {41.2f, 2.9f}, {47.5f, 38.1f}, {1.6f, 33.4f}},
                        {{-20.5f, 5.2f}, {30.1f, -9.9f}, {70.4f, 70.7f}, {-5.5f, 60.25f}}};
  constexpr int W = 64, H = 48;
  for (const Quad& q : quads) {
    std::vector<Span> spans;
    AppendSpans(q.a, q.b, q.c, W, H, spans);
    AppendSpans(q.a, q.c, q.d, W, H, spans);
    std::vector<int> hits(W * H, 0);
    for (const Span& s : spans) {
      ASSERT_TRUE(s.y >= 0 && s.y < H && s.x >= 0 && s.x + s.width <= W && s.width > 0);
      for (int x = s.x; x < s.x + s.width; ++x) ++hits[static_cast<std::size_t>(s.y * W + x)];
    }
    // Each pixel whose centre is inside the quad is hit once; none outside it.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        auto side = [&](Vector2 u, Vector2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
        float s1 = side(q.a, q.b), s2 = side(q.b, q.c), s3 = side(q.c, q.d), s4 = side(q.d, q.a);
        bool strictlyInside = (s1 > 0.01f && s2 > 0.01f && s3 > 0.01f && s4 > 0.01f) ||
                              (s1 < -0.01f && s2 < -0.01f && s3 < -0.01f && s4 < -0.01f);
        bool clearlyOutside = s1 * s2 < -0.01f || s2 * s3 < -0.01f || s3 * s4 < -0.01f || s4 * s1 < -0.01f;
        int h = hits[static_cast<std::size_t>(y * W + x)];
        if (strictlyInside) {
          EXPECT_EQ(h, 1) << x << "," << y;
        }
        if (clearlyOutside) {
          EXPECT_EQ(h, 0) << x << "," << y;
        }
        EXPECT_LE(h, 1) << x << "," << y;
      }
  }
  std::vector<Span> none;
  AppendSpans({0, 0}, {std::nanf(""), 5}, {5, 5}, W, H, none);
  AppendSpans({0, 0}, {10, 0}, {20, 0}, W, H, none);  // no area
  EXPECT_TRUE(none.empty());
}

// ---------------------------------------------------------------- rich text

std::string Joined(const std::vector<TextRun>& runs) {
  std::string s;
  for (auto& r : runs) s += r.text;
  return s;
}

TEST(RichTextTest, RunsCarryTheirTagsAndShowWhatTheHeadlessMetricsCount) {
  struct Case {
    const char* text;
    std::size_t runs;
  };
  const Case cases[] = {
      {"plain", 1},
      {"<b>Bold</b> rest", 2},
      {"Hint <b><size=125%>+3</size></b>", 2},
      {"<i><b>a</b>b</i>c", 3},
      {"<color=#FF000080>red</color> and <color=lime>green</color>", 3},
      {"<u>unknown</u> tags go", 1},
      {"a < b", 1},
      {"<color=bogus>x</color>y", 1},
      {"<size=abc>x</size><size=9999>big</size>", 2},
      {"You need 5<sprite=\"coin\" name=\"coin\">  to Play", 3},
      {"<sprite name=coin><sprite>", 1},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto runs = ParseRichText(c.text, 40, true);
    EXPECT_EQ(runs.size(), c.runs);
    ui::Text label;
    label.text = c.text;
    EXPECT_EQ(Joined(runs), label.GetParsedText());
  }
  auto hint = ParseRichText("Hint <b><size=125%>+3</size></b>", 40, true);
  EXPECT_FALSE(hint[0].bold);
  EXPECT_TRUE(hint[1].bold);
  EXPECT_FLOAT_EQ(hint[1].size, 50);
  EXPECT_FLOAT_EQ(hint[0].size, 40);
  auto nested = ParseRichText("<i><b>a</b>b</i>c", 40, true);
  EXPECT_TRUE(nested[0].bold && nested[0].italic);
  EXPECT_TRUE(!nested[1].bold && nested[1].italic);
  EXPECT_TRUE(!nested[2].bold && !nested[2].italic);
  auto colours = ParseRichText("<color=#FF000080>red</color> and <color=lime>green</color>", 40, true);
  ASSERT_TRUE(colours[0].color && colours[2].color);
  EXPECT_NEAR(colours[0].color->a, 128 / 255.f, 1e-4);
  EXPECT_FALSE(colours[1].color);
  EXPECT_EQ(*colours[2].color, Color(0, 1, 0));
  EXPECT_FLOAT_EQ(ParseRichText("<size=abc>x</size><size=9999>big</size>", 40, true)[1].size, 500);  // capped
  // An inline sprite is a run of its own, by its name (name="..." first), with the style around it.
  for (const char* tagged : {"You need 5<sprite=\"coin\" name=\"coin\">  to Play", "You need 5<b><sprite=coin></b>  to Play",
                             "You need 5<sprite=\"x\" name='coin'>  to Play"}) {
    SCOPED_TRACE(tagged);
    auto coin = ParseRichText(tagged, 40, true);
    ASSERT_EQ(coin.size(), 3u);
    EXPECT_EQ(coin[1].sprite, "coin");
    EXPECT_EQ(coin[1].text, "");
    EXPECT_EQ(coin[2].text, "  to Play");
    EXPECT_TRUE(coin[0].sprite.empty() && coin[2].sprite.empty());
  }

  // Without rich text the tags are text.
  EXPECT_EQ(Joined(ParseRichText("<b>x</b>", 40, false)), "<b>x</b>");
  // Deep nesting is cut off, not followed.
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "<b>";
  deep += "x";
  EXPECT_EQ(Joined(ParseRichText(deep, 40, true)), "x");
}

TEST(RichTextTest, ColoursAreReadOnlyInTheirKnownForms) {
  EXPECT_EQ(ParseColor("#FFF"), Color(1, 1, 1));
  EXPECT_EQ(ParseColor("#00ff00"), Color(0, 1, 0));
  EXPECT_EQ(ParseColor("\"#0000FF\""), Color(0, 0, 1));
  EXPECT_EQ(ParseColor("RED"), Color(1, 0, 0));
  for (const char* bad : {"", "#", "#12", "#12345", "#GGGGGG", "#1234567", "reddish", "#FF0000FF00"}) EXPECT_FALSE(ParseColor(bad)) << bad;
}

// ---------------------------------------------------------------- look

class LookTest : public testsupport::WorldTest {};

TEST_F(LookTest, KindsComeFromTheSpriteNameThenTheObject) {
  auto* canvas = MakeCanvas(*world);
  struct Case {
    const char* sprite;
    bool button;
    Color color;
    look::Kind kind;
    Shape shape;
    Color drawn;
  };
  const Color tint{0.2f, 0.4f, 0.6f, 1};
  const Case cases[] = {
      {"", false, Color::white(), look::Kind::Panel, Shape::Rounded, look::kPanel},
      {"", false, tint, look::Kind::Plain, Shape::Rect, tint},
      {"", true, Color::white(), look::Kind::Button, Shape::Rounded, look::kButton},
      {"", true, tint, look::Kind::Button, Shape::Rounded, tint},
      {"switch_on", true, Color::white(), look::Kind::SwitchOn, Shape::Pill, look::kSwitchOn},
      {"switch_off", true, Color::white(), look::Kind::SwitchOff, Shape::Pill, look::kSwitchOff},
      {"toast_background", false, {0, 0, 0, 0.8f}, look::Kind::Toast, Shape::Rounded, {0, 0, 0, 0.8f}},
      {"dialog_background", false, Color::white(), look::Kind::Panel, Shape::Rounded, look::kPanel},
      {"LetterTile", true, Color::white(), look::Kind::Tile, Shape::Rounded, look::kTile},
      {"blank_slot", false, Color::white(), look::Kind::Blank, Shape::Rounded, look::kBlank},
      {"avatar_circle", false, Color::white(), look::Kind::Round, Shape::Circle, look::kRound},
      {"icon_hint", false, Color::white(), look::Kind::Plain, Shape::Rounded, Color::white()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    auto* go = MakeRect(*world, "Image", canvas)->gameObject();
    auto* img = go->AddComponent<ui::Image>();
    img->sprite = c.sprite;
    img->color = c.color;
    if (c.button) go->AddComponent<ui::Button>();
    look::Style s = look::StyleOf(*img);
    EXPECT_EQ(s.kind, c.kind);
    EXPECT_EQ(s.shape, c.shape);
    EXPECT_EQ(s.color, c.drawn);
  }
  // An untinted image's fade is kept on the palette colour.
  auto* faded = MakeRect(*world, "Faded", canvas)->gameObject()->AddComponent<ui::Image>();
  faded->color = {1, 1, 1, 0.5f};
  EXPECT_FLOAT_EQ(look::StyleOf(*faded).color.a, 0.5f);
}

// ---------------------------------------------------------------- back button

class BackButtonTest : public testsupport::WorldTest {
 protected:
  // A screen: a full-screen backdrop and, above it, a panel with a button of that name.
  ui::Button* Screen(const std::string& name, const std::string& button, int* clicks) {
    auto* root = MakeRect(*world, name, canvas, {}, {1080, 1920});
    root->gameObject()->AddComponent<ui::Image>();
    auto* b = MakeRect(*world, button, root, {0, -500}, {300, 100})->gameObject()->AddComponent<ui::Button>();
    b->gameObject()->AddComponent<ui::Image>();
    b->onClick.Add(b, [clicks] { ++*clicks; });
    return b;
  }
  ui::RectTransform* canvas = nullptr;
};

TEST_F(BackButtonTest, EscapeReachesTheTopScreensBackButtonOnly) {
  canvas = MakeCanvas(*world);
  int home = 0, settings = 0;
  Screen("Home", "Close", &home);
  ui::Button* close = Screen("Settings", "close", &settings);
  EXPECT_TRUE(PressBack(*world));
  EXPECT_EQ(settings, 1);
  EXPECT_EQ(home, 0);

  // A button that cannot be clicked is passed over, but the screen's backdrop still stops the search.
  close->interactable = false;
  EXPECT_EQ(FindBackButton(*world), nullptr);
  close->interactable = true;

  // A screen on top without a back button takes the key: nothing below is pressed.
  int popup = 0;
  Screen("Popup", "Ok", &popup);
  EXPECT_FALSE(PressBack(*world));
  EXPECT_EQ(settings + popup, 1);
}

// ---------------------------------------------------------------- pictures

TEST(SpritesTest, AnSvgsRootSaysHowItIsDrawnAndASizeIsGivenToItsRootOnly) {
  struct Case {
    const char* svg;
    bool read;
    SvgLayout::Fit fit;
    std::array<float, 4> slice;
  };
  const Case cases[] = {
      {R"(<svg xmlns="x" viewBox="0 0 64 32"><g/></svg>)", true, SvgLayout::Fit::Contain, {}},
      {R"(<svg viewBox="0 0 96 96" data-slice="30"></svg>)", true, SvgLayout::Fit::Slice, {30, 30, 30, 30}},
      {R"(<svg viewBox='0,0,96,80' data-slice="10 20 30 40"></svg>)", true, SvgLayout::Fit::Slice, {10, 20, 30, 40}},
      {R"(<svg viewBox="0 0 96 96" data-slice="50"></svg>)", true, SvgLayout::Fit::Contain, {}},  // borders meet
      {R"(<svg viewBox="0 0 10 10" data-stretch="1"></svg>)", true, SvgLayout::Fit::Stretch, {}},
      {R"(<?xml version="1.0"?><svg viewBox="0 0 10 10"/>)", true, SvgLayout::Fit::Contain, {}},
      {R"(<svg width="10" height="10"></svg>)", false, {}, {}},
      {R"(<svg viewBox="0 0 0 10"></svg>)", false, {}, {}},
      {R"(<svg viewBox="0 0 1e9 10"></svg>)", false, {}, {}},
      {R"(<svg viewBox="0 0 ten 10"></svg>)", false, {}, {}},
      {R"(<svgx viewBox="0 0 10 10"></svgx>)", false, {}, {}},
      {"", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    auto layout = ReadSvgLayout(c.svg);
    ASSERT_EQ(layout.has_value(), c.read);
    if (!c.read) continue;
    EXPECT_EQ(layout->fit, c.fit);
    EXPECT_EQ(layout->slice, c.slice);
  }
  auto wide = ReadSvgLayout(R"(<svg viewBox="0 0 64 32"></svg>)");
  EXPECT_FLOAT_EQ(wide->width, 64);
  EXPECT_FLOAT_EQ(wide->height, 32);

  EXPECT_EQ(SizedSvg(R"(<svg viewBox="0 0 4 4"><svg viewBox="0 0 1 1"/></svg>)", 30, 20),
            R"(<svg width="30" height="20" preserveAspectRatio="none" viewBox="0 0 4 4"><svg viewBox="0 0 1 1"/></svg>)");
  EXPECT_NE(SizedSvg(R"(<svg viewBox="0 0 4 4"/>)", 30, 20, true).find(R"(preserveAspectRatio="xMidYMid meet")"),
            std::string::npos);
}

class SpriteFileTest : public testsupport::WorldTest {};

TEST_F(SpriteFileTest, PlainNamesFindTheirSvgOrPngUnderTheSpritesFolderAndNothingElse) {
  EXPECT_NE(SpriteFile("coin").find("/assets/Sprites/coin.svg"), std::string::npos);
  EXPECT_NE(SpriteFile("Avatars/human_01").find("/assets/Sprites/Avatars/human_01.png"), std::string::npos);
  for (const char* name : {"no_such_sprite", "../Levels/TutorialLevel", "/etc/passwd", "Avatars/../coin", "", "a\\b"})
    EXPECT_EQ(SpriteFile(name), "") << name;
  EXPECT_TRUE(IsRuntimeSpriteName("Downloaded/3"));
  EXPECT_FALSE(IsRuntimeSpriteName("coin"));
}

class WorldPicturesTest : public testsupport::WorldTest {};

TEST_F(WorldPicturesTest, ATextLiesInItsPlaneReadFromMinusZAndDrawsOverTheFaceItLiesOn) {
  GameObject* go = engine::NewGameObject("Label");
  go->transform()->SetPosition({0, 0, 5});
  auto* label = go->AddComponent<TextMesh>();
  label->text = "AB";
  label->characterSize = 2;
  std::vector<WorldTriangle> out;
  label->AppendTriangles(out);
  ASSERT_EQ(out.size(), 2u);
  const WorldPicture* picture = engine::ExtensionOf<WorldPictures>(*world).Find(out[0].picture);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->kind, WorldPicture::Kind::Text);
  EXPECT_EQ(picture->name, "AB");
  EXPECT_EQ(out[1].picture, out[0].picture);
  EXPECT_EQ(engine::ExtensionOf<WorldPictures>(*world).Id(WorldPicture::Kind::Sprite, "AB") == out[0].picture, false);
  // Two units high, TextAspect("AB") times as wide, centred on the object.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const WorldTriangle& t : out)
    for (Vector3 p : {t.a, t.b, t.c}) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      EXPECT_FLOAT_EQ(p.z, 5);
    }
  EXPECT_FLOAT_EQ(maxY - minY, 2);
  EXPECT_FLOAT_EQ(maxX - minX, 2 * TextAspect("AB"));
  EXPECT_FLOAT_EQ(minX + maxX, 0);
  // Seen from -z it is drawn; from behind it is not.
  EXPECT_EQ(ProjectTriangles(LookingAt({0, 0, -5}, {0, 0, 5}), kScreen, out).size(), 2u);
  EXPECT_TRUE(ProjectTriangles(LookingAt({0, 0, 15}, {0, 0, 5}), kScreen, out).empty());
  // One that reaches behind the near plane is left out whole, not cut.
  EXPECT_TRUE(ProjectTriangles(LookingAt({0, 0, 4.5f}, {0, 0, 15}), kScreen, out).empty());

  // Lying on a face, it is drawn after the face thanks to its bias.
  WorldTriangle face = Facing(4.99f);  // just in front of it
  face.uv = {};
  std::vector<WorldTriangle> both{out[0], face};
  both[0].depthBias = 0;
  EXPECT_EQ(ProjectTriangles(LookingAt({0, 0, -5}, {0, 0, 5}), kScreen, both).back().picture, 0);
  both[0].depthBias = 0.5f;
  EXPECT_EQ(ProjectTriangles(LookingAt({0, 0, -5}, {0, 0, 5}), kScreen, both).back().picture, out[0].picture);
}

}  // namespace
