#pragma once
// NPCController: a spectator place of the scenery. When created it puts one spectator model,
// drawn at random, there.
#include <string>
#include <vector>

#include "engine/core/engine.h"

class NPCController : public engine::Component {
 public:
  // Template names of the spectator models.
  std::vector<std::string> charactersList;
  int animationsCount = 1;
  // The name of the animation variant drawn ("anim_" and a number); nothing plays it.
  std::string animationName;

  void Awake() override { RandomNPC(); }
  void RandomNPC();
};
