#pragma once
// SoundManager: background music and named sound effects. A change of music fades the old track
// out and the new one in; music and effects each have a stored on/off switch. One live instance
// (`instance`), kept across scene loads.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/media/audio_source.h"
#include "engine/tween/tween.h"

struct SoundInfo {
  std::string name;
  engine::AudioClip clip;
  float volume = 1;
};

class SoundManager : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> effectSource;
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> effectLoopingSource;
  static engine::Ref<SoundManager> instance;
  bool IsMusicOn = true;
  bool IsSoundOn = true;
  std::vector<engine::AudioClip> linkingSounds;
  std::vector<SoundInfo> soundClips;
  std::string currentMusic = "mainmenu";
  float fadeOutDuration = 0.5f;
  float fadeInterval = 0.2f;
  float fadeInDuration = 0.5f;
  std::vector<engine::tween::Tween> tweens;
  engine::RoutineHandle transitionRoutine;

  void Start() override;

  void PlayMusic(const std::string& name);
  void PlayMusic(const engine::AudioClip& clip, float volume);
  void PlaySound(const engine::AudioClip& clip);
  void PlaySound(const std::string& name);
  void PlaySoundLoop(const engine::AudioClip& clip);
  void PlaySoundLoop(const std::string& name);
  void StopSoundLoop(bool pause);
  void PlayLinkSound();
  void ToggleMusic(bool IsOn);
  void ToggleSound(bool IsOn);

  engine::Routine MusicTransitionRoutine(engine::AudioClip clip, float volume);

 private:
  // The first entry of that name; nullptr (logged) when there is none.
  const SoundInfo* Find(const std::string& name) const;
  // Kills the running transition's tweens where they stand and stops it.
  void StopTransition();
  engine::tween::Tween FadeMusic(float to, float duration);
};
