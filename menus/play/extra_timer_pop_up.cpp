/*
 * Counts the time offer down only while timerRunning is set, and ends the board when it lapses.
 * OnEnable fills the texts and arms destroyTimer but leaves it held, so StartTimer has to follow
 * activation; called earlier, it would be undone.
 */
#include "menus/play/extra_timer_pop_up.h"

#include <cmath>
#include <string>

#include "engine/ui/graphic.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "shell/core/configurations.h"

void ExtraTimerPopUp::OnEnable() {
  const Configurations* c = Configurations::Instance();
  if (engine::ui::Text* message = MessageText.get())
    message->text = "Get extra " + std::to_string(c->DailyChallengeBonusTime) + "s?";
  if (engine::ui::Text* watch = watchAdBtnText.get()) watch->text = "Get";
  if (engine::ui::Text* price = buyBtnText.get()) price->text = std::to_string(c->ExtraTimeCost);
  if (engine::GameObject* coin = CoinItem.get()) coin->SetActive(true);
  destroyTimer = kOfferSeconds;
  timerRunning = false;
  if (engine::ui::Text* label = timerText.get()) {
    label->text = std::to_string(static_cast<int>(kOfferSeconds));
    blinkTween = engine::tween::Scale(label->transform(), 1.6f, 0.5f);
    blinkTween.SetLoops(-1, engine::tween::LoopType::Yoyo);
  }
}

void ExtraTimerPopUp::Update() {
  if (!timerRunning) return;
  // The lapse comes the frame after the countdown reached 0.
  if (destroyTimer == 0) {
    // Leaves 0 first, so later frames neither lapse again nor count; the label then reads 0.
    destroyTimer = -0.5f;
    StopAllRoutines();
    DailyChallengeGameplay* owner = board ? board.get() : DailyChallengeGameplay::Existing();
    if (owner) owner->ShowEndScreen(false);
    return;
  }
  if (destroyTimer > 0) {
    destroyTimer -= engine::Time::deltaTime();
    // An exact 0 lets the test above catch the lapse, after one frame showing 0.
    if (destroyTimer <= 0) destroyTimer = 0;
  }
  if (engine::ui::Text* label = timerText.get())
    label->text = std::to_string(static_cast<int>(std::floor(destroyTimer < 0 ? 0.f : destroyTimer)));
}

void ExtraTimerPopUp::OnDisable() {
  if (engine::GameObject* coin = CoinItem.get()) coin->SetActive(false);
  blinkTween.Kill();
  // The killed pulse can leave the label enlarged.
  if (engine::ui::Text* label = timerText.get()) label->transform()->SetLocalScale({1, 1, 1});
}
