#pragma once
// PlayerController: a racer's runner. Placeholder until the runner is built: it keeps the last
// animation it was asked to play.
#include <string>

#include "engine/core/engine.h"

class PlayerController : public engine::Component {
 public:
  std::string lastAnimation;

  void PlayRandomVictory(bool fromResult) { lastAnimation = fromResult ? "victory dance" : "victory"; }
  void PlayAnimation(const std::string& trigger) { lastAnimation = trigger; }
};
