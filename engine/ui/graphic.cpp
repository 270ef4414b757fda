/*
 * Finds a graphic's rectangle and canvas, and derives preferred sizes from texture dimensions or
 * from a character count, without font data.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return FindCanvas(transform()); }

void Image::SetNativeSize() {
  auto* rt = rectTransform();
  Vector2 size = textureSize;
  if (!rt || size.x <= 0 || size.y <= 0) return;
  rt->SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

float Image::GetPreferredSize(Axis a) const {
  if (!hasSprite()) return 0;
  return a == Axis::Horizontal ? textureSize->x : textureSize->y;
}

// Anything between '<' and the next '>' is dropped, known tag or not: "<b>Hi</b>" gives "Hi". A
// '<' with no '>' after it stays as text.
std::string Text::GetParsedText() const {
  const std::string& raw = text;
  if (!richText) return raw;
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '<') {
      auto close = raw.find('>', i);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    out.push_back(raw[i]);
  }
  return out;
}

// With font size 36 and no extra spacing, "AB\nC" is 2 * 36 * 0.5 = 36 wide and 2 * 36 = 72 high.
// A trailing newline adds a line; empty text has no height.
float Text::GetPreferredSize(Axis a) const {
  std::string shown = GetParsedText();
  int lines = 1;
  std::size_t widest = 0;
  // The widest line in code points, not bytes.
  for (std::string_view rest = shown;;) {
    auto nl = rest.find('\n');
    widest = std::max(widest, engine::text::Utf8Length(rest.substr(0, nl)));
    if (nl == std::string_view::npos) break;
    ++lines;
    rest.remove_prefix(nl + 1);
  }
  if (a == Axis::Vertical) return shown.empty() ? 0.f : static_cast<float>(lines) * fontSize;
  return static_cast<float>(widest) * fontSize * (0.5f + characterSpacing / 100.f);
}

}  // namespace engine::ui
