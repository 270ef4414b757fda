#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "race/session/game_play_controller.h"

namespace app {

void RegisterGameTemplates(engine::World& world) {
  // The game-play objects carry only their controller so far; the race world, the letter board
  // and the HUD come with the play session.
  for (const char* name : {"GamePlay", "GamePlay_SinglePlayer"}) {
    world.RegisterTemplate(std::string("Gameplay/") + name, [name](engine::World& w) {
      engine::GameObject* go = builders::FullRect(w, name);
      go->AddComponent<GamePlayController>();
      return go;
    });
  }
  RegisterMenuTemplates(world);
}

}  // namespace app
