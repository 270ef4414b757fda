#pragma once
// The game's own look without art: one small palette and one shape style. An image whose sprite
// has no picture under assets/ is drawn as a flat shape; its sprite name and its object say what
// it is (a button, a tile, a blank, a panel, a toast, a switch, something round). An untinted
// (white) image takes its kind's colour from the palette; a tinted one keeps its own colour.
#include "engine/core/math.h"
#include "engine/render/shapes.h"

namespace engine::ui {
class Image;
}

namespace engine::render::look {

inline constexpr Color kBackground{0.063f, 0.090f, 0.141f};  // behind everything
inline constexpr Color kPanel{0.137f, 0.204f, 0.318f};
inline constexpr Color kButton{0.165f, 0.616f, 0.561f};
inline constexpr Color kTile{0.878f, 0.478f, 0.373f};
inline constexpr Color kBlank{0.078f, 0.133f, 0.220f};
inline constexpr Color kToast{0.067f, 0.094f, 0.153f, 0.92f};
inline constexpr Color kSwitchOn{0.322f, 0.718f, 0.533f};
inline constexpr Color kSwitchOff{0.424f, 0.459f, 0.490f};
inline constexpr Color kRound{0.957f, 0.725f, 0.259f};
inline constexpr float kCornerRadius = 28;  // UI units

enum class Kind { Plain, Panel, Button, Tile, Blank, Toast, SwitchOn, SwitchOff, Round };

struct Style {
  Kind kind = Kind::Plain;
  Shape shape = Shape::Rect;
  Color color = Color::white();  // what the image is drawn in (its own colour included)
  float cornerRadius = 0;        // UI units
};

Kind KindOf(const ui::Image& image);
Style StyleOf(const ui::Image& image);

}  // namespace engine::render::look
