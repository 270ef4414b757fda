#pragma once
// What the fuzz targets share: one world for the whole run (an empty data folder of its own, the
// source tree's assets and build settings, the tournament service on a closed loopback port),
// log lines built at every level and dropped, and a check that stops the run on a broken promise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace fuzzsupport {

inline constexpr float kStep = 1.f / 60.f;

// Made on first use; its data folder is removed at exit.
engine::World& TheWorld();
const std::string& DataDir();
void Step(int frames = 1);
// Loads the real main scene (once) with a stored player name and runs it to the home screen.
void BootMainScene();
void WriteDataFile(const std::string& name, std::string_view text);
// Empties the data folder.
void ClearDataDir();

// Says what broke and aborts, so libFuzzer keeps the input that did it.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzsupport
