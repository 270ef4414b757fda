#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "menus/matchmaking/match_making_screen.h"
#include "menus/profile/update_profile.h"
#include "race/session/game_play_controller.h"

namespace app {

namespace {
// A screen at the scene's root draws on a canvas of its own, above the main one.
engine::GameObject* RootScreen(engine::World& w, const std::string& name, int sortingOrder) {
  engine::GameObject* go = w.CreateObject<engine::ui::RectTransform>(name);
  go->AddComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
  return go;
}
}  // namespace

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
  world.RegisterTemplate("MatchMakingScreen", [](engine::World& w) {
    engine::GameObject* go = RootScreen(w, "MatchMakingScreen", 5);
    go->AddComponent<MatchMakingScreen>();
    return go;
  });
  world.RegisterTemplate("Profile/UpdateProfile", [](engine::World& w) {
    engine::GameObject* go = RootScreen(w, "UpdateProfile", 10);
    go->AddComponent<UpdateProfile>();
    return go;
  });
}

}  // namespace app
