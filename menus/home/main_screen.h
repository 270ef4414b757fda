#pragma once
// MainScreen: the home screen, a tweenable screen. Only what the shell calls exists so far.
#include "engine/core/engine.h"
#include "shell/ui/tweenable_screen.h"

class MainScreen : public TweenableScreen {
 public:
  // Placeholder: orders, labels and shows the home mode buttons from the configuration.
  virtual void UpdateButtonsConfig();
  // Placeholder: the race button (tutorial race, no-network toast, matchmaking or the wait for
  // the tournament list).
  virtual void OnDuelBtnClicked();
};
