#include "menus/shop/shop.h"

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

void Shop::OnCloseBtnClicked() { HideContent(true, false); }
