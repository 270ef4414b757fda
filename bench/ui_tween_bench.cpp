// Per-frame cost of the UI and tween layers: running tweens, the layout pass over a long list
// (settled, and laid out again), and a pointer raycast over many graphics.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::ui::RectTransform;

RectTransform* Rect(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  auto* rt = static_cast<RectTransform*>(w.CreateObject<RectTransform>(name, parent)->transform());
  rt->SetSizeDelta(size);
  return rt;
}

void BM_Tweens(benchmark::State& state) {
  engine::World world;
  const auto n = state.range(0);
  for (int64_t i = 0; i < n; ++i) {
    auto* t = world.CreateObject(std::string("o").append(std::to_string(i)))->transform();
    engine::tween::LocalMoveX(t, 100, 1).SetLoops(-1, engine::tween::LoopType::Yoyo);
  }
  for (auto _ : state) world.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Tweens)->Arg(100)->Arg(1000);

// A vertical list of rows, each a horizontal group of five labels.
RectTransform* List(engine::World& world, int64_t rows) {
  auto* canvasGo = world.CreateObject<RectTransform>("Canvas");
  canvasGo->AddComponent<engine::ui::Canvas>();
  auto* list = Rect(world, "List", canvasGo->transform(), {1000, 100});
  auto* v = list->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
  v->childControlHeight = true;
  v->childForceExpandHeight = false;
  list->gameObject()->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  for (int64_t r = 0; r < rows; ++r) {
    auto* row = Rect(world, "Row", list, {1000, 80});
    row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>()->childControlHeight = true;
    for (int c = 0; c < 5; ++c) Rect(world, "Cell", row, {200, 80})->gameObject()->AddComponent<engine::ui::Text>()->text = "12345";
  }
  world.Step(1.f / 60.f);
  return list;
}

void BM_LayoutSettled(benchmark::State& state) {
  engine::World world;
  List(world, state.range(0));
  for (auto _ : state) world.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutSettled)->Arg(20)->Arg(200);

void BM_LayoutRebuild(benchmark::State& state) {
  engine::World world;
  auto* list = List(world, state.range(0));
  auto* group = list->gameObject()->GetComponent<engine::ui::VerticalLayoutGroup>();
  float spacing = 0;
  for (auto _ : state) {
    group->spacing = (spacing += 1);
    world.Step(1.f / 60.f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutRebuild)->Arg(20)->Arg(200);

void BM_Raycast(benchmark::State& state) {
  engine::World world;
  List(world, state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(engine::ui::Pointer::Raycast({540, 960}));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Raycast)->Arg(20)->Arg(200);

}  // namespace
