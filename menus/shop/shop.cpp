#include "menus/shop/shop.h"

#include "menus/dailychallenge/daily_challenge_gameplay.h"

void Shop::OnEnable() { ToggleWallet(true); }

void Shop::OnDisable() {
  fromGameplay = false;
  fromDailyChallenge = false;
}

void Shop::SetFromGamePlay() {
  fromGameplay = true;
  fromDailyChallenge = false;
}

void Shop::SetFromDailyChallenge() {
  fromGameplay = false;
  fromDailyChallenge = true;
}

void Shop::ToggleWallet(bool on) {
  if (auto* w = wallet.get()) w->SetActive(on);
}

void Shop::OnCloseBtnClicked() {
  // Back on the board the extension offer's countdown goes on.
  if (fromDailyChallenge)
    if (DailyChallengeGameplay* board = DailyChallengeGameplay::Existing()) board->ContinueTimer();
  HideContent(true, false);
}
