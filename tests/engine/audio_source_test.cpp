#include <gtest/gtest.h>

#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public testsupport::WorldTest {
 protected:
  AudioSource* MakeSource(const std::string& clipName, float length) {
    engine::ExtensionOf<AudioClips>(*world).Register({clipName, length});
    auto* s = engine::NewGameObject("audio")->AddComponent<AudioSource>();
    s->clip = engine::ExtensionOf<AudioClips>(*world).Get(clipName);
    return s;
  }
};

TEST_F(AudioSourceTest, OneShotStopsAfterItsLengthOnTheUnscaledClock) {
  auto* s = MakeSource("coin", 1.f);
  engine::Time::SetTimeScale(0);  // a paused game still hears its sounds end
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  RunFor(0.9f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.9f, 0.02f);
  RunFor(0.15f);
  EXPECT_FALSE(s->isPlaying());
  s->UnPause();  // a finished sound stays finished
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  RunFor(0.5f);
  s->Play();  // from the start again
  RunFor(0.9f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->playCount(), 3);
}

TEST_F(AudioSourceTest, LoopingPausingStoppingAndDisabling) {
  auto* s = MakeSource("music", 2.f);
  s->loop = true;
  s->volume = 0.4f;
  s->Play();
  RunFor(5.f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 1.f, 0.02f);
  s->Pause();
  RunFor(3.f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 1.f, 0.02f);
  s->UnPause();
  RunFor(0.5f);
  EXPECT_NEAR(s->time(), 1.5f, 0.02f);
  EXPECT_FLOAT_EQ(s->volume, 0.4f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.f);

  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());

  ConsoleCapture log;
  auto* none = MakeSource("known", 1.f);
  none->clip = engine::ExtensionOf<AudioClips>(*world).Get("unknown");
  none->Play();
  EXPECT_FALSE(none->isPlaying());
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "unknown"));
}

}  // namespace

namespace {

class ParticleSystemTest : public testsupport::WorldTest {};

TEST_F(ParticleSystemTest, PlaysForItsDurationOnTheScaledClockAndOnEachActivation) {
  GameObject* go = engine::NewGameObject("burst");
  auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake
  ps->duration = 0.5f;
  EXPECT_TRUE(ps->isPlaying());
  RunFor(0.4f);
  EXPECT_TRUE(ps->isPlaying());
  engine::Time::SetTimeScale(0);
  RunFor(1);
  EXPECT_TRUE(ps->isPlaying());  // a paused game holds its effects
  engine::Time::SetTimeScale(1);
  RunFor(0.15f);
  EXPECT_FALSE(ps->isPlaying());

  go->SetActive(false);
  ps->playOnAwake = false;
  go->SetActive(true);  // stands ready without playing
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->playCount(), 1);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  go->SetActive(false);  // deactivating stops it
  go->SetActive(true);
  EXPECT_FALSE(ps->isPlaying());

  ps->loop = true;
  ps->Play();
  RunFor(2);
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->playCount(), 3);
}

}  // namespace

namespace {

class ParticlesTest : public testsupport::WorldTest {
 protected:
  // A system that emits straight up at 2 units a second, on an object twice its size.
  ParticleSystem* Emitter() {
    GameObject* go = engine::NewGameObject("sparks");
    go->transform()->SetPosition({1, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->sprite = "spark";
    ps->duration = 1;
    ps->lifetime = 0.5f;
    ps->lifetimeSpread = 0;
    ps->speed = 2;
    ps->speedSpread = 0;
    ps->spreadAngle = 0;
    ps->startSize = 0.1f;
    ps->endSize = 0.3f;
    return ps;
  }
};

TEST_F(ParticlesTest, ABurstAndARateLiveTheirLifetimeWhereTheyWereEmitted) {
  ParticleSystem* ps = Emitter();
  ps->burst = 5;
  ps->rate = 10;
  ps->Play();
  ASSERT_EQ(ps->particles().size(), 5u);
  EXPECT_FLOAT_EQ(ps->SizeOf(ps->particles()[0]), 0.2f);  // in the object's units, at its size
  RunFor(0.25f);
  EXPECT_NEAR(ps->particles()[0].position.y, 1, 0.05f);  // 2 units a second, twice the size
  EXPECT_NEAR(ps->particles().size(), 5u + 2u, 1u);
  // The emitter moves on; what it emitted stays behind: a trail.
  ps->transform()->SetPosition({5, 0, 0});
  RunFor(0.3f);
  EXPECT_EQ(ps->particles().front().position.x, 1);  // a rate particle; the burst's have died
  EXPECT_NEAR(ps->particles().back().position.x, 5, 1e-4);
  EXPECT_NEAR(ps->particles().size(), 5u, 1u);
  // The play ends at its duration; what was emitted lives on, then nothing is left.
  RunFor(0.5f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->particles().empty());
  RunFor(0.55f);
  EXPECT_TRUE(ps->particles().empty());
}

TEST_F(ParticlesTest, SizeColourGravityDelayChildrenAndTheirLimits) {
  ParticleSystem* ps = Emitter();
  ps->burst = 3;
  ps->speed = 0;
  ps->gravity = {0, -10, 0};
  ps->fadeOut = 0.5f;
  ps->colors = {{1, 0, 0, 1}};
  ps->startDelay = 0.2f;
  GameObject* child = engine::NewGameObject("ring", ps->transform());
  auto* ring = child->AddComponent<ParticleSystem>();
  ring->sprite = "ring";
  ring->burst = 1;
  const int ringPlays = ring->playCount();
  ps->Play();
  EXPECT_TRUE(ps->particles().empty());        // its burst waits for the delay
  EXPECT_EQ(ring->playCount(), ringPlays + 1);  // a child plays with it
  EXPECT_EQ(ring->particles().size(), 1u);
  RunFor(0.25f);
  ASSERT_EQ(ps->particles().size(), 3u);
  RunFor(0.25f);
  const ParticleSystem::Particle& p = ps->particles()[0];
  EXPECT_LT(p.position.y, -0.5f);                        // falling, twice as fast at twice the size
  EXPECT_NEAR(ps->SizeOf(p), 0.2f + 0.4f * p.age / p.life, 1e-3);
  EXPECT_NEAR(ps->ColorOf(p).a, std::min(1.f, (1 - p.age / p.life) / 0.5f), 1e-3);  // fading at its end

  // Deactivating clears them; without a sprite, or past the cap, nothing more is emitted.
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->particles().empty());
  ps->startDelay = 0;
  ps->burst = 500;
  ps->maxParticles = 40;
  ps->Play();
  EXPECT_EQ(ps->particles().size(), 40u);
  ps->sprite.clear();
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  ps->Play();
  EXPECT_TRUE(ps->particles().empty());
}

}  // namespace
