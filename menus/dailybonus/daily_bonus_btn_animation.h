#pragma once
// DailyBonusBtnAnimation: the jumping bonus button. While shown it crouches with a wobble, pops
// open (closed picture to opened) with a jump, then jumps again every 1.5 s without end.
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class DailyBonusBtnAnimation : public engine::Component {
 public:
  std::string closedSprite;
  std::string openedSprite;
  engine::Ref<engine::ui::Image> buttonImage;
  engine::Ref<engine::ui::RectTransform> buttonRect;
  engine::Vector2 orgPosition;      // the button's resting anchored position, taken when created
  engine::tween::Tween rotateTween;  // the running wobble

  static constexpr float kWobbleAngle = 15;     // degrees either way
  static constexpr float kSwingSeconds = 0.15f;  // one swing of the wobble
  static constexpr float kJump = 25;             // anchored units up
  static constexpr float kRepeatSeconds = 1.5f;

  void Awake() override;
  // Back to rest, then the timeline from its start.
  void OnEnable() override;

 private:
  engine::Routine Play();
  // To +15 degrees, then between +15 and -15 without end.
  void StartWobble();
  void StopWobble();
  // After a jump: scale 1 and down to rest, then upright (stopping the wobble first when asked).
  void Land(bool stopWobble);
  void Show(const std::string& sprite);
};
