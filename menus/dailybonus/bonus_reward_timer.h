#pragma once
// BonusRewardTimer: the countdown to the next daily bonus. It counts down by the frame time while
// its component is active and writes the time left on the panel and on the home screen; it ends on
// the first frame that begins with one second or less left.
#include <chrono>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/wall_clock.h"

namespace engine::ui {
class Text;
}

class BonusRewardTimer : public engine::Component {
 public:
  using DateTime = engine::WallClock::TimePoint;
  using TimeSpan = std::chrono::duration<double>;

  DateTime startTime;
  DateTime finishTime;
  engine::Event<> timerFinishedEvent;
  engine::Ref<engine::ui::Text> countdownTimer;            // on the panel
  engine::Ref<engine::ui::Text> mainScreenCountdownTimer;  // on the home screen

  bool isRunning() const { return isRunning_; }
  TimeSpan timeToFinish() const { return timeToFinish_; }
  double secondsLeft() const { return secondsLeft_; }

  void Initialize(DateTime start, TimeSpan time);
  void StartTimer();
  void Update() override;

  // The time left as "1d 2h 3m 4s", "2h 3m 4s", "3m 4s" or "4s" (the largest unit that is not 0
  // first; the seconds alone drop their fraction).
  std::string DisplayTime() const { return FormatCountdown(secondsLeft_); }
  static std::string FormatCountdown(double seconds);

 private:
  bool isRunning_ = false;
  TimeSpan timeToFinish_{};
  double secondsLeft_ = 0;
};
