/*
 * Keeps two-sprite switches and the sound manager's flags in step, in both directions. A click
 * flips the switch and then raises OnToggleChanged, whose handlers can pass the state on through
 * SetMusicOn or SetSoundOn; ShowSoundFlags goes the other way through Toggle, which raises no
 * event.
 */
#include "shell/ui/switch_toggle.h"

#include "shell/services/sound_manager.h"

void SwitchToggle::Toggle(bool value) {
  IsOn = value;
  if (auto* img = image.get()) img->sprite = value ? onSprite : offSprite;
}

void SwitchToggle::OnClicked() {
  // State first, event second, so a handler that reads IsOn sees the new value.
  Toggle(!IsOn);
  OnToggleChanged.Invoke(IsOn);
}

void RouteSoundSwitches(const engine::Object* owner, SwitchToggle* music, SwitchToggle* soundFx,
                        std::function<void(bool)> onMusic, std::function<void(bool)> onSound) {
  // Replaces this owner's earlier handlers, so showing a screen again adds none.
  if (music) {
    music->OnToggleChanged.RemoveOwner(owner);
    music->OnToggleChanged.Add(owner, std::move(onMusic));
  }
  if (soundFx) {
    soundFx->OnToggleChanged.RemoveOwner(owner);
    soundFx->OnToggleChanged.Add(owner, std::move(onSound));
  }
}

void ShowSoundFlags(SwitchToggle* music, SwitchToggle* soundFx) {
  SoundManager* sound = SoundManager::instance.get();
  if (!sound) return;
  if (music) music->Toggle(sound->IsMusicOn);
  if (soundFx) soundFx->Toggle(sound->IsSoundOn);
}

void SetMusicOn(bool on) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->ToggleMusic(on);
}

void SetSoundOn(bool on) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->ToggleSound(on);
}
