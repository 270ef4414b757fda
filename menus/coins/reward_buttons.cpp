/*
 * Helpers that act on buttons, labels and the coin effect, plus two routines that pace a claim
 * screen by switching its buttons around timed waits. The button and label helpers look their Ref
 * up at the moment of use and do nothing when it yields null, so the routines can call them after
 * a wait without checks of their own.
 */
#include "menus/coins/reward_buttons.h"

#include <algorithm>
#include <limits>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/coins/coin_animation.h"
#include "shell/ui/screen_tweens.h"
#include "shell/ui/ui_effects.h"

namespace reward_buttons {

namespace {
constexpr std::int64_t kLow = std::numeric_limits<int>::min();
constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
}  // namespace

int WalletAmount(std::int64_t amount) { return static_cast<int>(std::clamp(amount, kLow, kHigh)); }

// Both the input and the product are clamped: 2,000,000,000 twice is 4,000,000,000, which ends as
// 2,147,483,647.
int WalletAmount(std::int64_t amount, int times) {
  // Within an int first, so the product cannot leave 64 bits.
  return WalletAmount(std::int64_t{WalletAmount(amount)} * times);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.get()) t->text = text;
}

void Show(const engine::Ref<engine::ui::Button>& button, bool on) {
  if (engine::ui::Button* b = button.get()) b->gameObject()->SetActive(on);
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool on) {
  if (engine::ui::Button* b = button.get()) b->interactable = on;
}

float ScaleInSeconds(const engine::Ref<engine::ui::Button>& button) {
  const engine::ui::Button* b = button.get();
  const auto* scale = b ? b->GetComponent<TweenScale>() : nullptr;
  // A negative duration counts as 0, so callers can wait on the result directly.
  return scale ? std::max(scale->animationDuration, 0.f) : 0.f;
}

void SetBlink(const engine::Ref<engine::ui::Button>& button, bool on) {
  if (engine::ui::Button* b = button.get())
    if (auto* blink = b->GetComponent<TweenBlinkScale>()) blink->SetEnabled(on);
}

void FlyCoins(engine::Transform* target, engine::Transform* source) {
  if (CoinAnimation* effect = CoinAnimation::Instance()) effect->showCoinAnimation(target, source);
}

// The Refs and the list are taken by value because the routine still uses them after its waits,
// when the caller's own may be gone. With a delay of 1 s and a scale-in of 0.5 s, the doubled
// button shows at 1 s, blinks from 1.5 s, and the plain one shows at 4.5 s.
engine::Routine ClaimButtonsIn(engine::Ref<engine::ui::Button> doubled, engine::Ref<engine::ui::Button> plain,
                               std::vector<engine::Ref<engine::ui::Button>> others, float delay) {
  for (const auto& other : others) Show(other, false);
  Show(doubled, false);
  Show(plain, false);
  co_await engine::Seconds{delay};
  Show(doubled, true);
  co_await engine::Seconds{ScaleInSeconds(doubled)};
  SetBlink(doubled, true);
  co_await engine::Seconds{3.f};
  Show(plain, true);
}

void SetClaimInteractable(const engine::Ref<engine::ui::Button>& doubled, const engine::Ref<engine::ui::Button>& plain,
                          bool on) {
  SetInteractable(doubled, on);
  SetInteractable(plain, on);
}

engine::Routine ClaimButtonsClosed(engine::Ref<engine::ui::Button> doubled, engine::Ref<engine::ui::Button> plain) {
  // The buttons stay visible for the second below, so they have to stop taking taps first.
  SetClaimInteractable(doubled, plain, false);
  co_await engine::Seconds{1.f};
  Show(doubled, false);
  Show(plain, false);
}

}  // namespace reward_buttons
