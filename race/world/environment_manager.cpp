#include "race/world/environment_manager.h"

#include "shell/manager/game_manager.h"

void EnvironmentManager::InitializeEnvironment() {
  currentEnvironmentType = GameManager::Instance()->envType;
  IsInitialized = true;
}
