/*
 * Fills a World with the app's scenes and templates by calling each registration function once.
 */
#include "app/app.h"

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
