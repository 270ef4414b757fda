/*
 * Builds an invitation and opens the share sheet with it. Awake prepares a default text with the
 * product name, and ShareCode adds the code.
 */
#include "sdk/tourney/ui/sharing.h"

#include "engine/platform/device.h"
#include "engine/platform/share_sheet.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/debug_log.h"

void Sharing::Awake() {
  body = "Your friend has invited you to a Friendly Tournament in " + engine::ExtensionOf<engine::DeviceInfo>(world()).productName() +
         ". \n Use Code: ";
}

void Sharing::ShareCode(const std::string& code) {
  const auto& messages = Tessil::Tourney::UI::UIPanelController::Instance()->EditableMessageData;
  // The table's text replaces body for later shares too. The code is joined on in the Share call,
  // so codes do not pile up in body.
  if (auto it = messages.find("InviteMessageAndroid"); it != messages.end()) body = it->second;
  engine::ExtensionOf<engine::ShareSheet>(world()).Share(subject, body + code, link,
                                                [](const std::string& result, const std::string& app) {
                                                  DebugLog::LogInfo("Share result: " + result + ", selected app: " + app);
                                                });
}
