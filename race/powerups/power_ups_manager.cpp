#include "race/powerups/power_ups_manager.h"

// Placeholders until their own subsystem fills them.
void PowerUpsManager::Awake() {}
void PowerUpsManager::UpdateValues() {}
