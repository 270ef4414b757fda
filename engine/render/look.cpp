/*
 * Turns an image into a flat shape with a colour. KindOf sorts it by words in its sprite name,
 * then by whether its object is selectable, then by tint; LookOf gives that kind's shape, palette
 * colour and radius; StyleOf joins these with the image's own colour.
 */
#include "engine/render/look.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine::render::look {

namespace {
bool Has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Alpha is left out: a half-transparent white image still counts as untinted.
bool Untinted(Color c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

struct KindLook {
  Shape shape;
  Color color;
  float radius;
};

KindLook LookOf(Kind k) {
  switch (k) {
    case Kind::Panel: return {Shape::Rounded, kPanel, kCornerRadius};
    case Kind::Button: return {Shape::Rounded, kButton, 24};
    case Kind::Tile: return {Shape::Rounded, kTile, 18};
    case Kind::Blank: return {Shape::Rounded, kBlank, 12};
    case Kind::Toast: return {Shape::Rounded, kToast, 32};
    case Kind::SwitchOn: return {Shape::Pill, kSwitchOn, 0};
    case Kind::SwitchOff: return {Shape::Pill, kSwitchOff, 0};
    case Kind::Round: return {Shape::Circle, kRound, 0};
    case Kind::Plain: break;
  }
  return {Shape::Rect, Color::white(), 0};
}
}  // namespace

// The order of the tests decides names that hold several words: "tile_button" is a Tile, because
// the button test comes later.
Kind KindOf(const ui::Image& image) {
  const std::string name = text::ToLower(image.sprite.get());
  if (!name.empty()) {
    if (Has(name, "switch") || Has(name, "toggle")) return Has(name, "off") ? Kind::SwitchOff : Kind::SwitchOn;
    if (Has(name, "toast")) return Kind::Toast;
    if (Has(name, "tile")) return Kind::Tile;
    if (Has(name, "blank")) return Kind::Blank;
    // Before the round words: "background" holds "round".
    if (Has(name, "background") || Has(name, "panel") || Has(name, "dialog") || Has(name, "popup")) return Kind::Panel;
    if (Has(name, "circle") || Has(name, "round") || Has(name, "dot") || Has(name, "avatar") || Has(name, "coin"))
      return Kind::Round;
    if (Has(name, "button") || Has(name, "btn")) return Kind::Button;
  }
  // Reached when there is no sprite name or none of its words is known, so a selectable's image
  // still looks like a button.
  if (image.GetComponent<ui::Selectable>()) return Kind::Button;
  // A white rectangle without art is a panel; a tinted one is a plain block of its colour.
  if (name.empty()) return Untinted(image.color) ? Kind::Panel : Kind::Plain;
  return Kind::Plain;
}

Style StyleOf(const ui::Image& image) {
  Style s;
  s.kind = KindOf(image);
  KindLook l = LookOf(s.kind);
  s.shape = l.shape;
  s.cornerRadius = l.radius;
  // A sprite without its picture: at least its corners say it is not a plain block.
  if (s.kind == Kind::Plain && image.hasSprite()) {
    s.shape = Shape::Rounded;
    s.cornerRadius = 16;
  }
  s.color = image.color;
  // The palette's alpha is multiplied by the image's: a white toast faded to 0.5 is drawn at 0.92
  // * 0.5 = 0.46. A Plain image keeps its own colour even when white.
  if (s.kind != Kind::Plain && Untinted(image.color)) s.color = {l.color.r, l.color.g, l.color.b, l.color.a * image.color.a};
  return s;
}

}  // namespace engine::render::look
