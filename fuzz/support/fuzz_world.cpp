/*
 * Builds one engine world on first use and shares it between all inputs, together with a temporary
 * data folder that the file helpers write to and empty. DataDir makes the folder and TheWorld
 * hands it to the engine, so both stay the same for the whole process. State in the world
 * therefore carries over from one input to the next unless a target resets it.
 */
#include "fuzz/support/fuzz_world.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/console.h"
#include "engine/platform/app_config.h"
#include "shell/core/debug_log.h"

namespace fs = std::filesystem;

namespace fuzzsupport {

namespace {

// mkdtemp replaces the X's in place, so it needs a writable buffer ending in a null; the finished
// path is read back from that buffer.
std::string MakeDataDir() {
  std::string pattern = (fs::temp_directory_path() / "wordrace-fuzz-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) Fail("cannot make a data folder");
  return buf.data();
}

// Runs at exit, where the error code keeps a failed removal from throwing.
void RemoveDataDir() {
  std::error_code ec;
  fs::remove_all(DataDir(), ec);
}

}  // namespace

const std::string& DataDir() {
  // Kept to the end: the folder is removed at exit, after every static is gone.
  static const std::string* dir = new std::string(MakeDataDir());
  return *dir;
}

engine::World& TheWorld() {
  // Never destroyed: a world torn down at exit would race the other statics' destructors.
  static engine::World* world = [] {
    setenv("WORDRACE_NO_LINKS", "1", 1);
    engine::Console::SetSink([](engine::LogChannel, const std::string&) {});
    DebugLog::LogLevel = LogLevel::All;  // every message is built, as a chatty build would
    std::atexit(RemoveDataDir);
    engine::WorldOptions options;
    options.dataDir = DataDir();
    options.assetsDir = std::string(WORDRACE_SOURCE_DIR) + "/assets";
    options.configDir = std::string(WORDRACE_SOURCE_DIR) + "/config";
    auto* w = new engine::World(options);
    auto& config = w->Extension<engine::AppConfig>();
    // Set before the world is handed out, so no target steps it with another service address.
    config.Set("service_scheme", "http");
    config.Set("service_host", "127.0.0.1");
    config.Set("service_port", 1);
    return w;
  }();
  return *world;
}

// Advances game time by fixed steps without waiting for the clock: 150 frames make 2.5 seconds of
// play.
void Step(int frames) {
  engine::World& w = TheWorld();
  for (int i = 0; i < frames; ++i) w.Step(kStep);
}

// Binary mode keeps the input's bytes unchanged, and a file that could not be opened also ends in
// Fail.
void WriteDataFile(const std::string& name, std::string_view text) {
  std::ofstream out(fs::path(DataDir()) / name, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) Fail("cannot write " + name);
}

// Removes the entries but not the folder, whose path the world keeps using.
void ClearDataDir() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(DataDir(), ec)) fs::remove_all(entry.path(), ec);
}

// abort runs no exit handlers, so the data folder stays behind after a failed check.
void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzzsupport
