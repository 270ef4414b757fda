#include "shell/services/sound_manager.h"

// Placeholder bodies: the sound manager's behaviour is filled in with its own work.
engine::Ref<SoundManager> SoundManager::instance;

void SoundManager::Start() {}
void SoundManager::PlayMusic(const std::string&) {}
void SoundManager::PlayMusic(const engine::AudioClip&, float) {}
void SoundManager::PlaySound(const engine::AudioClip&) {}
void SoundManager::PlaySound(const std::string&) {}
void SoundManager::PlaySoundLoop(const engine::AudioClip&) {}
void SoundManager::PlaySoundLoop(const std::string&) {}
void SoundManager::StopSoundLoop(bool) {}
void SoundManager::PlayLinkSound() {}
void SoundManager::ToggleMusic(bool IsOn) { IsMusicOn = IsOn; }
void SoundManager::ToggleSound(bool IsOn) { IsSoundOn = IsOn; }
engine::Routine SoundManager::MusicTransitionRoutine(engine::AudioClip, float) { co_return; }
