/*
 * Fills the price sentence around an inline coin sprite tag, skipping a missing label; both
 * buttons end in one HideContent call.
 */
#include "menus/matchmaking/not_enough_coins.h"

#include <string>

#include "engine/ui/graphic.h"

void NotEnoughCoins::SetDuelCoins(int coins) {
  if (engine::ui::Text* label = descText.get())
    label->text = "You need " + std::to_string(coins) + "<sprite=\"coin\" name=\"coin\">  to Play Duels";
}

void NotEnoughCoins::OpenShop() { HideContent(false, true); }

void NotEnoughCoins::OnCloseBtnClicked() { HideContent(false, true); }
