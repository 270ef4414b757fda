#pragma once
// The frame loop of both presenters, and the headless presenter: it steps the world with the wall
// clock at up to `fps` frames a second (or with a fixed step, without waiting), until the world
// quits, a frame limit is reached or the process is asked to stop. Then it quits the world.
#include <cstdint>
#include <functional>

namespace engine {

class World;

struct LoopOptions {
  std::int64_t maxFrames = -1;  // -1: no limit
  bool fixedStep = false;       // step 1/fps without waiting for the wall clock
  int fps = 60;
};

// What a presenter adds around each frame. Any of them may be empty.
struct FrameHooks {
  std::function<bool()> beforeFrame;  // false ends the loop (a closed window)
  std::function<void()> afterFrame;
  std::function<void()> beforeQuit;   // after the last frame, while the world still stands
};

// Returns the number of frames run.
std::int64_t RunLoop(World& world, const LoopOptions& options, const FrameHooks& hooks);
std::int64_t RunHeadless(World& world, const LoopOptions& options);

}  // namespace engine
