#pragma once
// SwitchToggle: an on/off switch drawn with one of two sprites. Its button calls OnClicked.
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

class SwitchToggle : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> image;
  std::string onSprite;
  std::string offSprite;
  bool IsOn = false;
  // The new state, after a click; may have no subscriber.
  engine::Event<bool> OnToggleChanged;

  // Shows the state without telling anyone.
  void Toggle(bool value);
  // Flips the state and tells the subscribers.
  void OnClicked();
};

// The music and sound switches of the settings and pause screens: routed to the sound manager
// (once per screen, however often it is shown) and set from its flags.
void RouteSoundSwitches(const engine::Object* owner, SwitchToggle* music, SwitchToggle* soundFx,
                        std::function<void(bool)> onMusic, std::function<void(bool)> onSound);
void ShowSoundFlags(SwitchToggle* music, SwitchToggle* soundFx);
// Pass a switch's new state to the sound manager, which stores it (nothing when there is none).
void SetMusicOn(bool on);
void SetSoundOn(bool on);
