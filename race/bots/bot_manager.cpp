#include "race/bots/bot_manager.h"

// Placeholders until their own subsystem fills them.
void BotManager::LoadBotData() {}

void BotManager::Initialize(int, int) {
  botsRunning = true;
  lastPlayerWordTime = 0;
}
