#include "app/app.h"
#include "engine/core/engine.h"
#include "race/powerups/power_ups_manager.h"

namespace app {

PowerUpsManager* BuildPowerUpsManager(engine::World& w) {
  auto* manager = w.CreateObject("PowerUpsManager")->AddComponent<PowerUpsManager>();
  manager->powerUps = {
      {"hintPower", "Hint", PowerUpType::hintPower, kHintIcon, 0, true, true},
      {"bullPower", "Bulls Eye", PowerUpType::bullPower, kBullsEyeIcon, 0, true, true},
  };
  return manager;
}

}  // namespace app
