#include "app/app.h"
#include "engine/core/engine.h"

namespace app {

void RegisterMainScene(engine::World& world) {
  world.RegisterScene("MainScene", kMainSceneIndex, [](engine::World& w, engine::Scene&) {
    w.CreateObject("Main");
  });
}

}  // namespace app
