// What both builds share: reading a picture and the window's frame loop.
#include "engine/render/window/window.h"

namespace engine::render {

Pixel Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Rows are stored top first while y counts up from the bottom, so the row is flipped: in a
  // picture 4 wide and 3 high, At(1, 0) reads row 2 and starts at byte (2 * 4 + 1) * 4 = 36.
  auto i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

WindowRun RunWindow(World& world, const WindowOptions& options) {
  auto window = Window::Open(world, options);
  return window ? RunWindow(world, *window, options) : WindowRun{};
}

WindowRun RunWindow(World& world, Window& window, const WindowOptions& options) {
  WindowRun run;
  run.opened = true;
  FrameHooks hooks;
  hooks.beforeFrame = [&] { return window.PumpEvents(); };
  hooks.afterFrame = [&] { window.Present(); };
  // Fills `run` while RunLoop is still going, so the result is complete before it is returned
  // below.
  hooks.beforeQuit = [&] {
    if (!options.screenshotPath.empty()) run.screenshotWritten = window.SaveScreenshot(options.screenshotPath);
  };
  run.frames = RunLoop(world, options.loop, hooks);
  return run;
}

}  // namespace engine::render
