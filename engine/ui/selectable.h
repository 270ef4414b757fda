#pragma once
// Interactive UI elements. Each takes pointer clicks through the pointer's routing; tests may call
// Click() directly, which makes the same checks a real tap does: the element is active and
// enabled, interactable, and its canvas groups allow interaction and let raycasts reach it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

class Graphic;
class Text;

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;

  // Interactable, and no enclosing canvas group forbids it.
  bool IsInteractable() const;
  // What a tap needs besides landing on it: active, enabled, interactable, reachable by raycasts.
  bool CanBeClicked() const;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // Returns whether the click went through.
  bool Click();
  void OnPointerClick(PointerEventData&) override { Click(); }
};

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void NotifyToggleOn(Toggle* t);
  // True when some other toggle of the group is on.
  bool AnyOtherOn(const Toggle* t) const;

 private:
  friend class Toggle;
  void Add(Toggle* t);
  void Remove(Toggle* t);
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  // A tap: flips the toggle (a toggle of a group that may not be switched off stays on).
  bool Click();
  void OnPointerClick(PointerEventData&) override { Click(); }
  void OnDestroy() override;

 private:
  void Set(bool on, bool notify);
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

// A one-line text entry. Typing goes in while it is focused (a tap focuses it); the keyboard
// reaches the focused field through TextInput (text_input.h).
class InputField : public Selectable, public IPointerClickHandler {
 public:
  int characterLimit = 0;  // characters (not bytes); 0 means no limit
  Ref<Text> textComponent;  // shows the text when set
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  Event<std::string> onSubmit;  // the return key, before editing ends

  const std::string& text() const { return text_; }
  // Cut to the character limit; raises onValueChanged when the text changes.
  void SetText(const std::string& s);
  void SetTextWithoutNotify(const std::string& s);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends editing (raises onEndEdit) when focused.
  void DeactivateInputField();
  // Typing while focused: appends what fits under the limit. Control characters (line breaks,
  // tabs, escapes) are dropped and bytes that are not UTF-8 replaced, so a one-line text stays one line.
  void TypeText(const std::string& s);
  void Backspace();
  // The return key while focused: raises onSubmit, then ends editing.
  void Submit();

  bool Click();
  void OnPointerClick(PointerEventData&) override { Click(); }
  void OnDisable() override;

 private:
  void Apply(const std::string& s, bool notify);
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine::ui
