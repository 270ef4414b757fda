#pragma once
// SkipCoolDownPopUp: offers to end a power-up's cooldown for coins. Placeholder until the shop's
// pop-ups are built: it keeps the button it was opened for and closes by its close button (also
// Escape).
#include "engine/core/engine.h"

class PowerUpButton;

class SkipCoolDownPopUp : public engine::Component {
 public:
  engine::Ref<PowerUpButton> powerUp;

  void SetUI(PowerUpButton* button) { powerUp = button; }
  void OnCloseBtnClicked() { gameObject()->SetActive(false); }
};
