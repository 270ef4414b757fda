// The window presenter's frame under SDL's offscreen driver (drawn in memory by the CPU): a frame
// whose picture changed, drawn in full, against a frame where nothing changed, built, compared with
// the last one and not drawn. Counters: drawn_ms and unchanged_ms (thread CPU time per frame) and
// their ratio. Goals: drawn <= 4 ms in the Release build, unchanged <= a quarter of drawn.
//
// Scenes: the home screen, and a race stand-in of our own (four tracks of blocks with their
// runners on a ground, seen by a camera that follows, under a board of letter tiles and blanks),
// until the race world and the letter board draw themselves.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/render/window/window.h"
#include "engine/render/world_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/home/main_screen.h"
#include "menus/profile/player_profile.h"
#include "shell/core/encrypted_prefs.h"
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
  std::string dataDir;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<render::Window> window;

  Bench() {
    char tmpl[] = "/tmp/wordrace-bench-XXXXXX";
    dataDir = mkdtemp(tmpl) ? tmpl : "";
    engine::WorldOptions o;
    o.dataDir = dataDir;
    world = std::make_unique<engine::World>(o);
    render::WindowOptions w;
    w.width = 540;
    w.height = 960;
    w.offscreen = true;
    window = render::Window::Open(*world, w);
  }
  ~Bench() {
    window.reset();
    world.reset();
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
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

void BM_RaceStandIn(benchmark::State& state) {
  Bench b;
  engine::World& w = *b.world;
  auto box = std::make_shared<const render::Mesh>(render::Mesh::Box({1, 1, 1}));
  auto shape = [&](const std::string& name, Vector3 at, Vector3 scale, engine::Color c, int layer = 0) {
    auto* s = w.CreateObject(name)->AddComponent<render::MeshShape>();
    s->layer = layer;
    s->mesh = box;
    s->color = c;
    s->transform()->SetPosition(at);
    s->transform()->SetLocalScale(scale);
  };
  const engine::Color tracks[] = {{0.9f, 0.3f, 0.3f}, {0.3f, 0.6f, 0.9f}, {0.4f, 0.8f, 0.4f}, {0.9f, 0.8f, 0.3f}};
  shape("Ground", {20, -0.6f, 3}, {80, 0.2f, 20}, {0.35f, 0.55f, 0.3f}, -1);
  for (int t = 0; t < 4; ++t) {
    for (int k = 0; k < 40; ++k) shape("Block", {static_cast<float>(k), 0, static_cast<float>(t) * 1.5f}, {0.95f, 0.3f, 1}, tracks[t]);
    shape("Runner", {6.f + static_cast<float>(t), 0.8f, static_cast<float>(t) * 1.5f}, {0.5f, 1.2f, 0.5f}, tracks[t]);
  }
  shape("Finish", {40, 0.2f, 2.25f}, {0.3f, 0.1f, 7}, {1, 1, 1});
  render::CameraView view;
  view.position = {4, 5, -7};
  view.rotation = engine::Quaternion::Euler(20, 0, 0);
  w.Extension<render::WorldCamera>().view = [&] { return std::optional<render::CameraView>(view); };

  auto* canvasGo = w.CreateObject<ui::RectTransform>("Canvas");
  canvasGo->AddComponent<ui::Canvas>();
  auto* scaler = canvasGo->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  auto rect = [&](const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size) {
    auto* go = w.CreateObject<ui::RectTransform>(name, parent);
    auto* rt = static_cast<ui::RectTransform*>(go->transform());
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return go;
  };
  auto* board = rect("Board", canvasGo->transform(), {0, -560}, {1000, 700});
  board->AddComponent<ui::Image>()->sprite = "panel";
  auto* context = rect("Context", board->transform(), {0, 300}, {900, 80})->AddComponent<ui::Text>();
  context->text = "The <b>fastest</b> runner wins the ____";
  context->fontSize = 44;
  const char* letters = "RACEWONLIST";
  for (int k = 0; k < 4; ++k) rect("Blank", board->transform(), {-240.f + 160.f * static_cast<float>(k), 170}, {140, 140})
                                  ->AddComponent<ui::Image>()->sprite = "blank";
  for (int k = 0; k < 12; ++k) {
    auto* tile = rect("Tile", board->transform(), {-375.f + 150.f * static_cast<float>(k % 6), -20.f - 160.f * static_cast<float>(k / 6)}, {130, 130});
    tile->AddComponent<ui::Image>()->sprite = "tile";
    tile->AddComponent<ui::Button>();
    auto* letter = rect("Letter", tile->transform(), {}, {130, 130})->AddComponent<ui::Text>();
    letter->text = std::string(1, letters[k % 11]);
    letter->fontSize = 80;
  }
  auto* timer = rect("Timer", canvasGo->transform(), {0, 880}, {300, 100})->AddComponent<ui::Text>();
  timer->text = "42s";
  timer->fontSize = 70;
  if (b.window) w.Step(1.f / 60.f);
  // The camera follows the runner along the tracks.
  Measure(state, b, [&](int i) { view.position = {4.f + 0.01f * static_cast<float>(i % 100 + 1), 5, -7}; });
}
BENCHMARK(BM_RaceStandIn)->Unit(benchmark::kMillisecond);

}  // namespace
