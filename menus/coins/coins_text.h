#pragma once
// CoinsText: a coin counter label. While enabled it follows the wallet: an animated change waits
// (0.75 s for a gain, one frame for a spend), then counts the label from the old balance to the
// new one in 0.75 s while the label pulses. A change without animation is only noted; the label
// shows it at the next animated change or when the wallet asks every counter to refresh.
#include <memory>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "shell/ui/text_animations.h"

namespace engine::ui {
class Text;
}

class CoinsText : public engine::Component {
 public:
  int coins = 0;          // the balance shown or counted to
  int previousCoins = 0;  // the balance before the last change
  engine::Ref<engine::ui::Text> coinsText;
  engine::Ref<engine::GameObject> currencyPanel;  // the balance panel the counter's button opens, if any
  engine::RoutineHandle coinAnimation;
  engine::tween::Tween scaleTween;

  static constexpr float kGainDelay = 0.75f;
  static constexpr float kCountSeconds = 0.75f;
  static constexpr float kPulseScale = 1.25f;
  static constexpr float kPulseSeconds = 0.1f;

  void OnEnable() override;
  void OnDisable() override;

  void OnCoinsAmountChanged(int amount, bool increased, bool animate);
  void UpdateCoinTexts() { PlayCoinsAnimation(); }
  void OnBtnClicked();
  // Restarts the count from `previousCoins` to `coins` (a running one is reset first).
  void PlayCoinsAnimation();
  // Stops the pulse and the count where they are; the label rests at scale 1.
  void ResetAnimations();

 private:
  engine::Routine CountRoutine();
  std::shared_ptr<IntAnimation> count_;
  engine::EventToken changedToken_ = 0;
  engine::EventToken refreshToken_ = 0;
};
