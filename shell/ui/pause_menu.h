#pragma once
// PauseMenu: the pause screen of a race, an endless run or a daily challenge: music and sound
// switches, home (abandons the play) and close (back to it).
#include <cstdint>

#include "engine/core/engine.h"
#include "race/data/game_mode.h"
#include "shell/ui/switch_toggle.h"
#include "shell/ui/tweenable_screen.h"

class PauseMenu : public TweenableScreen {
 public:
  GameMode _gameMode = GameMode::None;
  std::int32_t score = 0;  // the endless score at the pause; 0 in the other modes
  engine::Ref<SwitchToggle> soundFx;
  engine::Ref<SwitchToggle> music;

  void SetVariables(GameMode mode, std::int32_t _score);
  // Each time it is shown: the switches go to the sound manager and show its flags.
  void OnEnable() override;

  void OnMusicToggleChanged(bool IsOn);
  void OnSoundToggleChanges(bool IsOn);
  void OnHomeBtnClicked();
  void OnCloseBtnClicked();
};
