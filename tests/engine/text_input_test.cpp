/*
 * Checks how typed text reaches an input field through the static TextInput calls. A field gets
 * the focus by a tap or by ActivateInputField, after which Type, Backspace and Submit act on it
 * and return whether a field took the input. The tests then follow the focus as it moves, ends by
 * Enter, or is lost with a hidden or destroyed field, and compare the text and the events raised
 * on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class TextInputTest : public testsupport::WorldTest {
 protected:
  // A limit of 0 means no limit. The position is relative to the centre of the canvas, so {0, 300}
  // is tapped at {540, 1260} when the centre is {540, 960}.
  InputField* Field(const std::string& name, Vector2 pos, int limit) {
    auto* rt = testsupport::MakeRect(*world, name, canvas, pos, {400, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    field->characterLimit = limit;
    return field;
  }
  void SetUp() override {
    WorldTest::SetUp();
    canvas = testsupport::MakeCanvas(*world);
  }
  RectTransform* canvas = nullptr;
};

TEST_F(TextInputTest, KeysGoToTheFocusedFieldOnlyWithinItsLimit) {
  InputField* name = Field("Name", {0, 300}, 6);
  InputField* other = Field("Other", {0, -300}, 0);
  Step();
  EXPECT_FALSE(TextInput::Type("lost"));  // nothing focused yet
  EXPECT_FALSE(TextInput::Submit());

  Pointer::Tap({540, 1260});
  ASSERT_EQ(TextInput::Focused(), name);
  EXPECT_TRUE(TextInput::Type("Ro"));
  // "Ro" and "salind" make eight characters, and the limit of 6 cuts them to "Rosali". Type still
  // returns true, because a field took the input.
  EXPECT_TRUE(TextInput::Type("salind"));
  EXPECT_EQ(name->text(), "Rosali");
  EXPECT_TRUE(TextInput::Backspace());
  EXPECT_EQ(name->text(), "Rosal");

  // A tap on the other field moves the focus; the first one ends its editing.
  std::vector<std::string> ends;
  name->onEndEdit.Add([&](std::string s) { ends.push_back(s); });
  Pointer::Tap({540, 660});
  EXPECT_EQ(TextInput::Focused(), other);
  EXPECT_FALSE(name->isFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"Rosal"});
  TextInput::Type("x");
  EXPECT_EQ(name->text(), "Rosal");
  EXPECT_EQ(other->text(), "x");
}

TEST_F(TextInputTest, TypedControlCharactersAndBrokenBytesDoNotReachTheText) {
  InputField* field = Field("Name", {}, 0);
  Step();
  field->ActivateInputField();
  // The literal is split after \x7F and \xFF because a hex escape would otherwise swallow the
  // following "e" or "f" as further digits. Only the escape byte itself is dropped, so the
  // harmless "[2J" behind it stays.
  TextInput::Type("a\nb\tc\x1B[2Jd\x7F" "e\xFF" "f");
  EXPECT_EQ(field->text(), "abc[2Jde\xEF\xBF\xBD" "f");
}

TEST_F(TextInputTest, EnterSubmitsThenEndsEditing) {
  InputField* field = Field("Name", {}, 0);
  Step();
  std::vector<std::string> log;
  field->onSubmit.Add([&](std::string s) { log.push_back("submit " + s); });
  field->onEndEdit.Add([&](std::string s) { log.push_back("end " + s); });
  field->ActivateInputField();
  TextInput::Type("Mira");
  EXPECT_TRUE(TextInput::Submit());
  EXPECT_EQ(log, (std::vector<std::string>{"submit Mira", "end Mira"}));
  EXPECT_EQ(TextInput::Focused(), nullptr);
  // Leaving a field without Enter does not submit.
  field->ActivateInputField();
  field->DeactivateInputField();
  // Two entries came from Enter and one from this second round, which ends the editing without a
  // submit. The text is still "Mira".
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(log.back(), "end Mira");
}

TEST_F(TextInputTest, AFieldThatIsHiddenOrGoneHasNoFocus) {
  InputField* field = Field("Name", {}, 0);
  Step();
  field->ActivateInputField();
  field->gameObject()->SetActive(false);
  EXPECT_EQ(TextInput::Focused(), nullptr);
  EXPECT_FALSE(TextInput::Type("x"));
  field->gameObject()->SetActive(true);
  field->ActivateInputField();
  // Destroy takes effect at the end of the frame, so the focus is checked only after a Step.
  Destroy(field->gameObject());
  Step();
  EXPECT_EQ(TextInput::Focused(), nullptr);
}

}  // namespace
