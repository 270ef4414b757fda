#include "menus/home/main_screen.h"

// Placeholders until their own subsystem fills them.
void MainScreen::UpdateButtonsConfig() {}
void MainScreen::OnDuelBtnClicked() {}
