#pragma once
// A label's text as runs of one style. The tags the game writes are read: <b>, <i>,
// <color=#RRGGBB[AA]> or a colour name, <size=N> (UI units) or <size=N%>, each closed by its own
// </tag>, and <sprite name="coin"> (or <sprite="coin">): the sprite's picture, a line high, in the
// text's flow. Any other <...> is dropped, as Text::GetParsedText drops it (it drops the sprite's
// tag too: the headless metrics count no room for the picture).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::render {

struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;  // none: the label's own colour
  float size = 0;              // UI units
  std::string sprite;          // a picture in place of text (the run's text is empty)

  bool SameStyle(const TextRun& o) const {
    return sprite.empty() && o.sprite.empty() && bold == o.bold && italic == o.italic && color == o.color && size == o.size;
  }
};

// Without rich text the whole text is one run. Sizes are kept within 1..500 units and open tags
// nest at most 32 deep (deeper ones are read as plain tags and dropped).
std::vector<TextRun> ParseRichText(std::string_view text, float fontSize, bool richText);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a common colour name; nothing for anything else.
std::optional<Color> ParseColor(std::string_view s);

}  // namespace engine::render
