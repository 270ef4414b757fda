#include "menus/dailybonus/bonus_reward_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/graphic.h"

void BonusRewardTimer::Initialize(DateTime start, TimeSpan time) {
  startTime = start;
  timeToFinish_ = time;
  // Held to a span the clock's ticks can carry: a claim time stored far ahead waits for centuries.
  constexpr double kLongest = 1e9;  // seconds, about 31 years
  const double held = std::isnan(time.count()) ? 0 : std::clamp(time.count(), -kLongest, kLongest);
  finishTime = start + std::chrono::duration_cast<DateTime::duration>(TimeSpan(held));
}

void BonusRewardTimer::StartTimer() {
  secondsLeft_ = timeToFinish_.count();
  isRunning_ = true;
}

void BonusRewardTimer::Update() {
  if (!isRunning_) return;
  if (secondsLeft_ > 1) {
    secondsLeft_ -= engine::Time::deltaTime();
    const std::string text = DisplayTime();
    if (engine::ui::Text* t = countdownTimer.get()) t->text = text;
    if (engine::ui::Text* t = mainScreenCountdownTimer.get()) t->text = text;
  } else {
    timerFinishedEvent.Invoke();
    secondsLeft_ = 0;
    isRunning_ = false;
  }
}

std::string BonusRewardTimer::FormatCountdown(double seconds) {
  // Held to a span that fits the arithmetic (a delay is a 32-bit number of seconds).
  constexpr double kLongest = 1e12;
  const double held = std::isnan(seconds) || seconds < 0 ? 0 : std::min(seconds, kLongest);
  const auto whole = static_cast<std::int64_t>(held);
  const std::int64_t d = whole / 86400, h = whole / 3600 % 24, m = whole / 60 % 60, s = whole % 60;
  const std::string S = std::to_string(s) + "s";
  if (d > 0) return std::to_string(d) + "d " + std::to_string(h) + "h " + std::to_string(m) + "m " + S;
  if (h > 0) return std::to_string(h) + "h " + std::to_string(m) + "m " + S;
  if (m > 0) return std::to_string(m) + "m " + S;
  return S;
}
