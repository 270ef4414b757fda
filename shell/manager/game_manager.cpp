#include "shell/manager/game_manager.h"

// Placeholders until their own subsystem fills them.
void GameManager::LoadShopData() {}
void GameManager::LoadDCRewards() {}
