#pragma once
// DailyChallengeGameplay: the daily-challenge letter-grid board, one per challenge played. Only
// what the pause screen calls exists so far; the board, its timer and the solver come with the
// daily challenge.
#include "engine/core/engine.h"
#include "race/powerups/power_up_info.h"
#include "shell/core/singleton.h"

class PowerUpsUI;
class ShopBuyOptions;

class DailyChallengeGameplay : public Singleton<DailyChallengeGameplay> {
 public:
  engine::Ref<ShopBuyOptions> buyPowerUps;  // the board's power-up purchase panel
  engine::Ref<PowerUpsUI> powerUps;         // the board's hint bar

  // Leaves the board for the calendar: destroys the board, shows the calendar and the menu music.
  // The flag is only logged.
  void BackButton(bool ShowIS);
  // Placeholder: restarts the board's countdown.
  virtual void UnPauseGame();
  // Placeholder: the board's timer ran out.
  virtual void TimeUp();
  // Placeholder: the hint on the board.
  virtual void HintPowerUp() {}
  // Placeholder: opens the board's buy panel for that power-up.
  virtual void ShowBuyPowerUps(const PowerUpInfo& /*info*/) {}
  // Placeholder: starts the board's countdown (the buy panel closed).
  virtual void startTimer() {}
  // Placeholder: resumes the extension offer's countdown (the shop closed).
  virtual void ContinueTimer() {}
};
