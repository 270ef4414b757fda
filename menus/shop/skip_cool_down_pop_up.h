#pragma once
// SkipCoolDownPopUp: offers to end a power-up's cooldown at once for its shop price in coins. It
// counts the cooldown's remaining seconds down ("4s") and, in a race, shows the race clock; when
// the cooldown runs out it closes by itself. Too few coins open the shop over it (its countdown
// goes on). Closing also closes a shop opened from it. A power-up the catalogue does not price
// cannot be skipped.
//
// Outside the tutorial it gives up its own canvas and ray-caster and belongs to the game screen;
// in the tutorial it keeps them and stays above the tutorial's overlay.
#include <cstdint>

#include "engine/core/engine.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PowerUpButton;

class SkipCoolDownPopUp : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> timerText;
  float destroyTimer = -0.5f;  // seconds left; -0.5 while no countdown runs
  engine::Ref<engine::ui::Text> GameTimer;  // the race clock
  engine::Ref<engine::ui::Image> mainIcon;
  std::int32_t cost = 0;
  engine::Ref<engine::ui::Text> costText;
  engine::Ref<engine::ui::Button> skipButton;
  engine::Ref<PowerUpButton> powerUp;

  void Update() override;
  void SetUI(PowerUpButton* button);
  void OnSkipBtnClicked();
  void OnCloseBtnClicked();

 private:
  void Lapse();
};
