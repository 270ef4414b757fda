#pragma once
// Shop: the shop screen. So far only where it was opened from and its coin wallet; the catalogue
// items, purchases and closing come with the shop.
#include "engine/core/engine.h"
#include "shell/ui/tweenable_screen.h"

class Shop : public TweenableScreen {
 public:
  engine::Ref<engine::GameObject> wallet;  // the coin display block
  bool fromGameplay = false;
  bool fromDailyChallenge = false;

  // Shows the wallet; each opening starts with it.
  void OnEnable() override;
  // A closed shop forgets where it was opened from.
  void OnDisable() override;

  // Each marks one origin and clears the other.
  void SetFromGamePlay();
  void SetFromDailyChallenge();
  void ToggleWallet(bool on);
  // Placeholder: hides the shop, and lets the daily-challenge board's extension offer count on
  // when opened from there. Refreshing what it was opened from comes with the shop.
  void OnCloseBtnClicked();
};
