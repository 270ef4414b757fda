#pragma once
// Typed text from the keyboard. At most one input field of a world has the focus (a tap on a
// field, or ActivateInputField, gives it; the field that had it loses it). The window's keyboard
// handling calls these for the current world; tests call them directly.
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/world_extension.h"

namespace engine::ui {

class InputField;

class TextInput : public WorldExtension {
 public:
  explicit TextInput(World&) {}

  // The focused field of the current world, or nullptr.
  static InputField* Focused();
  // Characters typed, as UTF-8: the focused field takes what fits under its limit (control
  // characters are dropped). False when no field has the focus.
  static bool Type(std::string_view text);
  // Removes the last character of the focused field.
  static bool Backspace();
  // The return key: the focused field submits its text and loses the focus.
  static bool Submit();

 private:
  friend class InputField;
  Ref<InputField> focused_;
};

}  // namespace engine::ui
