/*
 * Sound goes through three sources: one for music, one for single effects and one for a looping
 * effect. A request by name looks up its entry in `soundClips` and hands the clip to the overload
 * that plays it. Music passes through one transition routine at a time, and the methods that
 * start, stop and finish a change share its handle and its list of tweens. The two switches are
 * loaded from the encrypted preferences at the start and saved again at each toggle.
 */
#include "shell/services/sound_manager.h"

#include "shell/core/encrypted_prefs.h"

engine::Ref<SoundManager> SoundManager::instance;

namespace {
// The live sound manager belongs to one world.
const bool g_resetRegistered = [] {
  engine::AddTeardownHook(&SoundManager::instance, [] { SoundManager::instance.reset(); });
  return true;
}();
}  // namespace

void SoundManager::Start() {
  // Both switches are loaded before the first PlayMusic below, which starts nothing while
  // `IsMusicOn` is false.
  IsMusicOn = EncryptedPrefs::GetBool("music", true);
  IsSoundOn = EncryptedPrefs::GetBool("sound", true);
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    // A second sound manager (the main scene loaded again) must not touch the music.
    engine::Destroy(gameObject());
    return;
  }
  engine::DontDestroyOnLoad(gameObject());
  if (musicSource) musicSource->loop = true;
  // `currentMusic` already holds this name by default, so the call goes through only because
  // nothing is playing yet; a source that is already playing keeps its clip.
  PlayMusic("mainmenu");
}

const SoundInfo* SoundManager::Find(const std::string& name) const {
  for (const SoundInfo& info : soundClips)
    if (info.name == name) return &info;
  engine::Console::Warning("Sound: no sound named \"" + name + "\"", this);
  return nullptr;
}

void SoundManager::PlayMusic(const std::string& name) {
  // A repeated request leaves the track alone, also in the middle of a change, when `currentMusic`
  // already names the new track. After the music was switched off the source is paused, so the
  // same name gets past this test and starts again.
  if (currentMusic == name && musicSource && musicSource->isPlaying()) return;
  const SoundInfo* info = Find(name);
  if (!info) return;
  // Kept while music is off too, so switching it on plays the track asked for last.
  currentMusic = name;
  PlayMusic(info->clip, info->volume);
}

void SoundManager::PlayMusic(const engine::AudioClip& clip, float volume) {
  if (!IsMusicOn) return;
  // The old change has to stop before the new handle is stored, or two routines would write the
  // same source's clip and volume.
  StopTransition();
  transitionRoutine = StartRoutine(MusicTransitionRoutine(clip, volume));
}

void SoundManager::StopTransition() {
  // The tweens stop where they are, so a following fade starts from the volume reached.
  for (engine::tween::Tween& t : tweens)
    if (t.IsPlaying()) t.Kill(false);
  tweens.clear();
  if (transitionRoutine) StopRoutine(transitionRoutine);
  transitionRoutine.reset();
}

engine::tween::Tween SoundManager::FadeMusic(float to, float duration) {
  engine::AudioSource* source = musicSource.get();
  return engine::tween::Value(
      source, [source] { return source->volume; }, [source](float v) { source->volume = v; }, to, duration);
}

engine::Routine SoundManager::MusicTransitionRoutine(engine::AudioClip clip, float volume) {
  if (!musicSource) {
    engine::Console::Warning("Sound: the sound manager has no music source", this);
    co_return;
  }
  tweens.push_back(FadeMusic(0, fadeOutDuration));
  // With the default times the clip is swapped after 0.5 + 0.2 = 0.7 s, and full volume is reached
  // at 1.2 s.
  co_await engine::Seconds{fadeOutDuration + fadeInterval};
  // The source may have been destroyed during the wait, so it is tested again.
  if (!musicSource) co_return;
  musicSource->clip = clip;
  tweens.push_back(FadeMusic(volume, fadeInDuration));
  musicSource->Play();
  co_await engine::Seconds{fadeInDuration};
  tweens.clear();
  transitionRoutine.reset();
}

void SoundManager::PlaySound(const engine::AudioClip& clip) {
  if (!IsSoundOn || !effectSource) return;
  effectSource->clip = clip;
  effectSource->Play();
}

void SoundManager::PlaySound(const std::string& name) {
  // The entry's volume is for music only.
  if (const SoundInfo* info = Find(name)) PlaySound(info->clip);
}

void SoundManager::PlaySoundLoop(const engine::AudioClip& clip) {
  if (!IsSoundOn || !effectLoopingSource) return;
  effectLoopingSource->clip = clip;
  effectLoopingSource->Play();
}

void SoundManager::PlaySoundLoop(const std::string& name) {
  if (const SoundInfo* info = Find(name)) PlaySoundLoop(info->clip);
}

// Neither branch looks at `IsSoundOn`, so a loop started before the effects were switched off can
// still be stopped.
void SoundManager::StopSoundLoop(bool pause) {
  if (!effectLoopingSource) return;
  if (pause) {
    effectLoopingSource->Pause();
  } else {
    effectLoopingSource->Stop();
  }
}

void SoundManager::PlayLinkSound() {
  // An empty list has no index to draw, and reading an element from it would be out of bounds.
  if (linkingSounds.empty()) {
    engine::Console::Warning("Sound: no linking sounds", this);
    return;
  }
  int i = engine::RandomOf(world()).Range(0, static_cast<int>(linkingSounds.size()));
  PlaySound(linkingSounds[static_cast<std::size_t>(i)]);
}

void SoundManager::ToggleMusic(bool IsOn) {
  // The switch is set before PlayMusic is called, because the overload that starts the transition
  // returns at once while it is false.
  IsMusicOn = IsOn;
  EncryptedPrefs::SetBool("music", IsOn);
  EncryptedPrefs::Save();
  if (IsOn) {
    PlayMusic(currentMusic);
    return;
  }
  // A transition left running would start the next track while music is off.
  StopTransition();
  if (musicSource) musicSource->Pause();
}

void SoundManager::ToggleSound(bool IsOn) {
  IsSoundOn = IsOn;
  EncryptedPrefs::SetBool("sound", IsOn);
  EncryptedPrefs::Save();
}
