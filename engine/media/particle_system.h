#pragma once
// Particle system: a play lasts `duration` seconds on the scaled clock (or until stopped, when it
// loops); with playOnAwake it plays each time its object becomes active. Deactivating it stops it
// and clears its particles.
//
// While it plays it emits small pictures: `burst` at the start of each play (`startDelay` in) and
// `rate` a second after; each lives its own lifetime, moving from where it was emitted in world space (so a moving
// emitter leaves a trail), pulled by gravity and slowed by drag, growing or shrinking and fading
// at its end. Speeds, sizes and gravity are in the object's own units, scaled by its size in the
// world when emitted (a UI effect's units are UI units). Stopping ends the emission; what was
// emitted lives on. Its own random source makes the same particles each run. What draws them is
// the presenter's (engine/render/particles.h); headless they move all the same.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  float duration = 1;  // seconds
  bool loop = false;
  bool playOnAwake = true;

  std::string sprite;  // each particle's picture (white, tinted by its colour); empty: none are emitted
  float startDelay = 0;  // seconds from a play's start to its burst and emission
  int burst = 0;
  float rate = 0;  // a second
  float lifetime = 1;
  float lifetimeSpread = 0.2f;  // share of the lifetime a particle's own differs by, at most
  float speed = 0;
  float speedSpread = 0.3f;
  Vector3 direction = Vector3::up();  // the middle of the emitted directions, in the object's space
  float spreadAngle = 180;            // degrees off `direction`; 180: every way
  bool flat = false;                  // directions in the object's xy plane only (effects on a screen)
  float emitRadius = 0;               // particles start this far from the object at most
  Vector3 gravity;                    // world directions
  float drag = 0;                     // share of its speed a particle loses in a second
  float startSize = 0.2f;
  float endSize = 0.2f;
  float spin = 0;  // degrees a second at most, either way; a system that spins starts each particle turned at random
  std::vector<Color> colors = std::vector<Color>(1, Color::white());  // each particle takes one
  float fadeOut = 0.3f;  // share of its life at the end over which a particle fades out
  int maxParticles = 256;

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float life = 1;
    float size = 1;  // world units at the start of its life; it ends at endSize's share of it
    float rotation = 0;  // degrees
    float spin = 0;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  // A particle's size (world units) and colour now.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  // Plays from the start (a play still running starts over), and the systems of its children with it.
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const;
  // Plays since it was made (tests tell a second play from a first).
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Emit(int count);
  void EmitBurst();

  bool playing_ = false;
  double startedAt_ = 0;
  int playCount_ = 0;
  float owed_ = 0;  // particles due from the rate, not yet emitted
  bool burstDue_ = false;
  std::vector<Particle> particles_;
  Random random_;
};

}  // namespace engine
