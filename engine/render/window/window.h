#pragma once
// The windowed presenter, on SDL2: a resizable window whose pixel size is the UI's screen. Each
// frame it draws the 3D world (world_view.h) and then the UI tree in draw order; a frame that
// would look the same as the last one drawn is not drawn again. Mouse press, drag and release go
// to ui::Pointer; Escape presses the back button (back_button.h); typing, Backspace and Return go to
// the focused text field; closing the window ends the loop.
// Without a display (or when asked) it uses SDL's offscreen driver, so screenshots work anywhere.
// Without a graphics card the CPU draws on a canvas of its own that is copied to the window.
// Built only when the SDL2, SDL2_ttf and SDL2_image development files are there; otherwise
// Available() is false and Open() gives nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/headless.h"

namespace engine {
class World;
namespace ui {
class Text;
}
}  // namespace engine

namespace engine::render {

struct WindowOptions {
  LoopOptions loop;
  std::string screenshotPath;  // written after the last frame, before the world quits; empty: none
  int width = 0;               // 0 with height 0: the reference portrait shape fitted to the desktop
  int height = 0;
  std::string title = "wordrace";
  bool offscreen = false;  // SDL's offscreen driver even with a display
};

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

// A frame read back: RGBA rows, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at a screen point as the UI counts it (origin lower left); transparent outside.
  Pixel At(int x, int y) const;
};

enum class MouseAction { Press, Move, Release };
enum class Key { Escape, Backspace, Return };

// What the presenter did so far (tests and the benchmark read it).
struct WindowStats {
  std::uint64_t framesDrawn = 0;
  std::uint64_t framesSkipped = 0;  // the same picture as the last one drawn
  std::uint64_t textTexturesMade = 0;
  std::uint64_t spriteRastersMade = 0;  // pictures rasterised at a size
};

class Window {
 public:
  static bool Available();
  // Opens the window on the world (its screen becomes the window's size at once); nullptr when
  // the presenter is not built or no window can be opened (logged).
  static std::unique_ptr<Window> Open(World& world, const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles what the desktop sent since the last call. False once the window was closed.
  bool PumpEvents();
  // Draws the frame unless it looks the same as the last one drawn (or `force`); true when drawn.
  bool Present(bool force = false);
  // Draws the current frame and reads it back.
  Picture Capture();
  // Writes the current frame as a PNG; false (logged) when it cannot be written.
  bool SaveScreenshot(const std::string& path);

  // The size in pixels (the UI's screen).
  int width() const;
  int height() const;
  const WindowStats& stats() const;
  // The pixels a label's text takes as the window draws it (wrapped at its rectangle's width when
  // it wraps); zero when it shows nothing.
  Vector2 TextSize(const ui::Text& text);
  // Sprite names asked for so far that have no picture under assets/Sprites (each also logged
  // once as an error and drawn as the look's flat shape).
  std::vector<std::string> MissingSprites() const;

  // Put events on the window's queue as the desktop would; PumpEvents handles them.
  // Points are window pixels, origin upper left.
  void PostMouse(MouseAction action, Vector2 windowPoint);
  void PostKey(Key key);
  void PostText(const std::string& utf8);
  void PostClose();
  // Resizes the window as a user dragging its frame would.
  void Resize(int width, int height);

  struct Impl;

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

struct WindowRun {
  bool opened = false;  // false: no window; nothing ran
  std::int64_t frames = 0;
  bool screenshotWritten = false;
};

// Runs the world in a window as RunHeadless runs it without one: the window's events before each
// frame, its picture after it, the screenshot (when asked) after the last frame; then the world quits.
WindowRun RunWindow(World& world, const WindowOptions& options);
// The same loop on a window already open.
WindowRun RunWindow(World& world, Window& window, const WindowOptions& options);

}  // namespace engine::render
