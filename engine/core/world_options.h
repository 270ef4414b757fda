#pragma once
// What a world is made with: its folders, its random seed, the length of a background load.
#include <cstdint>
#include <string>

namespace engine {

struct WorldOptions {
  std::string dataDir;    // stored settings, journals; empty = the user's default data folder
  std::string assetsDir;  // built-in text assets; empty = beside the binary
  std::string configDir;  // build settings (app.json); empty = beside the binary
  std::uint32_t seed = 5489u;
  int sceneLoadFrames = 2;  // frames a background load takes to reach 0.9
};

}  // namespace engine
