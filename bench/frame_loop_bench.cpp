// Cost of one frame with many components and routines: the per-frame path of the engine.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;
  // The update does almost no work of its own, so the measured time is mostly the engine's cost of
  // calling it.
  void Update() override { angle += world().deltaTime(); }
};

class Waiter : public engine::Component {
 public:
  void Start() override { StartRoutine(Loop()); }
  engine::Routine Loop() {
    // The routine never finishes: it stays suspended and is resumed once a frame.
    for (;;) co_await engine::NextFrame{};
  }
};

void BM_Frame(benchmark::State& state) {
  engine::World world;
  const auto n = state.range(0);
  for (int64_t i = 0; i < n; ++i) {
    auto* go = world.CreateObject(std::string("o").append(std::to_string(i)));
    go->AddComponent<Spinner>();
    // Every fourth object also runs a routine: 25 of 100.
    if (i % 4 == 0) go->AddComponent<Waiter>();
  }
  // One untimed step keeps first-frame work out of the measurement.
  world.Step(1.f / 60.f);
  for (auto _ : state) world.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_CreateAndDestroy(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) world.Destroy(world.CreateObject("t")->AddComponent<Spinner>()->gameObject());
    // The step is timed too, so each iteration covers 100 objects made and destroyed plus one
    // frame.
    world.Step(1.f / 60.f);
  }
}
BENCHMARK(BM_CreateAndDestroy);

}  // namespace
