// The daily challenge's hint solver on its 31 built-in boards, with the whole dictionary: ours
// (the dictionary read once into a trie, paths cut where no word starts) against the literal walk
// (the dictionary split again per board into first-letter lists searched one by one, every path
// string checked). Both run in the same process on the same boards with the same random source;
// the summary prints each one's time per board and the ratio. Goals: at least 100 times faster,
// under 50 µs per board.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/literal_word_search.h"
#include "engine/core/random.h"
#include "engine/json/json.h"
#include "menus/dailychallenge/daily_challenge_data.h"
#include "menus/dailychallenge/find_words.h"
#include "menus/dailychallenge/word_dictionary.h"

namespace {

std::string Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string& DictionaryText() {
  static const std::string text = Read(WORDRACE_BENCH_DICTIONARY);
  return text;
}

const std::vector<std::string>& Boards() {
  static const std::vector<std::string> boards = [] {
    std::vector<std::string> letters;
    for (const leveldata& level : engine::json::Parse<LevelDataInfo>(Read(WORDRACE_BENCH_LEVELS)).leveldata)
      letters.push_back(level.alphabets);
    return letters;
  }();
  return boards;
}

void Ours(benchmark::State& state) {
  const WordDictionary dictionary = WordDictionary::FromText(DictionaryText());
  engine::Random random(11);
  std::size_t board = 0, words = 0;
  for (auto _ : state) {
    FindWords::Initialize(Boards()[board++ % Boards().size()], dictionary, random);
    words += FindWords::correctWordList.size();
    benchmark::DoNotOptimize(FindWords::correctWordList.data());
    FindWords::Reset();
  }
  state.counters["words"] = benchmark::Counter(static_cast<double>(words), benchmark::Counter::kAvgIterations);
}

void Literal(benchmark::State& state) {
  engine::Random random(11);
  const auto range = [&random](int lo, int hi) { return random.Range(lo, hi); };
  std::size_t board = 0, words = 0;
  for (auto _ : state) {
    literal::FindWords solver;
    solver.Initialize(Boards()[board++ % Boards().size()], DictionaryText(), range);
    words += solver.correctWordList.size();
    benchmark::DoNotOptimize(solver.correctWordList.data());
  }
  state.counters["words"] = benchmark::Counter(static_cast<double>(words), benchmark::Counter::kAvgIterations);
}

BENCHMARK(Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(Literal)->Unit(benchmark::kMicrosecond);

// Keeps each run's real time per board, in microseconds.
class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) micros[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> micros;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (DictionaryText().empty() || Boards().empty()) {
    std::fprintf(stderr, "word_search_bench: the dictionary or the level list is missing\n");
    return 1;
  }
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  const auto ours = summary.micros.find("Ours");
  const auto literal = summary.micros.find("Literal");
  if (ours == summary.micros.end() || literal == summary.micros.end()) return 0;  // a filter left one out
  const double ratio = literal->second / ours->second;
  std::printf("\nper board: ours %.2f us, literal %.0f us, %.0fx faster\n", ours->second, literal->second, ratio);
  std::printf("goal 100x faster: %s; goal under 50 us a board: %s\n", ratio >= 100 ? "met" : "NOT met",
              ours->second < 50 ? "met" : "NOT met");
  return 0;
}
