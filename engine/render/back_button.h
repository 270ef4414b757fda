#pragma once
// The Escape key is the back button where the game has one: the top-most clickable button named
// "Back" or "Close" (any case, an optional "Button" after it) that no full-screen raycast target
// covers. A screen on top without such a button takes the key for itself: nothing below reacts.
namespace engine {
class World;
namespace ui {
class Button;
}
}  // namespace engine

namespace engine::render {

ui::Button* FindBackButton(World& world);
// Clicks the back button when there is one; returns whether a click went through.
bool PressBack(World& world);

}  // namespace engine::render
