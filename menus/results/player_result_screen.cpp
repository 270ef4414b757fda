#include "menus/results/player_result_screen.h"

void PlayerResultScreen::InterstitialShown() { interstitialShownWhileOpen_ = true; }
