#pragma once
// The layout check: walks what the UI shows on the screen and says, in words a developer can act
// on, what a player would find wrong:
//   - a text that reads as an object name ("WatchAd") instead of words;
//   - a text larger than its box at its font size, or running off the screen;
//   - a text covered by a picture or another text drawn over it (outside an overlay);
//   - a control or a picture partly outside the screen;
//   - a control covered by another graphic that takes its taps (outside a pop-up drawn over it);
//   - a control that nothing lets a tap reach;
//   - a pop-up (a translucent backdrop over the whole screen with controls in front of it) whose
//     controls have no panel behind them, or, for the top-most one, no Back or Close button the
//     Escape key would press.
// Any screen can be run through it: CheckLayout(world) looks at everything shown, CheckLayout(
// world, root) only at what lies under `root` (the rest still covers it and takes its taps).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class World;
namespace ui {
class Text;
}
}  // namespace engine

namespace testsupport {

struct LayoutCheckOptions {
  // The pixels a label's text takes as drawn (a window's TextSize); unset, the headless metrics.
  std::function<engine::Vector2(const engine::ui::Text&)> measure;
  float tolerance = 2;  // screen pixels a text or control may stand over its limit
};

std::vector<std::string> CheckLayout(engine::World& world, const LayoutCheckOptions& options = {});
std::vector<std::string> CheckLayout(engine::World& world, engine::GameObject* root,
                                     const LayoutCheckOptions& options = {});

// The top-most pop-up closes on Escape: presses the back button (as the window does on Escape)
// up to `presses` times, calling `run` after each (to let the frames go by), and says when the
// pop-up is still up or no button took the key. Nothing when no pop-up is up.
std::vector<std::string> CheckEscapeCloses(engine::World& world, const std::function<void()>& run, int presses = 3);

// The findings one per line, for a test's failure message.
std::string Lines(const std::vector<std::string>& findings);

}  // namespace testsupport
