#pragma once
// Timer: the countdown label of a race (and of a daily-challenge board). It counts down once per
// frame on the scaled clock, shows whole seconds followed by "s", turns to the warning colour (and
// loops the "lowtime" sound) below `lowTime`, and reports the time-up: to the daily-challenge board
// when set for one, else to the live race controller as a failure by time.
#include "engine/core/engine.h"

namespace engine::ui {
class Text;
}

class Timer : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> timerText;
  float lowTime = 11;
  engine::Color lowTimeColor = {1, 0, 0, 1};
  engine::Color orgColor;
  bool timerRunning = false;
  float _totalTime = 0;
  float _timer = 0;  // seconds left
  bool IsDailyChallenge = false;
  bool soundEnabled = false;
  bool IsLowTime = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Sets the time without starting the countdown.
  void SetTime(float seconds, bool isDailyChallenge = false);
  void StartTimer();
  void StopTimer();
  void ResetTimer();
  float getTime() const { return _timer; }
  float ElapsedTime() const { return _totalTime - _timer; }
  void SetTimerColor(engine::Color color);

 private:
  void Show(float seconds);
  void TimeUp();
};
