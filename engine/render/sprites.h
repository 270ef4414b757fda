#pragma once
// Where a sprite's picture is and what its file says about how it is drawn. A sprite name is a
// path under assets/Sprites without its ending: "coin" is Sprites/coin.svg (drawn at the size it
// is shown) or, when there is no such file, Sprites/coin.png (the avatars). Only plain relative
// names are looked up, never a path that leaves the folder.
//
// An SVG of ours has a viewBox and no width or height; its root may say
//   data-slice="N" or "LEFT TOP RIGHT BOTTOM": drawn in nine pieces; the borders (viewBox units,
//     one viewBox unit per UI unit) keep their size and the rest stretches: panels and buttons;
//   data-stretch="1": stretched to the rectangle's shape (bars, glows);
// and otherwise it is fitted into the rectangle with its own shape kept, centred (icons).
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::render {

inline constexpr std::size_t kMaxSvgBytes = 256 * 1024;

bool IsPlainSpriteName(std::string_view name);

// Names of run-time pictures (downloads) that are not files.
bool IsRuntimeSpriteName(std::string_view name);

// The file of the sprite under the current world's assets, or empty when it has none.
std::string SpriteFile(std::string_view name);

struct SvgLayout {
  float width = 0;  // the viewBox's size
  float height = 0;
  enum class Fit { Contain, Stretch, Slice } fit = Fit::Contain;
  std::array<float, 4> slice{};  // left, top, right, bottom (viewBox units)
};

// Reads the root element of an SVG of ours; nothing when it has no root or no usable viewBox.
std::optional<SvgLayout> ReadSvgLayout(std::string_view svg);

// The SVG with its root told to fill width x height pixels: the viewBox stretched to them, or
// with `keepShape` fitted into them, centred.
std::string SizedSvg(std::string_view svg, int width, int height, bool keepShape = false);

}  // namespace engine::render
