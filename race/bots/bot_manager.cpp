#include "race/bots/bot_manager.h"

// Placeholders until their own subsystem fills them.
void BotManager::LoadBotData() {}
