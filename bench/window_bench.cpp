// The window presenter's frame under SDL's offscreen driver (drawn in memory by the CPU): a frame
// whose picture changed, drawn in full, against a frame where nothing changed, built, compared with
// the last one and not drawn. Counters: drawn_ms and unchanged_ms (thread CPU time per frame) and
// their ratio. Goals: drawn <= 4 ms in the Release build, unchanged <= a quarter of drawn.
//
// Scenes: the home screen, and a race mid-word (the board's tiles and blanks over the four tracks
// with their runners and the environment, seen by the race camera as it follows).
#include <benchmark/benchmark.h>

#include <time.h>

#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/render/window/window.h"
#include "engine/render/world_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/home/main_screen.h"
#include "menus/profile/player_profile.h"
#include "engine/render/camera.h"
#include "race/session/game_play_controller.h"
#include "shell/core/encrypted_prefs.h"
#include "scratch_folder.h"
#include "shell/manager/game_manager.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;
namespace render = engine::render;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Bench {
  ScratchFolder folder;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<render::Window> window;

  Bench() {
    engine::WorldOptions o;
    o.dataDir = folder.path;
    world = std::make_unique<engine::World>(o);
    render::WindowOptions w;
    w.width = 540;
    w.height = 960;
    w.offscreen = true;
    window = render::Window::Open(*world, w);
  }
  ~Bench() {
    window.reset();  // before the world it draws
  }
};

// Each iteration: `change` alters the picture, then one frame is presented (drawn) and another
// with nothing changed (skipped).
void Measure(benchmark::State& state, Bench& b, const std::function<void(int)>& change) {
  if (!b.window) {
    state.SkipWithError("no window presenter in this build, or no window could be opened");
    return;
  }
  b.window->Present(true);
  double drawn = 0, unchanged = 0;
  int i = 0;
  for (auto _ : state) {
    change(i++);
    double t0 = ThreadCpuMs();
    bool didDraw = b.window->Present();
    double t1 = ThreadCpuMs();
    bool didSkip = !b.window->Present();
    double t2 = ThreadCpuMs();
    if (!didDraw || !didSkip) {
      state.SkipWithError("the change was not drawn, or the unchanged frame was");
      return;
    }
    drawn += t1 - t0;
    unchanged += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["drawn_ms"] = drawn / n;
  state.counters["unchanged_ms"] = unchanged / n;
  state.counters["ratio"] = drawn > 0 ? unchanged / drawn : 0;
}

void BM_HomeScreen(benchmark::State& state) {
  Bench b;
  if (b.window) {
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    app::RegisterContent(*b.world);
    b.world->LoadScene("MainScene");
    b.world->RunFor(3);
  }
  auto* gm = b.world->FindObjectOfType<GameManager>();
  auto* panel = gm && gm->mainMenu ? static_cast<ui::RectTransform*>(gm->mainMenu->transform()->Find("Panel")) : nullptr;
  if (b.window && !panel) {
    state.SkipWithError("the home screen did not come up");
    return;
  }
  // The whole screen moves by a pixel, as a screen tween does.
  Measure(state, b, [&](int i) { panel->SetAnchoredPosition({0, static_cast<float>(1 - i % 2)}); });
}
BENCHMARK(BM_HomeScreen)->Unit(benchmark::kMillisecond);

void BM_RaceMidWord(benchmark::State& state) {
  Bench b;
  GamePlayController* controller = nullptr;
  if (b.window) {
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    app::RegisterContent(*b.world);
    b.world->LoadScene("MainScene");
    b.world->RunFor(1);
    PlayerProfile::Instance()->racesPlayed = 2;  // no camera intro
    auto* gm = b.world->FindObjectOfType<GameManager>();
    if (gm) {
      gm->LoadGame(R"({"level":3,"lives":3,"global_level_time":120,"word_list":[)"
                   R"({"context":"The fastest runner wins the race","correct":"race","alphabets":"w,o,n,l"},)"
                   R"({"context":"Barks","correct":"dog","alphabets":"q"}]})",
                   "match-1");
      gm->UpdateHomeScreen(false, false, true);
    }
    b.world->RunFor(3);  // the board's tiles are in
    controller = GamePlayController::Existing();
  }
  engine::Transform* cam = controller && controller->gameCam ? controller->gameCam->transform() : nullptr;
  if (b.window && !cam) {
    state.SkipWithError("the race did not come up");
    return;
  }
  const Vector3 start = cam ? cam->position() : Vector3{};
  // The camera follows the runner along the tracks.
  Measure(state, b, [&](int i) { cam->SetPosition(start + Vector3{0.01f * static_cast<float>(i % 100 + 1), 0, 0}); });
}
BENCHMARK(BM_RaceMidWord)->Unit(benchmark::kMillisecond);

}  // namespace
