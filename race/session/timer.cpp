/*
 * Counts the remaining seconds down in Update and hands the end of the time to whichever game it
 * was set for. SetTime must come first, because it loads the time and the kind of game; StartTimer
 * and StopTimer then merely switch the counting and the warning sound, so a stopped clock can go
 * on with its time intact.
 */
#include "race/session/timer.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/graphic.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "race/session/game_play_controller.h"
#include "shell/services/sound_manager.h"

namespace {
SoundManager* Sound() { return SoundManager::instance.get(); }
}  // namespace

void Timer::OnEnable() {
  if (engine::ui::Text* label = timerText.get()) orgColor = label->color;
}

void Timer::OnDisable() {
  // No warning sound outlives the screen.
  if (soundEnabled)
    if (SoundManager* sound = Sound()) sound->StopSoundLoop(false);
}

void Timer::SetTime(float seconds, bool isDailyChallenge) {
  IsDailyChallenge = isDailyChallenge;
  // Must come before the assignments below, as it sets the time left to zero.
  ResetTimer();
  _totalTime = _timer = seconds;
  Show(seconds);
}

void Timer::StartTimer() {
  timerRunning = true;
  // A clock stopped during the warning gets its sound back here, since Update starts the loop just
  // once, on crossing the limit.
  if (soundEnabled && IsLowTime)
    if (SoundManager* sound = Sound()) sound->PlaySoundLoop("lowtime");
}

void Timer::StopTimer() {
  timerRunning = false;
  if (soundEnabled)
    if (SoundManager* sound = Sound()) sound->StopSoundLoop(true);
}

void Timer::ResetTimer() {
  _timer = 0;
  SetTimerColor(orgColor);
}

void Timer::SetTimerColor(engine::Color color) {
  if (engine::ui::Text* label = timerText.get()) label->color = color;
}

void Timer::Update() {
  if (!timerRunning) return;
  _timer -= engine::Time::deltaTime();
  Show(_timer);
  // The flag keeps the colour and sound from being set again in later frames. With the default
  // limit of 11, the warning starts as the label changes from "11s" to "10s".
  if (_timer < lowTime && !IsLowTime) {
    IsLowTime = true;
    SetTimerColor(lowTimeColor);
    if (soundEnabled)
      if (SoundManager* sound = Sound()) {
        sound->StopSoundLoop(false);
        sound->PlaySoundLoop("lowtime");
      }
  }
  if (_timer < 0) TimeUp();
}

// Overwrites the label because Update has just shown the negative rest: -0.02 is floored to "-1s".
void Timer::TimeUp() {
  if (engine::ui::Text* label = timerText.get()) {
    label->text = "0s";
    label->transform()->SetLocalScale({1, 1, 1});
  }
  // Both flags are cleared before the time-up is reported, so a handler that starts the clock
  // again isn't undone on return.
  timerRunning = false;
  IsLowTime = false;
  if (soundEnabled)
    if (SoundManager* sound = Sound()) sound->StopSoundLoop(false);
  if (IsDailyChallenge) {
    if (DailyChallengeGameplay* board = DailyChallengeGameplay::Existing()) board->TimeUp();
  } else if (GamePlayController* controller = GamePlayController::Existing()) {
    controller->GameFailed(GameFailedReason::TimeUp);
  }
}

void Timer::Show(float seconds) {
  engine::ui::Text* label = timerText.get();
  if (!label) return;
  char text[48];
  // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as "-0s".
  std::snprintf(text, sizeof text, "%.0fs", static_cast<double>(std::floor(seconds)) + 0.0);
  label->text = text;
}
