#pragma once
// SDKDialogue: the SDK's dialogue panel (built by the "Tessil/DialoguePanel" template): a header,
// a body and one button, which takes the player home.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Tessil::Tourney::UI {

class SDKDialogue : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> header;
  engine::Ref<engine::ui::Text> body;
  engine::Ref<engine::ui::Text> button1Label;
  engine::Ref<engine::ui::Button> button1;

  void SetUI(const std::string& headerText, const std::string& bodyText, const std::string& button1Text);
  // Bound to the button.
  void OnButton1Clicked();
};

}  // namespace Tessil::Tourney::UI
