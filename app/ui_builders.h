#pragma once
// The UI building blocks the scene and template builders share.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Object;
class Transform;
class World;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace app::builders {

// A UI object that fills its parent; without a parent, a root object.
engine::GameObject* FullRect(engine::World& w, const std::string& name, engine::Transform* parent = nullptr);

// A UI object of a fixed size at a point of its parent's centre.
engine::GameObject* Box(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                        engine::Vector2 size);

// A text that lets taps through to what lies below it.
engine::ui::Text* Label(engine::World& w, const std::string& name, engine::Transform* parent, const std::string& text,
                        engine::Vector2 pos = {}, engine::Vector2 size = {600, 80});
engine::ui::Text* Label(engine::World& w, const std::string& name, engine::Transform* parent, const std::string& text,
                        engine::Vector2 pos, engine::Vector2 size, float fontSize);

// A picture that lets taps through, its sprite drawn at its size.
engine::ui::Image* Picture(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& sprite);

// A button drawn by its image; a named sprite is drawn at the button's size.
engine::ui::Button* ImageButton(engine::World& w, const std::string& name, engine::Transform* parent,
                                engine::Vector2 pos, engine::Vector2 size, const std::string& sprite = "");

// A button labelled with `caption` (with none, its name, when that is a word) that calls `onClick`
// while `owner` lives.
engine::ui::Button* MakeButton(engine::World& w, const std::string& name, engine::Transform* parent,
                               engine::Vector2 pos, const engine::Object* owner, std::function<void()> onClick,
                               const std::string& caption = "");

// The video-ad badge on a button whose reward an ad doubles or gives: the badge at `pos` of the
// button, its height `side`.
engine::ui::Image* AdBadge(engine::World& w, engine::Transform* button, engine::Vector2 pos, float side);

// A reward or end screen's button: it scales in when shown, and with `blinks` it can pulse; hidden
// until its turn in the screen's sequence.
engine::ui::Button* EndButton(engine::World& w, const std::string& name, engine::Transform* parent,
                              engine::Vector2 pos, bool blinks);

// An avatar cell of a profile editor: its picture is its button, and a ring over it marks the
// chosen one. The caller adds the cell's own component and wires the parts to it.
struct AvatarCellParts {
  engine::GameObject* root;
  engine::ui::Image* picture;
  engine::ui::Button* button;
  engine::GameObject* ring;
};
AvatarCellParts AvatarCell(engine::World& w, engine::Color ringColour);

// A how-to pop-up over a dim backdrop: a panel that scales in, an optional title, its pages, one
// button through them ("Next", then "Let's go!") and a close button, also Escape's, that ends it at
// once. The root carries the `CommonTutorialPopUp`.
struct HowToLayout {
  std::string title;  // none when empty
  float pageY = 150;
  float pageHeight = 700;
  float fontSize = 54;
  float nextY = -450;
};
engine::GameObject* HowToPopUp(engine::World& w, const std::string& name, const std::vector<std::string>& pages,
                               const HowToLayout& layout);

}  // namespace app::builders
