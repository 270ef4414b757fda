// Stands in for the window presenter when the build has no SDL2 development files.
#include "engine/core/console.h"
#include "engine/render/window/window.h"

namespace engine::render {

// Left empty, but defined: unique_ptr can only destroy a complete type, and the constructor and
// destructor below both need that.
struct Window::Impl {};

bool Window::Available() { return false; }
std::unique_ptr<Window> Window::Open(World&, const WindowOptions&) {
  Console::Error("This build has no window presenter (SDL2 development files were missing)");
  return nullptr;
}
Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;
// False reads as a closed window, so a loop asking here would end.
bool Window::PumpEvents() { return false; }
bool Window::Present(bool) { return false; }
Picture Window::Capture() { return {}; }
bool Window::SaveScreenshot(const std::string&) { return false; }
int Window::width() const { return 0; }
int Window::height() const { return 0; }
// The result is a reference, so it needs an object that outlives the call; every caller shares
// this one, with its counts at zero.
const WindowStats& Window::stats() const {
  static const WindowStats none;
  return none;
}
Vector2 Window::TextSize(const ui::Text&) { return {}; }
std::vector<std::string> Window::MissingSprites() const { return {}; }
void Window::PostMouse(MouseAction, Vector2) {}
void Window::PostKey(Key) {}
void Window::PostText(const std::string&) {}
void Window::PostClose() {}
void Window::Resize(int, int) {}

}  // namespace engine::render
