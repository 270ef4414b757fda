// A race in the window (SDL's offscreen driver): mid-word the board's tiles, the answer row and the
// runners on their tracks are drawn, and a click at a tile's place in the window selects that tile.
// Set WORDRACE_TEST_PICTURES to a folder to keep the picture the test looks at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/look.h"
#include "engine/render/window/window.h"
#include "race/board/blank_space_container.h"
#include "race/world/tracks_manager.h"
#include "race/world/player_controller.h"
#include "race/world/track.h"
#include "shell/core/configurations.h"
#include "tests/race/play_fixture.h"
#include "tests/support/picture_helpers.h"

using namespace engine;
using render::Picture;
using render::Pixel;

namespace {

constexpr int kW = testsupport::kWindowWidth, kH = testsupport::kWindowHeight;

class WindowRaceTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    if (!render::Window::Available()) GTEST_SKIP() << "built without the window presenter";
    render::WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.offscreen = true;
    window = render::Window::Open(*world, o);
    ASSERT_TRUE(window);
    Boot();
    Configurations::Instance()->WrongAlphabet = 2;
    game = StartRace(R"({"level":3,"lives":3,"global_level_time":120,"word_list":[)"
                     R"({"context":"A pet","correct":"cat","alphabets":"x,y"},)"
                     R"({"context":"Barks","correct":"dog","alphabets":"q"}]})");
    ASSERT_NE(game, nullptr);
    WaitForBoard();
  }
  void TearDown() override {
    window.reset();
    PlayTest::TearDown();
  }
  static Rect ScreenRect(const GameObject* go, float inset = 0) {
    auto corners = static_cast<const ui::RectTransform*>(go->transform())->GetWorldCorners();
    return {corners[0].x + inset, corners[0].y + inset, corners[2].x - corners[0].x - 2 * inset,
            corners[2].y - corners[0].y - 2 * inset};
  }
  // Pixels of a rectangle that differ from the pixel at its own centre: something drawn on it.
  static int Marks(const Picture& p, Rect r) {
    const Pixel centre = p.At(static_cast<int>(r.center().x), static_cast<int>(r.center().y));
    return testsupport::Count(p, r, [&](Pixel q) { return !testsupport::Near(q, centre, 40); });
  }

  std::unique_ptr<render::Window> window;
  GamePlay* game = nullptr;
};

TEST_F(WindowRaceTest, MidWordTheTilesTheRowAndTheRunnersOnTheirTracksAreDrawn) {
  Type("c");
  RunFor(0.3f);
  ASSERT_EQ(game->answer, "C");
  const Picture p = window->Capture();
  testsupport::KeepPicture(*window, "race_mid_word");

  // A free tile: the tile colour with its letter drawn on it.
  Option* tile = game->options->GetOption("a");
  ASSERT_NE(tile, nullptr);
  const Rect tileRect = ScreenRect(tile->gameObject(), 4);
  const Pixel tileColour = testsupport::ToPixel(render::look::kTile);
  EXPECT_GT(testsupport::Count(p, tileRect, [&](Pixel q) { return testsupport::Near(q, tileColour, 12); }),
            tileRect.width * tileRect.height / 3);
  EXPECT_GT(Marks(p, tileRect), 20) << "no letter on the tile";

  // The placed tile sits on the answer row's first blank; the second blank is still empty.
  const Rect first = ScreenRect(game->blankSpace->blanks[0]->gameObject(), 4);
  const Rect second = ScreenRect(game->blankSpace->blanks[1]->gameObject(), 4);
  EXPECT_GT(Marks(p, first), 20) << "the placed letter is not drawn";
  EXPECT_LT(Marks(p, second), Marks(p, first));

  // Each runner stands in front of its track: the pixel where the camera sees it is not the track's.
  render::Camera* cam = Controller()->gameCam.get();
  ASSERT_NE(cam, nullptr);
  int runnersSeen = 0;
  for (const auto& track : TracksManager::Instance()->tracks) {
    ASSERT_TRUE(track && track->character);
    const Vector3 body = track->character->transform()->position() + Vector3{0, 0.6f, 0};
    const Vector3 at = cam->WorldToScreenPoint(body);
    if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x >= kW || at.y >= kH) continue;
    const Vector3 below = cam->WorldToScreenPoint(track->character->transform()->position() + Vector3{0, -0.05f, 2});
    const Pixel runner = p.At(static_cast<int>(at.x), static_cast<int>(at.y));
    const Pixel ground = p.At(static_cast<int>(below.x), static_cast<int>(below.y));
    runnersSeen += testsupport::Near(runner, ground, 10) ? 0 : 1;
  }
  EXPECT_GE(runnersSeen, 3);
}

TEST_F(WindowRaceTest, AClickAtATilesPlaceInTheWindowSelectsThatTile) {
  Option* tile = game->options->GetOption("t");
  ASSERT_NE(tile, nullptr);
  const Vector2 centre = ScreenRect(tile->gameObject()).center();
  const Vector2 at{centre.x, static_cast<float>(kH) - centre.y};  // window pixels, origin upper left
  window->PostMouse(render::MouseAction::Press, at);
  window->PostMouse(render::MouseAction::Release, at);
  window->PumpEvents();
  RunFor(0.1f);
  EXPECT_EQ(game->answer, "T");
  ASSERT_FALSE(game->options->selectedOptions.empty());
  EXPECT_EQ(game->options->selectedOptions[0].get(), tile);
}

}  // namespace
