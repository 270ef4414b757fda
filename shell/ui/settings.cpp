/*
 * Turns taps on the settings screen into calls on other parts of the game: links go to the link
 * opener, switch changes to the sound manager, the tutorial and close buttons to the game manager.
 * OnEnable routes the switches to this screen's handlers, then shows the stored flags on them.
 * Link targets are looked up at each tap, with a built-in default when the setting is missing or
 * empty.
 */
#include "shell/ui/settings.h"

#include "engine/core/text.h"
#include "engine/platform/app_config.h"
#include "engine/platform/device.h"
#include "engine/platform/link_opener.h"
#include "shell/manager/game_manager.h"

void Settings::OnEnable() {
  RouteSoundSwitches(
      this, music.get(), soundFx.get(), [this](bool on) { OnMusicToggleChanged(on); },
      [this](bool on) { OnSoundToggleChanges(on); });
  // Sets the switches without raising OnToggleChanged, so the stored flags are not written back.
  ShowSoundFlags(music.get(), soundFx.get());
}

void Settings::OnMusicToggleChanged(bool IsOn) { SetMusicOn(IsOn); }
void Settings::OnSoundToggleChanges(bool IsOn) { SetSoundOn(IsOn); }

void Settings::OnRateBtnClicked() {
  engine::World& w = world();
  engine::ExtensionOf<engine::LinkOpener>(w).Open(engine::ExtensionOf<engine::AppConfig>(w).GetNonEmptyString("store_page_url", kDefaultStorePage));
}

std::string Settings::SupportMailLink(engine::World& world) {
  auto& device = engine::ExtensionOf<engine::DeviceInfo>(world);
  const std::string address = engine::ExtensionOf<engine::AppConfig>(world).GetNonEmptyString("support_mail_address", kDefaultSupportAddress);
  // The values are the device's; the line breaks are already escaped in the fixed texts.
  const std::string product = engine::text::PercentEncode(device.productName());
  // Device values are encoded because a raw & in one would end the body and begin a new mailto
  // field.
  std::string body = "********** DO NOT DELETE*************%0D%0ADevice id : " +
                     engine::text::PercentEncode(device.deviceUniqueIdentifier()) + "%0D%0AGame Name : " + product +
                     "%0D%0AApp Version : " + engine::text::PercentEncode(device.version()) +
                     "%0D%0APlatform : " + engine::text::PercentEncode(device.platform()) +
                     "%0D%0A********************************************%0D%0A%0D%0A[Your message here]%0D%0A%0D%0A";
  return "mailto:" + address + "?subject=" + product + " - Player Support" + "&body=" + body;
}

void Settings::OnSupportBtnClicked() {
  engine::World& w = world();
  engine::ExtensionOf<engine::LinkOpener>(w).Open(SupportMailLink(w));
}

void Settings::OnPrivacyBtnClicked() {
  engine::World& w = world();
  engine::ExtensionOf<engine::LinkOpener>(w).Open(engine::ExtensionOf<engine::AppConfig>(w).GetNonEmptyString("privacy_page_url", kDefaultPrivacyPage));
}

void Settings::OnTutorialBtnClicked() {
  // Only starts the hide, which can play on while the race loads; the screen is deactivated and
  // can be shown again.
  HideContent(true, false);
  GameManager* manager = GameManager::Instance();
  manager->LoadGame(manager->tutorialData, "", true);
}

void Settings::OnCloseBtnClicked() {
  HideContent(true, false);
  GameManager::Instance()->UpdateHomeScreen(true, true, true);
}
