#pragma once
// Bot: one race bot driving a track. Placeholder until the bots are built: a race clock on the
// scaled time that PlayerCompleted stops and reads.
#include "engine/core/engine.h"

class Bot : public engine::Component {
 public:
  float raceTime = 0;
  bool running = true;

  void Update() override {
    if (running) raceTime += engine::Time::deltaTime();
  }
  // Stops the clock; the bot's race time in seconds.
  float PlayerCompleted() {
    running = false;
    return raceTime;
  }
};
