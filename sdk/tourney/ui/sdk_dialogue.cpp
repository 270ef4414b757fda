/*
 * Fills the dialogue's texts, skipping a label that is not set, and hands the button's click to
 * the panel controller, whose GoHome destroys the open dialogue.
 */
#include "sdk/tourney/ui/sdk_dialogue.h"

#include "sdk/tourney/ui/ui_panel_controller.h"

namespace Tessil::Tourney::UI {

void SDKDialogue::SetUI(const std::string& headerText, const std::string& bodyText, const std::string& button1Text) {
  if (auto* t = header.get()) t->text = headerText;
  if (auto* t = body.get()) t->text = bodyText;
  if (auto* t = button1Label.get()) t->text = button1Text;
}

void SDKDialogue::OnButton1Clicked() { UIPanelController::Instance()->GoHome(); }

}  // namespace Tessil::Tourney::UI
