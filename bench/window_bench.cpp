// The window presenter's frame under SDL's offscreen driver (drawn in memory by the CPU): a frame
// whose picture changed, drawn in full, against a frame where nothing changed, built, compared with
// the last one and not drawn. Counters: drawn_ms and unchanged_ms (thread CPU time per frame) and
// their ratio. Goals, in the Release build: a drawn frame at most 4 ms at 540 x 960 and 8 ms at
// 1080 x 1920, an unchanged one at most a quarter of a drawn one; each run says whether it met
// them (its label, and the within_goals counter).
//
// Scenes, at both sizes: the home screen (its pictures, moved by a pixel each frame), and a race
// mid-word stepped one frame at a time: the board's tiles and blanks, the player's lettered blocks,
// the runners and spectators in their poses, a flying tile's sparks and the confetti.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>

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
#include "race/board/option.h"
#include "race/board/options_container.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/world/environment.h"
#include "race/world/player_controller.h"
#include "race/world/tracks_manager.h"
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

  Bench(int width, int height) {
    engine::WorldOptions o;
    o.dataDir = folder.path;
    world = std::make_unique<engine::World>(o);
    render::WindowOptions w;
    w.width = width;
    w.height = height;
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
  const auto rastersBefore = b.window->stats().spriteRastersMade, textsBefore = b.window->stats().textTexturesMade;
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
  const double drawnMs = drawn / n, ratio = drawn > 0 ? unchanged / drawn : 0;
  state.counters["drawn_ms"] = drawnMs;
  state.counters["unchanged_ms"] = unchanged / n;
  state.counters["ratio"] = ratio;
  state.counters["new_pictures"] = static_cast<double>(b.window->stats().spriteRastersMade - rastersBefore +
                                                       b.window->stats().textTexturesMade - textsBefore) / n;
  const double goal = b.window->width() * b.window->height() > 540 * 960 ? 8 : 4;
  const bool met = drawnMs <= goal && ratio <= 0.25;
  state.counters["within_goals"] = met ? 1 : 0;
  char label[96];
  std::snprintf(label, sizeof label, "%s (drawn %.2f of %.0f ms, unchanged %.2f of a drawn one)", met ? "within goals" : "OVER GOAL",
                drawnMs, goal, ratio);
  state.SetLabel(label);
}

void BM_HomeScreen(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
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
BENCHMARK(BM_HomeScreen)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_RaceMidWord(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  GamePlayController* controller = nullptr;
  if (b.window) {
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    app::RegisterContent(*b.world);
    b.world->LoadScene("MainScene");
    b.world->RunFor(1);
    PlayerProfile::Instance()->racesPlayed = 2;  // no camera intro
    auto* gm = b.world->FindObjectOfType<GameManager>();
    if (gm) {
      gm->LoadGame(R"({"level":3,"lives":3,"global_level_time":900,"word_list":[)"
                   R"({"context":"The fastest runner wins the race","correct":"race","alphabets":"w,o,n,l"},)"
                   R"({"context":"A sandy shore","correct":"beach","alphabets":"t,u"}]})",
                   "match-1");
      gm->UpdateHomeScreen(false, false, true);
    }
    b.world->RunFor(3);  // the board's tiles are in
    controller = GamePlayController::Existing();
  }
  GamePlay* game = controller ? controller->gameplay.get() : nullptr;
  if (b.window && !game) {
    state.SkipWithError("the race did not come up");
    return;
  }
  if (game) {
    // The first word, tapped: its blocks are laid with their letters and the runner runs on them.
    for (const char* letter : {"r", "a", "c", "e"})
      if (Option* tile = game->options->GetOption(letter)) tile->GetComponent<ui::Button>()->Click();
    b.world->RunFor(3);
    // A spark trail on every tile of the next word, and the confetti over the runner.
    for (const auto& tile : game->options->options)
      if (tile && tile->trailPS) tile->trailPS->SetActive(true);
    if (TracksManager* tracks = TracksManager::Instance())
      if (Environment* env = tracks->currentEnvironment.get(); env && env->confetti && controller->myPlayer) {
        env->confetti->transform()->SetPosition(controller->myPlayer->transform()->position() + Vector3{4, 0, 0});
        env->confetti->SetActive(true);
      }
    b.world->RunFor(0.5f);
  }
  // The race goes on a frame at a time: runners in their poses, particles flying.
  Measure(state, b, [&](int) { b.world->Step(1.f / 60.f); });
}
BENCHMARK(BM_RaceMidWord)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
