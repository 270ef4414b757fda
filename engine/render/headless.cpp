/*
 * Runs frames until the world quits, a hook or the frame limit ends the loop, or a signal sets the
 * stop flag. Each pass calls beforeFrame, finds the frame's length, steps the world and calls
 * afterFrame; quitting and restoring the default signal handling come after the loop.
 */
#include "engine/render/headless.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/world.h"

namespace engine {

namespace {
std::atomic<bool> g_stop{false};
extern "C" void OnStopSignal(int) { g_stop = true; }
}  // namespace

std::int64_t RunLoop(World& world, const LoopOptions& options, const FrameHooks& hooks) {
  using Clock = std::chrono::steady_clock;
  // A stop left from an earlier run would otherwise end this one before its first frame.
  g_stop = false;
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  const int fps = options.fps > 0 ? options.fps : 60;
  const auto frameTime = std::chrono::duration<double>(1.0 / fps);
  std::int64_t frames = 0;
  auto last = Clock::now();
  while (!world.quitRequested() && !g_stop && (options.maxFrames < 0 || frames < options.maxFrames)) {
    if (hooks.beforeFrame && !hooks.beforeFrame()) break;
    float dt;
    if (options.fixedStep) {
      dt = 1.f / static_cast<float>(fps);
    } else {
      auto next = last + std::chrono::duration_cast<Clock::duration>(frameTime);
      std::this_thread::sleep_until(next);
      auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      // The next wait counts from the real wake-up, so a late frame gives one longer step and no
      // burst of short ones.
      last = now;
    }
    world.Step(dt);
    ++frames;
    if (hooks.afterFrame) hooks.afterFrame();
  }
  if (hooks.beforeQuit) hooks.beforeQuit();
  world.Quit();
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  return frames;
}

std::int64_t RunHeadless(World& world, const LoopOptions& options) { return RunLoop(world, options, {}); }

}  // namespace engine
