#pragma once
// ClickingHand: the tutorial's pointing hand taps while it is shown: a press (scale to 0.8 and back
// in 0.2 s each way) 0.5 s after it appears, then every 1.25 s. Hidden, it stops; a press cut off
// midway is undone, so the hand comes back at its own size.
#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class RectTransform;
}

class ClickingHand : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> handRect;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Tap();
  engine::tween::Tween tap_;
  engine::Vector3 restScale_ = engine::Vector3::one();
  bool tapping_ = false;
};
