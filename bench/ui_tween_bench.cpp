// Per-frame cost of the UI and tween layers: running tweens, the layout pass over a long list
// (settled, and laid out again), and a pointer raycast over many graphics. After the runs it
// prints what a settled frame costs against a frame that lays the list out again (CPU time, same
// run; the goal is at most 0.05).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::ui::RectTransform;

// Creating the object with RectTransform as its transform type is what makes the downcast of
// transform() valid; a plain CreateObject(name) would not do.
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
    // Loops of -1 with Yoyo keep the tweens going back and forth, so late iterations still step n
    // running tweens rather than finished ones.
    engine::tween::LocalMoveX(t, 100, 1).SetLoops(-1, engine::tween::LoopType::Yoyo);
  }
  for (auto _ : state) world.Step(1.f / 60.f);
  // Items are tweens stepped: 500 iterations over 1000 tweens count as 500000, so the reported
  // rate can be compared across both sizes.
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
    // Five cells of 200 fill the row's width of 1000. A list of 200 rows thus holds 1000 labels.
    for (int c = 0; c < 5; ++c) Rect(world, "Cell", row, {200, 80})->gameObject()->AddComponent<engine::ui::Text>()->text = "12345";
  }
  // One frame runs before any timed loop, so the work of the first layout is not charged to the
  // benchmark.
  world.Step(1.f / 60.f);
  return list;
}

// Nothing is altered between steps, so this times a frame whose layout is already done. It must
// use the same list and step as BM_LayoutRebuild, since the two are divided by each other in the
// summary.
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
    // The spacing grows on each iteration so that it differs from the last frame's value; setting
    // a constant would leave nothing new to lay out.
    group->spacing = (spacing += 1);
    world.Step(1.f / 60.f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutRebuild)->Arg(20)->Arg(200);

void BM_Raycast(benchmark::State& state) {
  engine::World world;
  List(world, state.range(0));
  // DoNotOptimize keeps the compiler from dropping a raycast whose result is otherwise unused.
  for (auto _ : state) benchmark::DoNotOptimize(engine::ui::Pointer::Raycast({540, 960}));
  // Items are rows here, not graphics: 20 rows mean 100 labels.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Raycast)->Arg(20)->Arg(200);

// Decides only the printed verdict; a ratio over it does not change the exit code.
constexpr double kSettledGoal = 0.05;

// The console's report, and the settled-to-laid-out ratio of each list length measured both ways.
class LayoutRatioReporter : public benchmark::ConsoleReporter {
 public:
  LayoutRatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      // Gives keys such as "BM_LayoutSettled/20", the form Finalize looks up. Renaming either
      // benchmark, or changing its arguments, must be matched there.
      std::string key = r.run_name.function_name + "/" + r.run_name.args;
      // With repetitions the median stands for the family.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        cpu_[key] = r.GetAdjustedCPUTime();
        // Marks the key so that a later single run cannot replace the median. Without a median,
        // the last run reported for the key stands.
        medians_[key] = true;
      } else if (r.run_type == Run::RT_Iteration && !medians_.count(key)) {
        cpu_[key] = r.GetAdjustedCPUTime();
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (int rows : {20, 200}) {
      auto settled = cpu_.find("BM_LayoutSettled/" + std::to_string(rows));
      auto rebuilt = cpu_.find("BM_LayoutRebuild/" + std::to_string(rows));
      // A filter or a failed run can leave one side out, and then that length gets no line. The
      // last test also prevents a division by zero.
      if (settled == cpu_.end() || rebuilt == cpu_.end() || rebuilt->second <= 0) continue;
      // Both benchmarks report in the same default time unit, so it cancels out: 2000 ns against
      // 100000 ns gives 0.02, "ok", while 6000 ns gives 0.06, "OVER".
      double ratio = settled->second / rebuilt->second;
      char line[160];
      std::snprintf(line, sizeof line, "settled frame / laid-out frame, %d rows: %.4f (goal: at most %.2f) %s\n", rows,
                    ratio, kSettledGoal, ratio <= kSettledGoal ? "ok" : "OVER");
      GetOutputStream() << line;
    }
  }

 private:
  std::map<std::string, double> cpu_;
  std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken out the library's own flags, so whatever is left is a mistyped
  // argument and ends the program before anything runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  LayoutRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
