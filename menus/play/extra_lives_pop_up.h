#pragma once
// ExtraLivesPopUp: the extra-life dialog of a race or an endless game, kept inactive on the game
// screen until the last life is lost. While active it counts 10 s down on the game clock, its
// countdown label pulsing, and shows the price of the next life (and, in a race, the race time
// left); when no answer comes in time the offer is declined. The countdown holds while a rewarded
// ad asked for from it has not answered. Its buttons go to the game logic.
#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Text;
}

class ExtraLivesPopUp : public engine::Component {
 public:
  static constexpr float kOfferSeconds = 10;

  engine::Ref<engine::ui::Text> timerText;
  float destroyTimer = -0.5f;  // seconds left; -0.5 while no countdown runs
  engine::Ref<engine::ui::Text> GameTimer;  // the race clock
  engine::Ref<engine::ui::Text> buyBtnText;
  engine::tween::Tween blinkTween;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};
