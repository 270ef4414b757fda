#pragma once
// SoundManager: background music and named sound effects. One live instance (`instance`, the first
// to start; a later one destroys its object and plays nothing), kept across scene loads, so its
// object must be a root.
//
// The stored switches "music" and "sound" (tamper-guarded, default on) gate music and effects.
// A change of music is a routine: the volume fades to 0 over `fadeOutDuration`, waits
// `fadeInterval`, then the new clip plays from its start, fading to its entry's volume over
// `fadeInDuration` (scaled clock). A new track mid-change kills the running tweens where they stand
// and fades out from there; music switched off pauses the source and stops the change.
// `currentMusic` follows requests while music is off, so switching on plays the last one. Effects
// (one at a time) and the looping effect look at the effects switch only when they start.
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
