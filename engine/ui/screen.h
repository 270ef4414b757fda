#pragma once
// The screen the UI is shown on: size in pixels, orientation, safe area and whether the device
// is a phone or tablet. Set by the presenter or by a test; a change is seen from the next frame
// on (before the first frame it is seen at once, as a window exists before anything runs).
#include "engine/core/math.h"

namespace engine::ui {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct ScreenInfo {
  int width = 1080;
  int height = 1920;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  Rect safeArea;  // pixels; an empty rect means the whole screen
  bool isMobile = false;
  float dpi = 0;  // dots per inch; 0 when not known

  Rect EffectiveSafeArea() const {
    if (safeArea.width <= 0 || safeArea.height <= 0)
      return {0, 0, static_cast<float>(width), static_cast<float>(height)};
    return safeArea;
  }
};

// Static view of the current world's screen, for game code.
struct Screen {
  static int width();
  static int height();
  static ScreenOrientation orientation();
  static Rect safeArea();
  static bool isMobilePlatform();
  static float dpi();
  static const ScreenInfo& info();
  // Presenter and tests: the new screen is seen from the next frame on.
  static void Set(const ScreenInfo& info);
};

}  // namespace engine::ui
