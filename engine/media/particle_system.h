#pragma once
// Particle-system stand-in: behaves in time, draws nothing. A play lasts `duration` seconds on the
// scaled clock (or until stopped, when it loops); with playOnAwake it plays each time its object
// becomes active. Deactivating it stops it.
#include "engine/core/component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  float duration = 1;  // seconds
  bool loop = false;
  bool playOnAwake = true;

  // Plays from the start (a play still running starts over).
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const;
  // Plays since it was made (tests tell a second play from a first).
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override { playing_ = false; }

 private:
  bool playing_ = false;
  double startedAt_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
