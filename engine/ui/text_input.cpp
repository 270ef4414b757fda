/*
 * Passes typed text, backspace and return to the current world's focused field, looked up afresh
 * on each call, and returns false when there is none.
 */
#include "engine/ui/text_input.h"

#include "engine/ui/selectable.h"

namespace engine::ui {

namespace {
TextInput* Current() {
  World* w = CurrentWorldOrNull();
  return w ? &ExtensionOf<TextInput>(*w) : nullptr;
}
}  // namespace

InputField* TextInput::Focused() {
  TextInput* input = Current();
  InputField* field = input ? input->focused_.get() : nullptr;
  // The field's own flag must agree, so a reference alone does not count as focus.
  return field && field->isFocused() ? field : nullptr;
}

bool TextInput::Type(std::string_view text) {
  InputField* field = Focused();
  if (!field) return false;
  field->TypeText(std::string(text));
  return true;
}

bool TextInput::Backspace() {
  InputField* field = Focused();
  if (!field) return false;
  field->Backspace();
  return true;
}

bool TextInput::Submit() {
  InputField* field = Focused();
  if (!field) return false;
  field->Submit();
  return true;
}

}  // namespace engine::ui
