#pragma once
// OpponentSearchAnimation: a strip of square faces, stacked vertically, that rolls upwards inside a
// searching slot. The face leaving the top gets a new random picture and goes to the bottom; the
// roll slows to about a tenth of its speed and then rolls on.
#include <string>
#include <vector>

#include "engine/core/engine.h"

class OpponentSearchAnimation : public engine::Component {
 public:
  std::vector<std::string> randomProfilePictures;  // sprite names
  float rollSpeed = 2000;          // units per second
  float rollSlowDownSpeed = 1500;  // units per second squared

  // The speed falls until it reaches the start speed divided by this.
  static constexpr float kSlowDownRatio = 9.5f;

  void OnEnable() override;

 private:
  engine::Routine Roll();
  void GiveRandomPicture(engine::Transform* child);
};
