#pragma once
// Life: one icon of the lives row, with a normal and a lost look and its own drawing layer, so the
// row can be drawn above the game screen while a loss is shown.
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Canvas;
class Image;
}  // namespace engine::ui

class Life : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> lifeImage;
  std::string normalSprite;
  std::string lostSprite;
  engine::Ref<engine::ui::Canvas> canvas;

  void LifeActive();
  void UpdateLifeLostOnStart();
  // Pulses to twice its size and back over 1 s (with a short vibration), then takes the lost look.
  void LifeLost();

 private:
  void SetLook(const std::string& sprite);
  void SetLocalZ(float z);
  void SetOverrideSorting(bool on);

  engine::tween::Tween lossTween_;
  engine::Vector3 scaleBeforeLoss_;
};
