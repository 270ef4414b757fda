#include "app/app.h"
#include "engine/core/world.h"

namespace app {

void RegisterContent(engine::World& world) {
  RegisterSplashScene(world);
  RegisterMainScene(world);
  RegisterGameTemplates(world);
  RegisterShopTemplates(world);
  RegisterRaceWorldTemplates(world);
  RegisterEnvironmentScenes(world);
}

}  // namespace app
