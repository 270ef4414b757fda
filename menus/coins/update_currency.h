#pragma once
// UpdateCurrency: a small panel that sets the coin balance to a typed number. No screen of the
// game opens it for players; it is kept for test builds.
#include "engine/core/engine.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

class UpdateCurrency : public engine::Component {
 public:
  engine::Ref<engine::ui::InputField> input;
  engine::Ref<engine::ui::Button> updateBtn;

  void OnInputChanged();
  // A text that is not a decimal 32-bit number changes nothing and leaves the panel open.
  void OnUpdateClicked();
  void OnCloseBtnClicked();
};
