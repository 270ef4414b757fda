#pragma once
// PlayerResultScreen: the race result screen. Only what the ads front calls exists so far; the
// screen itself (its rows, claims and closing) comes with the menus.
#include "engine/core/engine.h"

class PlayerResultScreen : public engine::Component {
 public:
  // Placeholder: marks that an interstitial was shown while the screen is up. Closing the screen
  // with the mark set is to reset the ads front's level delay and clear the mark.
  virtual void InterstitialShown();
  bool interstitialShownWhileOpen() const { return interstitialShownWhileOpen_; }

 private:
  bool interstitialShownWhileOpen_ = false;
};
