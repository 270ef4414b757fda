/*
 * Puts a random spectator under this object and draws an animation number, which is 0 when the
 * count is below two.
 */
#include "race/world/npc_controller.h"

void NPCController::RandomNPC() {
  engine::Random& random = engine::RandomOf(world());
  if (!charactersList.empty()) {
    const int pick = random.Range(0, static_cast<int>(charactersList.size()));
    engine::Instantiate(charactersList[static_cast<std::size_t>(pick)], transform());
  }
  animationName = "anim_" + std::to_string(random.Range(0, std::max(1, animationsCount)));
}
