// Cost of reading and writing a race level of 50 questions: what loading a duel or the tutorial pays.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/json/json.h"
#include "race/data/level_data.h"

namespace {

// The text comes from the same serializer that BM_WriteLevel times, so Parse gets the layout that
// Write produces.
std::string LevelText() {
  LevelData level;
  level.level = 14;
  level.lives = 3;
  level.global_level_time = 180;
  for (int i = 0; i < 50; ++i) {
    level.word_list.push_back({"Question " + std::to_string(i) + ": the <b>quick</b> brown ___ jumps over the lazy dog",
                               "answer" + std::to_string(i), "a,e,r,t,y", i, -1, ""});
  }
  return engine::json::Write(level);
}

void BM_ReadLevel(benchmark::State& state) {
  const std::string text = LevelText();
  for (auto _ : state) {
    auto level = engine::json::Parse<LevelData>(text);
    // Without this the compiler could drop the unused result and part of the work with it.
    benchmark::DoNotOptimize(level);
  }
  // Total bytes read let the report show throughput as well as time per level.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLevel);

void BM_WriteLevel(benchmark::State& state) {
  // The level is parsed once before the loop, so only writing is timed.
  const auto level = engine::json::Parse<LevelData>(LevelText());
  for (auto _ : state) {
    auto text = engine::json::Write(level);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_WriteLevel);

}  // namespace
