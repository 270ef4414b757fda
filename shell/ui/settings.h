#pragma once
// Settings: the settings screen reached from the home screen: music and sound switches, the store
// page, a support mail, the privacy page, the tutorial race again, and close.
//
// The store page, the support address and the privacy page are build settings ("store_page_url",
// "support_mail_address", "privacy_page_url" in config/app.json) with built-in defaults.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "shell/ui/switch_toggle.h"
#include "shell/ui/tweenable_screen.h"

class Settings : public TweenableScreen {
 public:
  engine::Ref<SwitchToggle> soundFx;
  engine::Ref<SwitchToggle> music;
  engine::Ref<engine::ui::Text> VersionText;  // whatever the scene holds

  // Each time it is shown: the switches go to the sound manager and show its flags.
  void OnEnable() override;

  void OnMusicToggleChanged(bool IsOn);
  void OnSoundToggleChanges(bool IsOn);
  void OnRateBtnClicked();
  void OnSupportBtnClicked();
  void OnPrivacyBtnClicked();
  void OnTutorialBtnClicked();
  void OnCloseBtnClicked();

  // The prepared support mail: the player's device, game, version and platform in its body.
  static std::string SupportMailLink(engine::World& world);

  static constexpr const char* kDefaultStorePage = "market://details?id=org.wordrace.game";
  static constexpr const char* kDefaultSupportAddress = "support@wordrace.example";
  static constexpr const char* kDefaultPrivacyPage = "https://wordrace.example/privacy";
};

