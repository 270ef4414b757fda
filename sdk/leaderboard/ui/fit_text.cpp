#include "sdk/leaderboard/ui/fit_text.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace TSL::Leaderboard::UI {

namespace {
// What a character takes of the font size in the window's font at most, digits and capitals
// included; more than the headless metric's half, so a fitted text fits both.
constexpr float kGlyphWidth = 0.7f;
}  // namespace

void FitText(engine::ui::Text& label, float fontSize, const std::string& text) {
  label.text = text;
  const float width = label.rectTransform() ? label.rectTransform()->rect().width : 0.f;
  const auto letters = static_cast<float>(std::max<std::size_t>(1, engine::text::Utf8Length(text)));
  if (width > 0 && fontSize > 0) label.fontSize = std::min(fontSize, width / (letters * kGlyphWidth));
}

}  // namespace TSL::Leaderboard::UI
