// Pictures in the window (SDL's offscreen driver), from sprites of a fixture's own assets folder:
// an SVG fitted with its shape kept, sliced in nine with its borders at their size, or stretched;
// each rasterised once per size; a sprite without a picture reported and drawn as the look's
// shape. In the 3D world a text lies on a face and particles show as their sprites; on a canvas
// particles show in the UI's draw order.
// Set WORDRACE_TEST_PICTURES to a folder to keep the pictures the tests look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/console.h"
#include "engine/core/world_options.h"
#include "engine/media/particle_system.h"
#include "engine/render/look.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/window/window.h"
#include "engine/render/world_view.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/picture_helpers.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using render::Pixel;
using render::Picture;
using testsupport::Count;
using testsupport::Near;
using testsupport::Show;
using testsupport::ToPixel;

namespace {

constexpr int kW = testsupport::kWindowWidth, kH = testsupport::kWindowHeight;
const Pixel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255};

#define EXPECT_PIXEL(pic, x, y, colour)                                                  \
  do {                                                                                   \
    Pixel got_ = (pic).At(static_cast<int>(x), static_cast<int>(y));                     \
    EXPECT_TRUE(Near(got_, colour, 8)) << "at " << (x) << ", " << (y) << ": " << Show(got_) \
                                       << " instead of " << Show(colour);                \
  } while (0)

class WindowPicturesTest : public testsupport::WindowWorldTest {
 protected:
  // The world reads its sprites from the fixture's own assets folder.
  WorldOptions Options() const override {
    WorldOptions o = WindowWorldTest::Options();
    o.assetsDir = dataDir + "/assets";
    const std::string sprites = o.assetsDir + "/Sprites";
    std::filesystem::create_directories(sprites);
    auto write = [&](const std::string& name, const std::string& svg) { std::ofstream(sprites + "/" + name + ".svg") << svg; };
    const std::string ns = "xmlns=\"http://www.w3.org/2000/svg\"";
    // Two to one: red on the left, blue on the right.
    write("halves", "<svg " + ns + " viewBox=\"0 0 40 20\"><rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#FF0000\"/>"
                    "<rect x=\"20\" y=\"0\" width=\"20\" height=\"20\" fill=\"#0000FF\"/></svg>");
    write("bar", "<svg " + ns + " viewBox=\"0 0 40 20\" data-stretch=\"1\"><rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#FF0000\"/>"
                 "<rect x=\"20\" y=\"0\" width=\"20\" height=\"20\" fill=\"#0000FF\"/></svg>");
    // A green frame ten units wide around a yellow middle.
    write("frame", "<svg " + ns + " viewBox=\"0 0 30 30\" data-slice=\"10\"><rect x=\"0\" y=\"0\" width=\"30\" height=\"30\" fill=\"#00FF00\"/>"
                   "<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"#FFFF00\"/></svg>");
    write("dot", "<svg " + ns + " viewBox=\"0 0 16 16\"><circle cx=\"8\" cy=\"8\" r=\"8\" fill=\"#FFFFFF\"/></svg>");
    write("broken", "<svg " + ns + "><rect width=\"4\" height=\"4\"/></svg>");  // no viewBox
    return o;
  }
  void SetUp() override {
    WindowWorldTest::SetUp();
    if (window) canvas = testsupport::MakeCanvas(*world, kW, kH);
  }
  ui::Image* Sprite(const std::string& name, Vector2 pos, Vector2 size) {
    auto* img = testsupport::MakeRect(*world, name, canvas, pos, size)->gameObject()->AddComponent<ui::Image>();
    img->SetSprite(name);
    return img;
  }
  Picture Capture(const char* keepAs) {
    Step();
    testsupport::KeepPicture(*window, keepAs);
    return window->Capture();
  }

  ui::RectTransform* canvas = nullptr;
};

TEST_F(WindowPicturesTest, SpritesAreFittedSlicedOrStretchedAtTheSizeTheyAreShown) {
  const Vector2 c{kW / 2.f, kH / 2.f};
  Sprite("halves", {0, 300}, {100, 100});  // fitted: 100 x 50, centred
  Sprite("frame", {0, 100}, {300, 120});
  Sprite("bar", {0, -100}, {200, 20});
  Picture p = Capture("sprites");
  EXPECT_PIXEL(p, c.x - 25, c.y + 300, kRed);
  EXPECT_PIXEL(p, c.x + 25, c.y + 300, kBlue);
  EXPECT_PIXEL(p, c.x, c.y + 300 + 40, ToPixel(render::look::kBackground));  // above the fitted picture
  // The frame keeps its ten pixels on every side; the middle stretches.
  EXPECT_PIXEL(p, c.x - 145, c.y + 100, kGreen);
  EXPECT_PIXEL(p, c.x - 135, c.y + 100, kYellow);
  EXPECT_PIXEL(p, c.x + 145, c.y + 100, kGreen);
  EXPECT_PIXEL(p, c.x, c.y + 100 + 55, kGreen);
  EXPECT_PIXEL(p, c.x, c.y + 100 + 45, kYellow);
  EXPECT_PIXEL(p, c.x + 100, c.y + 100 - 30, kYellow);
  // The bar is stretched to its rectangle.
  EXPECT_PIXEL(p, c.x - 60, c.y - 100, kRed);
  EXPECT_PIXEL(p, c.x + 60, c.y - 100, kBlue);
  EXPECT_TRUE(window->MissingSprites().empty());
}

TEST_F(WindowPicturesTest, ATextShowsItsInlineSpriteALineHighInItsFlow) {
  auto* label = testsupport::MakeRect(*world, "Label", canvas, {0, 0}, {500, 80})->gameObject()->AddComponent<ui::Text>();
  label->fontSize = 48;
  label->text = "Pay 5<sprite=\"halves\" name=\"halves\"> now";
  Picture p = Capture("inline_sprite");
  const Rect box{kW / 2.f - 250, kH / 2.f - 40, 500, 80};
  EXPECT_GT(Count(p, box, [](Pixel q) { return Near(q, kRed, 8); }), 100);
  EXPECT_GT(Count(p, box, [](Pixel q) { return Near(q, kBlue, 8); }), 100);
  EXPECT_GT(Count(p, box, testsupport::Bright), 100);  // the words around it
}

TEST_F(WindowPicturesTest, EachSizeIsRasterisedOnceAndANewSizeMakesANewRaster) {
  ui::Image* icon = Sprite("halves", {0, 0}, {100, 100});
  Step();
  window->Present(true);
  const auto made = window->stats().spriteRastersMade;
  EXPECT_EQ(made, 1u);
  Sprite("halves", {0, 200}, {100, 100});  // the same size elsewhere: the same raster
  for (int i = 0; i < 3; ++i) {
    Step();
    window->Present(true);
  }
  EXPECT_EQ(window->stats().spriteRastersMade, made);
  testsupport::AsRect(icon->gameObject())->SetSizeDelta({200, 200});
  Step();
  window->Present(true);
  EXPECT_EQ(window->stats().spriteRastersMade, made + 1);
  Picture p = window->Capture();
  EXPECT_PIXEL(p, kW / 2.f - 60, kH / 2.f, kRed);  // drawn at its new size
}

TEST_F(WindowPicturesTest, ASpriteWithoutAPictureIsReportedAndDrawnAsTheLooksShape) {
  ConsoleCapture log;
  ui::Image* missing = Sprite("tile_unknown", {0, 0}, {100, 100});
  Sprite("broken", {0, 200}, {50, 50});
  Sprite("../halves", {0, -200}, {50, 50});
  Picture p = Capture("missing_sprites");
  EXPECT_EQ(window->MissingSprites(), (std::vector<std::string>{"../halves", "broken", "tile_unknown"}));
  EXPECT_TRUE(log.Contains(LogChannel::Error, "Sprite 'tile_unknown' has no picture"));
  EXPECT_PIXEL(p, kW / 2.f, kH / 2.f, ToPixel(render::look::kTile));  // a tile's look, by its name
  // Reported once, however often it is drawn.
  missing->color = {1, 1, 1, 0.99f};
  Step(3);
  window->Present(true);
  int reports = 0;
  for (const auto& line : log.lines()) reports += line.text.find("tile_unknown") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(WindowPicturesTest, ATextLiesOnItsFaceAndParticlesShowInTheWorldAndOnTheCanvas) {
  // A grey slab seen from above, its letter lying on its top face.
  auto* slab = engine::NewGameObject("Slab")->AddComponent<render::MeshShape>();
  slab->mesh = std::make_shared<const render::Mesh>(render::Mesh::Box({2, 0.2f, 2}));
  slab->color = {0.3f, 0.3f, 0.3f};
  GameObject* letter = engine::NewGameObject("Letter");
  letter->transform()->SetPosition({0, 0.11f, 0});
  letter->transform()->SetRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
  auto* text = letter->AddComponent<render::TextMesh>();
  text->text = "W";
  text->characterSize = 1.5f;
  text->depthBias = 0.5f;
  render::CameraView view;
  view.position = {0, 6, -0.01f};
  view.rotation = Quaternion::LookRotation(Vector3{0, 0, 0} - view.position, {0, 0, 1});
  engine::ExtensionOf<render::WorldCamera>(*world).view = [&] { return std::optional<render::CameraView>(view); };
  // A burst of red particles in the world beyond the slab, and blue ones on the canvas.
  auto* sparks = engine::NewGameObject("Sparks")->AddComponent<ParticleSystem>();
  sparks->gameObject()->AddComponent<render::WorldParticles>();
  sparks->transform()->SetPosition({0, 0, 2.2f});
  sparks->sprite = "dot";
  sparks->burst = 30;
  sparks->emitRadius = 0.4f;
  sparks->startSize = sparks->endSize = 0.4f;
  sparks->colors = {Color::red()};
  sparks->Play();
  GameObject* ui = testsupport::MakeRect(*world, "UiSparks", canvas, {0, -300}, {10, 10})->gameObject();
  auto* flakes = ui->AddComponent<ParticleSystem>();
  ui->AddComponent<render::UiParticles>();
  flakes->sprite = "dot";
  flakes->burst = 30;
  flakes->flat = true;
  flakes->emitRadius = 60;
  flakes->startSize = flakes->endSize = 16;
  flakes->colors = {{0, 0, 1}};
  flakes->Play();

  Picture p = Capture("world_pictures");
  const Vector3 face = view.WorldToScreenPoint({0, 0.1f, 0}, {kW, kH});
  const Rect around{face.x - 40, face.y - 40, 80, 80};
  EXPECT_GT(Count(p, around, testsupport::Bright), 100) << "no letter on the face";
  EXPECT_GT(Count(p, around, [](Pixel q) { return Near(q, {77, 77, 77, 255}, 40); }), 100) << "the face is not under it";
  const Vector3 burst = view.WorldToScreenPoint({0, 0, 2.2f}, {kW, kH});
  EXPECT_GT(Count(p, {burst.x - 80, burst.y - 80, 160, 160}, [](Pixel q) { return q.r > 200 && q.g < 60; }), 200);
  EXPECT_GT(Count(p, {kW / 2.f - 90, kH / 2.f - 390, 180, 180}, [](Pixel q) { return q.b > 200 && q.r < 60; }), 200);
}

}  // namespace
