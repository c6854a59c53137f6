/*
 * Types into one text field through scripted input and checks its text, caret, selection and
 * events. A field has to be focused, by a tap or by ActivateInputField, before typed text reaches
 * it; Return and Escape end the edit. The fixture records the field's change, submit and end
 * events in a log, in the order they arrive, and tests clear it just before the step they are
 * interested in.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;

class InputFieldTest : public UiTest::UiInputFixture {
protected:
    void SetUp() override {
        UiInputFixture::SetUp();
        // A field 240 x 40 in the middle of the screen (x 80-320, y 80-120).
        SceneObject* object = MakeElement("Field", {240, 40});
        object->AddComponent<Ui::Image>().color = {0.9f, 0.9f, 0.9f, 1};
        field = &object->AddComponent<InputField>();
        SceneObject* label = MakeElement("Text", {}, {}, object);
        // Fills the field except for a margin of 5 on each side, so the text starts at x = 85.
        RectLayout::Stretch(*label->GetRectTransform(), {0, 0}, {1, 1}, {5, 5}, {-5, -5});
        text = &label->AddComponent<Text>();
        text->fontSize = 20;
        text->color = {0, 0, 0, 1};
        // Taps pass through the label to the field's image behind it.
        text->raycastTarget = false;
        field->textComponent = Handle<Text>(text);
        // Without blinking, the caret's pixel doesn't depend on the frame in which it is read.
        field->caretBlinkRate = 0;
        subscriptions.push_back(field->onValueChanged.listeners.Subscribe(
            [this](const std::string& t) { log.push_back("changed " + t); }));
        subscriptions.push_back(field->onSubmit.listeners.Subscribe(
            [this](const std::string& t) { log.push_back("submit " + t); }));
        subscriptions.push_back(field->onEndEdit.listeners.Subscribe(
            [this](const std::string& t) { log.push_back("end " + t); }));
    }
    // Puts the keys two frames apart, so that the same key given twice counts as two presses. Two
    // keys go down in frames 0 and 2, and six frames are played in all, which leaves time for the
    // last one to take effect.
    void Keys(std::initializer_list<KeyCode> keys) {
        ScriptedInput script;
        std::int64_t frame = 0;
        for (KeyCode k : keys) {
            script.KeyPress(frame, k);
            frame += 2;
        }
        Play(script, static_cast<int>(frame) + 2);
    }
    void Type(const std::string& typed) { Play(ScriptedInput().Text(0, typed), 2); }

    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> log;
    // Declared after the log that the listeners write to, so it is destroyed before it.
    std::vector<Subscription> subscriptions;
};

TEST_F(InputFieldTest, TypingCaretMovesBackspaceAndSubmit) {
    Tap({200, 100});
    ASSERT_TRUE(field->IsFocused());
    Type("hello");
    EXPECT_EQ(field->GetText(), "hello");
    EXPECT_EQ(text->GetText(), "hello");
    EXPECT_EQ(field->CaretPosition(), 5);
    // Two steps back from 5 put the caret between the two l's. Backspace then removes the first of
    // them, and X goes in at position 2.
    Keys({KeyCode::LeftArrow, KeyCode::LeftArrow});
    EXPECT_EQ(field->CaretPosition(), 3);
    Keys({KeyCode::Backspace});
    EXPECT_EQ(field->GetText(), "helo");
    EXPECT_EQ(field->CaretPosition(), 2);
    Type("X");
    EXPECT_EQ(field->GetText(), "heXlo");
    // Delete at the start removes the h, after which End moves the caret to 4, the length of what
    // is left.
    Keys({KeyCode::Home, KeyCode::Delete, KeyCode::End});
    EXPECT_EQ(field->GetText(), "eXlo");
    EXPECT_EQ(field->CaretPosition(), 4);
    log.clear();
    Keys({KeyCode::Return});
    // Submit comes before the end of the edit. No change is reported, as Return leaves the text
    // alone.
    EXPECT_EQ(log, (std::vector<std::string>{"submit eXlo", "end eXlo"}));
    EXPECT_FALSE(field->IsFocused());
    Type("ignored");
    EXPECT_EQ(field->GetText(), "eXlo") << "not focused";
}

TEST_F(InputFieldTest, CharactersHaveScreenPositionsAndATapPutsTheCaretThere) {
    field->SetText("abcdef");
    ASSERT_EQ(field->CharacterCount(), 6);
    float previous = -1;
    // Six characters have seven caret positions, the last of them after the f. Each must lie
    // strictly to the right of the one before.
    for (int i = 0; i <= 6; ++i) {
        const Vector2 at = field->CharacterScreenPosition(i);
        EXPECT_GT(at.x, previous) << i;
        EXPECT_GE(at.y, 80.0f);
        previous = at.x;
    }
    EXPECT_NEAR(field->CharacterScreenPosition(0).x, 85.0f, 0.01f) << "inside the 5-unit margin";
    // A tap just right of the left edge of 'd' puts the caret before it.
    const Vector2 d = field->CharacterScreenPosition(3);
    Tap({d.x + 1, 100});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->CaretPosition(), 3);
    // Selection with Shift, replaced by what is typed.
    Play(ScriptedInput()
             .KeyDown(0, KeyCode::LeftShift)
             .KeyPress(1, KeyCode::RightArrow)
             .KeyPress(3, KeyCode::RightArrow)
             .KeyUp(5, KeyCode::LeftShift),
         7);
    EXPECT_EQ(field->SelectedText(), "de");
    Type("Z");
    EXPECT_EQ(field->GetText(), "abcZf");
    // A caret is drawn while focused, in the caret colour.
    field->caretColor = {1, 0, 0, 1};
    const Vector2 caret = field->CharacterScreenPosition(field->CaretPosition());
    // The caret is the one thing here that is full red without green: the text is black and the
    // field light grey.
    const Color32 c = PixelAfterFrame(static_cast<int>(caret.x), static_cast<int>(caret.y + 5));
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
}

TEST_F(InputFieldTest, EscapeEndsTheEditAndPutsBackTheTextItStartedWith) {
    field->SetText("keep");
    field->ActivateInputField();
    Type("!!");
    EXPECT_EQ(field->GetText(), "keep!!");
    log.clear();
    // The restored text is reported as a change before the edit ends, and nothing is submitted.
    Keys({KeyCode::Escape});
    EXPECT_EQ(field->GetText(), "keep");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"changed keep", "end keep"}));
}

TEST_F(InputFieldTest, ValidationAndTheLimitDecideWhatIsTyped) {
    struct Case {
        InputField::CharacterValidation validation;
        int limit;
        const char* typed;
        const char* result;
    };
    using V = InputField::CharacterValidation;
    // Characters are judged one by one, and a refused one doesn't stop those after it. In
    // "-12-3a4" the second minus and the a are dropped. The name loses its leading space and one
    // of the doubled ones; the address loses its second @ and the second of two dots in a row. A
    // limit of 0 means no limit.
    const Case cases[] = {
        {V::None, 0, "a b!", "a b!"},
        {V::None, 3, "abcdef", "abc"},
        {V::Integer, 0, "-12-3a4", "-1234"},
        {V::Decimal, 0, "1.2.3", "1.23"},
        {V::Alphanumeric, 0, "a-b_c 9", "abc9"},
        {V::Name, 0, " jo  ann's", "jo ann's"},
        {V::EmailAddress, 0, "a@b@c..d", "a@bc.d"},
    };
    for (const Case& c : cases) {
        // Empties the field between cases, so that neither the limit nor the rules about a first
        // character see text left from the last one.
        field->SetTextWithoutNotify("");
        field->characterValidation = c.validation;
        field->characterLimit = c.limit;
        field->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.result) << c.typed;
        // Ends the edit, so the next case starts a new one under its own rules.
        field->DeactivateInputField();
    }
}

} // namespace
