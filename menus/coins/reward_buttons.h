#pragma once
// The small steps every reward screen's claim and end buttons share: showing, closing, the
// scale-in length that paces a screen's button sequence, the blink, the coin fly and the amount a
// reward credits to the wallet.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace reward_buttons {

// A reward as the wallet holds it: within an int, never wrapped.
int WalletAmount(std::int64_t amount);
// `times` over, within an int.
int WalletAmount(std::int64_t amount, int times);

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text);
void Show(const engine::Ref<engine::ui::Button>& button, bool on);
void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool on);
// The button's scale-in length (0 without one).
float ScaleInSeconds(const engine::Ref<engine::ui::Button>& button);
// Switches the button's blink on or off (nothing without one).
void SetBlink(const engine::Ref<engine::ui::Button>& button, bool on);
// The coin-fly effect from `source` to `target`, when the effect exists.
void FlyCoins(engine::Transform* target, engine::Transform* source);

// Both claim buttons at once: a tap on either must not let the other credit the reward again.
void SetClaimInteractable(const engine::Ref<engine::ui::Button>& doubled, const engine::Ref<engine::ui::Button>& plain,
                          bool on);
// The claim buttons come in once `others` and they have gone: the doubled one `delay` s later,
// blinking once scaled in, the plain one 3 s after that.
engine::Routine ClaimButtonsIn(engine::Ref<engine::ui::Button> doubled, engine::Ref<engine::ui::Button> plain,
                               std::vector<engine::Ref<engine::ui::Button>> others, float delay);
// A claim was made: both claim buttons close at once and go a second later.
engine::Routine ClaimButtonsClosed(engine::Ref<engine::ui::Button> doubled, engine::Ref<engine::ui::Button> plain);

}  // namespace reward_buttons
