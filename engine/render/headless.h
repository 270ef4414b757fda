#pragma once
// The headless presenter: steps the world with the wall clock at up to `fps` frames a second
// (or with a fixed step, without waiting), until the world quits, a frame limit is reached or
// the process is asked to stop. Then it quits the world.
#include <cstdint>

namespace engine {

class World;

struct LoopOptions {
  std::int64_t maxFrames = -1;  // -1: no limit
  bool fixedStep = false;       // step 1/fps without waiting for the wall clock
  int fps = 60;
};

// Returns the number of frames run.
std::int64_t RunHeadless(World& world, const LoopOptions& options);

}  // namespace engine
