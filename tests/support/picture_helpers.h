#pragma once
// Helpers for window tests: pixels compared with a tolerance, counted in screen rectangles.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/window/window.h"
#include "tests/support/world_fixture.h"

namespace testsupport {

inline engine::render::Pixel ToPixel(engine::Color c) {
  auto u8 = [](float v) { return static_cast<std::uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255)); };
  return {u8(c.r), u8(c.g), u8(c.b), 255};
}
inline bool Near(engine::render::Pixel p, engine::render::Pixel q, int tolerance = 3) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}
inline std::string Show(engine::render::Pixel p) {
  std::string s = "(";
  s.append(std::to_string(p.r)).append(", ").append(std::to_string(p.g)).append(", ").append(std::to_string(p.b));
  return s + ")";
}
inline bool Bright(engine::render::Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }

// Pixels of a screen rectangle (origin lower left) that pass `test`.
template <class F>
int Count(const engine::render::Picture& p, engine::Rect r, F test) {
  int n = 0;
  for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) n += test(p.At(x, y)) ? 1 : 0;
  return n;
}

inline constexpr int kWindowWidth = 540, kWindowHeight = 960;

// A fresh world with a window on SDL's offscreen driver, kWindowWidth x kWindowHeight pixels;
// skipped in a build without the window.
class WindowWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    if (!engine::render::Window::Available()) GTEST_SKIP() << "built without the window presenter";
    engine::render::WindowOptions o;
    o.width = kWindowWidth;
    o.height = kWindowHeight;
    o.offscreen = true;
    window = engine::render::Window::Open(*world, o);
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    window.reset();
    WorldTest::TearDown();
  }
  std::unique_ptr<engine::render::Window> window;
};

// Keeps a picture the test looks at when WORDRACE_TEST_PICTURES names a folder.
inline void KeepPicture(engine::render::Window& w, const std::string& name) {
  if (const char* dir = std::getenv("WORDRACE_TEST_PICTURES")) w.SaveScreenshot(std::string(dir) + "/" + name + ".png");
}

}  // namespace testsupport
