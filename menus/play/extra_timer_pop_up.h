#pragma once
// ExtraTimerPopUp: the daily-challenge board's offer of more time when its countdown ran out, kept
// inactive on the board until then. It shows the extra seconds and the price, and counts 10 s down
// on the game clock, its countdown label pulsing, but only between StartTimer and StopTimer (the
// board holds it while the player is in the shop or watching the ad). When no answer comes in time
// the board ends as failed. Its buttons go to the board.
#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Text;
}
class DailyChallengeGameplay;

class ExtraTimerPopUp : public engine::Component {
 public:
  static constexpr float kOfferSeconds = 10;

  engine::Ref<engine::ui::Text> timerText;
  float destroyTimer = -0.5f;  // seconds left; -0.5 while no countdown runs
  engine::Ref<engine::ui::Text> MessageText;
  engine::Ref<engine::ui::Text> watchAdBtnText;
  engine::Ref<engine::ui::Text> buyBtnText;
  engine::Ref<engine::GameObject> CoinItem;
  engine::tween::Tween blinkTween;
  bool timerRunning = false;
  engine::Ref<DailyChallengeGameplay> board;  // none: the live board

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  void StartTimer() { timerRunning = true; }
  void StopTimer() { timerRunning = false; }
};
