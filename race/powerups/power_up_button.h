#pragma once
// PowerUpButton: one button of the power-up bar (the shop's in-game panel knows it as the power-up
// prefab). It shows the count owned, the price when none is left, or the cooldown after a use,
// depending on the remote "cooldown_enabled" regime. The bar decides what a tap does.
#include "engine/core/engine.h"
#include "race/powerups/power_up_info.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class PowerUpButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> countContainer;
  engine::Ref<engine::ui::Text> countText;
  engine::Ref<engine::GameObject> priceObj;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::GameObject> cooldownContainer;
  engine::Ref<engine::ui::Text> cooldownText;
  engine::Ref<engine::GameObject> cooldownOverlay;
  engine::Ref<engine::ui::Image> cooldownFill;
  // On the template only its kind is set; once active, the manager's shared entry of that kind.
  PowerUpType powerUpType = PowerUpType::none;
  PowerUpInfo* powerInfo = nullptr;
  engine::Ref<engine::GameObject> waveEffect;
  engine::Ref<engine::GameObject> ps;
  engine::Ref<engine::ui::Button> button;
  bool IsCoolingDown = false;
  float cooldownTimer = 0;
  float totalCooldownTime = 0;

  void OnEnable() override;
  void Update() override;

  // Takes the manager's entry of that key (logged and kept as it was when there is none).
  void SetUI(const PowerUpInfo& _powerInfo);
  void Normalize(bool powerUsed = false);
  void ToggleCooldown(bool value);
  // True: alpha 1 and tappable; false: alpha 0.5 and not tappable.
  void ToggleDisabled(bool value);
  void SetCooldownTimer();
  // Ends the cooldown at once, with its end effect (after the player paid for it).
  void SkipCooldown();
  const char* key() const { return PowerUpKey(powerUpType); }
};
