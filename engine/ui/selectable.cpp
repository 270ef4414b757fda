/*
 * Implements clicks, toggles and the text field. Each Click checks CanBeClicked before it acts.
 * Toggle changes meet in Toggle::Set, which keeps the group's rule, and text changes meet in
 * InputField::Apply, which cuts to the limit. The focus is recorded both in the field and in the
 * world's TextInput, and activating and deactivating update the two together.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_input.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(transform()); }

bool Selectable::CanBeClicked() const {
  return isActiveAndEnabled() && IsInteractable() && CanvasGroup::AllowsRaycasts(transform());
}

bool Button::Click() {
  if (!CanBeClicked()) return false;
  onClick.Invoke();
  return true;
}

// ---------------------------------------------------------------- toggles

void ToggleGroup::Add(Toggle* t) {
  // Dead references go too, and an earlier entry for t is dropped first, so adding twice leaves
  // one entry.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
  toggles_.emplace_back(t);
}

void ToggleGroup::Remove(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t) {
  // Works on a copy because SetIsOn raises onValueChanged, and a listener may add or remove
  // toggles of this group.
  auto list = toggles_;
  for (auto& r : list)
    if (r && r.get() != t && r->isOn()) r->SetIsOn(false);
}

bool ToggleGroup::AnyOtherOn(const Toggle* t) const {
  for (auto& r : toggles_)
    if (r && r.get() != t && r->isOn()) return true;
  return false;
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (group_) group_->Remove(this);
  group_ = g;
  if (g) {
    g->Add(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // The last toggle on in a group that may not be switched off stays on.
  if (!on && group_ && !group_->allowSwitchOff && !group_->AnyOtherOn(this)) return;
  // Must be set before the group is told. The others then find this toggle on in AnyOtherOn and
  // may switch off; otherwise, without allowSwitchOff, they would refuse and two would stay on.
  // They raise their events even when this change is silent.
  isOn_ = on;
  if (on && group_) group_->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(on);
}

bool Toggle::Click() {
  if (!CanBeClicked()) return false;
  SetIsOn(!isOn_);
  return true;
}

void Toggle::OnDestroy() {
  if (group_) group_->Remove(this);
}

// ---------------------------------------------------------------- input field

void InputField::Apply(const std::string& s, bool notify) {
  // The limit counts characters while substr counts bytes: with a limit of 2, a two-byte letter
  // followed by "ab" keeps 3 bytes.
  std::string cut = characterLimit > 0 ? s.substr(0, text::Utf8Prefix(s, static_cast<std::size_t>(characterLimit))) : s;
  if (cut == text_) return;
  text_ = cut;
  if (textComponent) textComponent->text = text_;
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& s) { Apply(s, true); }
void InputField::SetTextWithoutNotify(const std::string& s) { Apply(s, false); }

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable() || !isActiveAndEnabled()) return;
  TextInput& input = ExtensionOf<TextInput>(world());
  // One focused field per world: the one that had the focus ends its editing first.
  if (InputField* other = input.focused_.get(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  input.focused_ = this;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before onEndEdit is raised, so a listener that deactivates the field again returns at
  // once and the event is not repeated.
  focused_ = false;
  TextInput& input = ExtensionOf<TextInput>(world());
  if (input.focused_.get() == this) input.focused_ = nullptr;
  onEndEdit.Invoke(text_);
}

namespace {
// What a one-line field keeps of typed text: valid UTF-8 without control characters.
std::string Typeable(const std::string& s) {
  std::string out;
  for (char c : text::ValidUtf8(s)) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes of multi-byte characters are 0x80 or above and pass; the test drops only ASCII control
    // codes and delete.
    if (u >= 0x20 && u != 0x7F) out += c;
  }
  return out;
}
}  // namespace

void InputField::TypeText(const std::string& s) {
  if (!focused_ || !IsInteractable()) return;
  Apply(text_ + Typeable(s), true);
}

void InputField::Submit() {
  if (!focused_) return;
  // Listeners run while the field is still focused. If one ends the editing itself, the call below
  // does nothing.
  onSubmit.Invoke(text_);
  DeactivateInputField();
}

void InputField::Backspace() {
  if (!focused_ || !IsInteractable() || text_.empty()) return;
  // Removes one whole character, however many bytes it has. The check for empty text above keeps n
  // - 1 from wrapping below zero.
  std::size_t n = text::Utf8Length(text_);
  Apply(text_.substr(0, text::Utf8Prefix(text_, n - 1)), true);
}

bool InputField::Click() {
  if (!CanBeClicked()) return false;
  ActivateInputField();
  return true;
}

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace engine::ui
