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
