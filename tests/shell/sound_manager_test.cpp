/*
 * Drives the sound manager frame by frame and checks what its music, effect and looping sources
 * end up doing. A change of track fades out, pauses and fades in, and the music and sound switches
 * persist in stored settings. The fixture builds the manager through the app's own builder and
 * takes only the first frame, so a test that needs steady music must call Settle() first. The
 * parameterised suites replay sequences of calls or interrupt a transition at chosen moments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/platform/stored_settings.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/services/sound_manager.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

// Allowed error for a volume once its fade has ended, on a scale of 0 to 1.
constexpr float kTol = 0.02f;

class SoundTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    // The base creates the world that Boot() builds the manager in, so it has to run first.
    WorldTest::SetUp();
    Boot();
  }
  // The sound manager as the main scene makes it; it starts on the first frame.
  void Boot() {
    sm = app::BuildSoundManager(*world);
    // These raw pointers belong to the current world. After RestartWorld() they are stale until
    // Boot() has run again.
    music = sm->musicSource.get();
    effect = sm->effectSource.get();
    looping = sm->effectLoopingSource.get();
    Step();
  }
  // Full length of one track change: fade-out, silent interval, fade-in.
  float Transition() const { return sm->fadeOutDuration + sm->fadeInterval + sm->fadeInDuration; }
  // The extra tenth of a second lets the last frame of the fade finish, so that the tween list and
  // the routine are cleared as well.
  void Settle() { RunFor(Transition() + 0.1f); }
  // Looks up the volume set for a named clip. An unknown name fails the test and gives -1, which
  // lies outside the 0 to 1 range, so the comparison that uses it fails too.
  float VolumeOf(const std::string& name) const {
    for (auto& s : sm->soundClips)
      if (s.name == name) return s.volume;
    ADD_FAILURE() << name;
    return -1;
  }
  // Reads the world's clip registry rather than the manager's list, which lets the builder test
  // compare the two.
  AudioClip ClipOf(const std::string& name) const { return world->Extension<AudioClips>().Get(name); }

  SoundManager* sm = nullptr;
  AudioSource* music = nullptr;
  AudioSource* effect = nullptr;
  AudioSource* looping = nullptr;
};

TEST_F(SoundTest, BuilderProvidesEveryNamedSoundWithARegisteredClip) {
  for (const char* name : {"mainmenu", "matchmaking", "gameplay", "torvelin", "dailychallenge", "error", "lowtime",
                           app::kCoinClip}) {
    SCOPED_TRACE(name);
    AudioClip clip = ClipOf(name);
    EXPECT_GT(clip.length, 0.f);
    auto it = std::find_if(sm->soundClips.begin(), sm->soundClips.end(), [&](auto& s) { return s.name == name; });
    ASSERT_NE(it, sm->soundClips.end());
    EXPECT_EQ(it->clip, clip);
    EXPECT_GT(it->volume, 0.f);
    EXPECT_LE(it->volume, 1.f);
  }
  // With fewer than two link sounds the random draw would have nothing to choose between.
  ASSERT_GE(sm->linkingSounds.size(), 2u);
  for (auto& c : sm->linkingSounds) EXPECT_EQ(ClipOf(c.name), c);
  EXPECT_TRUE(looping->loop);
}

TEST_F(SoundTest, StartsTheMainMenuMusicLoopingAndOutlivesSceneLoads) {
  EXPECT_EQ(SoundManager::instance.get(), sm);
  EXPECT_TRUE(sm->IsMusicOn);
  EXPECT_TRUE(sm->IsSoundOn);
  EXPECT_TRUE(music->loop);
  Settle();
  EXPECT_EQ(music->clip.name, "mainmenu");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->volume, VolumeOf("mainmenu"), kTol);
  EXPECT_TRUE(sm->tweens.empty());
  EXPECT_FALSE(sm->transitionRoutine);

  // The main scene loaded again brings a second sound manager; it removes itself.
  world->RegisterScene("Other", 7, [](World& w, Scene&) { app::BuildSoundManager(w); });
  world->LoadScene("Other");
  Step(2);
  Ref<SoundManager> kept = sm;
  ASSERT_TRUE(kept);
  EXPECT_EQ(SoundManager::instance.get(), sm);
  EXPECT_EQ(world->FindObjectsOfType<SoundManager>().size(), 1u);
  // Still the first play: neither the scene load nor the second manager restarted the track.
  EXPECT_EQ(music->playCount(), 1);
}

TEST_F(SoundTest, ChangeOfTrackFadesOutWaitsAndFadesIn) {
  Settle();
  const float from = music->volume;
  sm->PlayMusic("gameplay");
  EXPECT_EQ(sm->currentMusic, "gameplay");
  // The loop ends two frames before the switch, so rounding in the summed frame times cannot carry
  // it past the moment the clip changes.
  float t = 0;
  float last = from;
  // Fade-out and silence: the old track goes quiet, the new one has not started.
  while (t < sm->fadeOutDuration + sm->fadeInterval - 2 * testsupport::kStep) {
    Step();
    t += testsupport::kStep;
    // The volume may only fall here; the small slack absorbs float rounding.
    EXPECT_LE(music->volume, last + 1e-5f);
    last = music->volume;
    EXPECT_EQ(music->clip.name, "mainmenu");
  }
  EXPECT_NEAR(music->volume, 0.f, 1e-4f);
  // Two frames make up for the margin left by the loop, and the third gets past the switch.
  RunFor(3 * testsupport::kStep);
  // The new track plays from its start and rises to its own volume.
  EXPECT_EQ(music->clip.name, "gameplay");
  // Playing, but below half its volume so soon after the switch: the track fades in instead of
  // starting at full level.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_LT(music->time(), 0.1f);
  EXPECT_LT(music->volume, VolumeOf("gameplay") * 0.5f);
  RunFor(sm->fadeInDuration);
  EXPECT_NEAR(music->volume, VolumeOf("gameplay"), kTol);
  EXPECT_TRUE(sm->tweens.empty());
  EXPECT_FALSE(sm->transitionRoutine);
}

// One sequence of manager calls and the state expected after it has settled.
struct MusicCase {
  const char* what;
  // Each step is followed by a full transition's time.
  std::vector<std::function<void(SoundManager&)>> steps;
  const char* clip;
  int plays;  // plays of the music source after the first track
};

class MusicSwitchTest : public SoundTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicSwitchTest, EndsOnTheExpectedTrack) {
  Settle();
  const int plays = music->playCount();
  for (auto& step : GetParam().steps) {
    step(*sm);
    Settle();
  }
  EXPECT_EQ(music->clip.name, GetParam().clip);
  EXPECT_TRUE(music->isPlaying());
  // The difference separates a track left running (0) from one started again (1), which the clip
  // name alone cannot show.
  EXPECT_EQ(music->playCount() - plays, GetParam().plays);
  EXPECT_NEAR(music->volume, VolumeOf(GetParam().clip), kTol);
  // Only a restarted track is near its beginning; one left alone has been playing since before the
  // first step.
  if (GetParam().plays > 0) {
    EXPECT_LT(music->time(), sm->fadeInDuration + 0.2f);  // from its start
  }
}

// Shared first step of the cases below. The source must be silent as soon as the call returns, so
// switching off does not fade.
const auto kSilentWhileOff = [](SoundManager& s) {
  s.ToggleMusic(false);
  EXPECT_FALSE(s.musicSource->isPlaying());
};

INSTANTIATE_TEST_SUITE_P(
    Music, MusicSwitchTest,
    ::testing::Values(MusicCase{"same track", {[](SoundManager& s) { s.PlayMusic("mainmenu"); }}, "mainmenu", 0},
                      MusicCase{"on while on", {[](SoundManager& s) { s.ToggleMusic(true); }}, "mainmenu", 0},
                      MusicCase{"off and on", {kSilentWhileOff, [](SoundManager& s) { s.ToggleMusic(true); }},
                                "mainmenu", 1},
                      MusicCase{"asked for while off",
                                {kSilentWhileOff,
                                 [](SoundManager& s) {
                                   // With music off the name is only recorded. The next step, a
                                   // full transition later, still finds the old clip, and
                                   // switching on then starts the recorded track.
                                   s.PlayMusic("gameplay");
                                   EXPECT_EQ(s.currentMusic, "gameplay");
                                 },
                                 [](SoundManager& s) {
                                   EXPECT_FALSE(s.musicSource->isPlaying());
                                   EXPECT_EQ(s.musicSource->clip.name, "mainmenu");
                                   s.ToggleMusic(true);
                                 }},
                                "gameplay", 1}),
    [](const auto& p) {
      // googletest accepts only letters, digits and underscores in these names, so "off and on"
      // becomes "off_and_on".
      std::string n = p.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

// Moments within a transition to "gameplay": during the fade-out and during the fade-in.
class MidTransitionTest : public SoundTest, public ::testing::WithParamInterface<float> {
 protected:
  // Begins a change to "gameplay", runs it for the given time and returns a copy of the tween
  // list. The copy outlives the clearing of the manager's own list, so a test can still ask
  // whether those tweens stopped.
  std::vector<tween::Tween> StartAndStop(float at) {
    Settle();
    sm->PlayMusic("gameplay");
    RunFor(at);
    EXPECT_FALSE(sm->tweens.empty());
    EXPECT_TRUE(sm->transitionRoutine);
    return sm->tweens;
  }
};

TEST_P(MidTransitionTest, SwitchingMusicOffStopsTheTransition) {
  auto old = StartAndStop(GetParam());
  const std::string clip = music->clip.name;
  const int plays = music->playCount();
  sm->ToggleMusic(false);
  // Taken right after the switch. The volume must stay at this level, so switching off neither
  // completes the fade nor resets the volume.
  const float reached = music->volume;
  EXPECT_TRUE(sm->tweens.empty());
  EXPECT_FALSE(sm->transitionRoutine);
  // An emptied list is not enough, since a tween still active would go on moving the volume.
  for (auto& t : old) EXPECT_FALSE(t.IsActive());
  Settle();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->clip.name, clip);
  // For the 0.2 s case, still in the fade-out, this means that "gameplay" never starts at all.
  EXPECT_EQ(music->playCount(), plays);
  EXPECT_FLOAT_EQ(music->volume, reached);
}

TEST_P(MidTransitionTest, NewTrackFadesOutFromTheVolumeReached) {
  auto old = StartAndStop(GetParam());
  const float reached = music->volume;
  // Stops the test if the chosen moment fell into the silent interval, where there is no volume to
  // fade from.
  ASSERT_GT(reached, 0.05f);
  // At 0.9 s "gameplay" has already had its play and at 0.2 s it has not; either way just one more
  // play may follow.
  const int plays = music->playCount();
  sm->PlayMusic("torvelin");
  for (auto& t : old) EXPECT_FALSE(t.IsActive());
  Step();
  // After one frame the volume is at or slightly below the level reached. A jump back to the old
  // track's full volume would break this bound.
  EXPECT_LE(music->volume, reached + 1e-5f);
  EXPECT_GT(music->volume, reached - 0.1f);
  Settle();
  EXPECT_EQ(music->clip.name, "torvelin");
  EXPECT_EQ(music->playCount(), plays + 1);  // "gameplay" did not start after all
  EXPECT_NEAR(music->volume, VolumeOf("torvelin"), kTol);
}

INSTANTIATE_TEST_SUITE_P(Music, MidTransitionTest, ::testing::Values(0.2f, 0.9f));

TEST_F(SoundTest, EffectsCutEachOtherOffAndObeyTheSwitch) {
  sm->PlaySound("error");
  RunFor(0.1f);
  sm->PlaySound(ClipOf(app::kCoinClip));  // the coin animation's own clip
  EXPECT_EQ(effect->clip.name, app::kCoinClip);
  EXPECT_EQ(effect->playCount(), 2);
  // Played as a clip and not by name, it gets full volume.
  EXPECT_FLOAT_EQ(effect->volume, 1.f);
  // Timed from the second call: the source is still busy 0.05 s before the coin clip's end and
  // idle 0.05 s after it, so the first effect no longer has a say.
  RunFor(ClipOf(app::kCoinClip).length - 0.05f);
  EXPECT_TRUE(effect->isPlaying());
  RunFor(0.1f);
  EXPECT_FALSE(effect->isPlaying());

  sm->PlaySoundLoop("lowtime");
  RunFor(3);
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_EQ(looping->clip.name, "lowtime");
  sm->ToggleSound(false);
  EXPECT_FALSE(sm->IsSoundOn);
  RunFor(1);
  EXPECT_TRUE(looping->isPlaying());  // an effect already playing goes on

  // Stopped by hand so that the checks below see only what the three calls do while sound is off.
  // The play counts must stay at the 1 and 2 reached earlier.
  looping->Stop();
  sm->PlaySoundLoop("lowtime");
  sm->PlaySound("error");
  sm->PlayLinkSound();
  EXPECT_FALSE(looping->isPlaying());
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_EQ(looping->playCount(), 1);
  EXPECT_EQ(effect->playCount(), 2);
}

TEST_F(SoundTest, LinkSoundsAreDrawnFromEveryLinkingSound) {
  std::set<std::string> heard;
  // The call sets the clip at once, so no frame is needed between draws. The sets match only if
  // each linking sound came up at least once and nothing else did.
  for (int i = 0; i < 60; ++i) {
    sm->PlayLinkSound();
    heard.insert(effect->clip.name);
  }
  std::set<std::string> all;
  for (auto& c : sm->linkingSounds) all.insert(c.name);
  EXPECT_EQ(heard, all);
}

TEST_F(SoundTest, UnknownNamesAreLoggedAndChangeNothing) {
  Settle();
  const int plays = music->playCount();
  const std::vector<std::function<void()>> calls = {[&] { sm->PlayMusic("nosuch"); },
                                                    [&] { sm->PlaySound("nosuch"); },
                                                    [&] { sm->PlaySoundLoop("nosuch"); }};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    // A fresh capture for each call, so an earlier warning cannot satisfy a later check.
    ConsoleCapture log;
    calls[i]();
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"nosuch\""));
    // Gives a wrongly started transition the time to show itself in the checks after the loop.
    Settle();
  }
  EXPECT_EQ(sm->currentMusic, "mainmenu");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->playCount(), plays);
  EXPECT_EQ(effect->playCount(), 0);
  EXPECT_EQ(looping->playCount(), 0);
}

TEST_F(SoundTest, SwitchesAreStoredAcrossARestart) {
  sm->ToggleMusic(false);
  sm->ToggleSound(false);
  // The new world shares nothing with the old one but the stored settings, so the checks below see
  // what the toggles wrote.
  RestartWorld();
  Boot();
  EXPECT_FALSE(sm->IsMusicOn);
  EXPECT_FALSE(sm->IsSoundOn);
  Settle();
  EXPECT_EQ(music->playCount(), 0);
  // No PlayMusic call is needed: the start-up track was recorded even though music was off, and
  // switching on plays it.
  sm->ToggleMusic(true);
  Settle();
  EXPECT_EQ(music->clip.name, "mainmenu");
  EXPECT_TRUE(music->isPlaying());

  // A value edited by hand fails its check and reads as on.
  PlayerPrefs::SetString("sound", "false");
  PlayerPrefs::Save();
  RestartWorld();
  Boot();
  // Music is on because it was switched on above, sound because the plain "false" is rejected.
  EXPECT_TRUE(sm->IsMusicOn);
  EXPECT_TRUE(sm->IsSoundOn);
}

}  // namespace
