#pragma once
// A label's text written at its font size, or smaller when the text would be wider than the
// label: long numbers and names then shrink instead of wrapping or running out of their place.
#include <string>

namespace engine::ui {
class Text;
}

namespace TSL::Leaderboard::UI {

// `fontSize` is the label's own size, the largest used.
void FitText(engine::ui::Text& label, float fontSize, const std::string& text);

}  // namespace TSL::Leaderboard::UI
