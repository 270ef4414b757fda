// Cost of reading the big files of the data folder at start: a remote configuration and a word
// list of 60 000 keys each, about 1 MB. Both must read in time linear in their size (well under
// half a second); an insert that searches the keys read so far made them take seconds.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/services/realtime_database.h"
#include "engine/services/remote_config.h"
#include "scratch_folder.h"

namespace {

constexpr int kKeys = 60000;

void Write(const ScratchFolder& folder, const std::string& name, const std::string& text) {
  std::ofstream(folder.path + "/" + name) << text;
}

std::unique_ptr<engine::World> WorldOn(const ScratchFolder& folder) {
  engine::WorldOptions options;
  options.dataDir = folder.path;
  options.assetsDir = folder.path;
  options.configDir = folder.path;
  return std::make_unique<engine::World>(options);
}

void BM_ReadRemoteConfig(benchmark::State& state) {
  ScratchFolder folder;
  std::string text = "{";
  for (int i = 0; i < kKeys; ++i) text += "\"key_" + std::to_string(i) + "\": \"value\",";
  text.back() = '}';
  Write(folder, engine::services::LocalRemoteConfig::kFileName, text);
  auto world = WorldOn(folder);
  const std::string file = folder.path + "/" + engine::services::LocalRemoteConfig::kFileName;
  for (auto _ : state) {
    engine::services::LocalRemoteConfig rc(*world, {file});
    if (rc.Keys().size() != kKeys) state.SkipWithError("the file was not read");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadRemoteConfig)->Unit(benchmark::kMillisecond);

void BM_ReadDatabase(benchmark::State& state) {
  ScratchFolder folder;
  // Written backwards: the reader must not pay for putting them in key order.
  std::string text = "{\"word_list\": {";
  for (int i = kKeys; i >= 1; --i)
    text.append("\"").append(std::to_string(i)).append("\": \"word").append(std::to_string(i)).append("\",");
  text.back() = '}';
  text += '}';
  Write(folder, engine::services::LocalRealtimeDatabase::kDataFile, text);
  auto world = WorldOn(folder);
  for (auto _ : state) {
    engine::services::LocalRealtimeDatabase db(*world);
    if (db.data().at("word_list").size() != kKeys) state.SkipWithError("the file was not read");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
