/*
 * Lets the user edit a text by keyboard and pointer, and draws the caret or selection over it.
 * Positions count code points, not bytes, so each edit decodes the UTF-8 text, changes it and
 * encodes it again. While focused, OnUpdate hands the frame's input to ProcessKeys, whose edits
 * end in Changed, which shows the text and tells the listeners. ActivateInputField starts an edit;
 * submitting, Escape, deselection, disabling and loss of interactability all end it through
 * DeactivateInputField. The selection lies between anchor and caret, in either order.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace Engine::Ui {

namespace {

std::u32string Decode(const std::string& utf8) {
    std::u32string out;
    for (const auto& [cp, byte] : TextLayout::Decode(utf8)) {
        out.push_back(cp);
    }
    return out;
}

std::string Encode(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        AppendUtf8(out, cp);
    }
    return out;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsLetter(char32_t c) {
    // Beyond ASCII this takes the code points from 0xC0 up to 0x24F, leaving out the
    // multiplication and division signs that lie among them.
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x250);
}

bool KeyDown(KeyCode key) {
    return Input::Instance().GetKeyDown(key);
}

bool Shift() {
    return Input::Instance().GetKey(KeyCode::LeftShift) ||
           Input::Instance().GetKey(KeyCode::RightShift);
}

bool Control() {
    return Input::Instance().GetKey(KeyCode::LeftControl) ||
           Input::Instance().GetKey(KeyCode::RightControl);
}

} // namespace

// Returns the character to insert, which may differ from the one typed, or 0 to refuse it. Insert
// passes the text with the selection already taken out, so index is the place where the character
// would go.
char32_t InputField::Validate(CharacterValidation validation, const std::string& current, int index,
                              char32_t c) {
    const std::u32string text = Decode(current);
    const auto has = [&](char32_t x) { return text.find(x) != std::u32string::npos; };
    // Stays 0 at the start of the text, which is neither a letter nor a dot, so the rules below
    // need no case of their own for it.
    const char32_t before = index > 0 && index <= static_cast<int>(text.size())
                                ? text[static_cast<std::size_t>(index - 1)]
                                : 0;
    switch (validation) {
    case CharacterValidation::None:
        return c;
    case CharacterValidation::Integer:
        if (IsDigit(c)) {
            // Nothing may go in front of a minus sign: with "-5" a digit typed at index 0 is
            // refused, at index 1 it is accepted.
            return index == 0 && has(U'-') ? 0 : c;
        }
        return c == U'-' && index == 0 && !has(U'-') ? c : 0;
    case CharacterValidation::Decimal:
        if (IsDigit(c)) {
            return index == 0 && has(U'-') ? 0 : c;
        }
        if (c == U'-') {
            return index == 0 && !has(U'-') ? c : 0;
        }
        // A comma is stored as a point, so looking for a point is enough to refuse a second
        // separator: "1" and a comma give "1.", and a further comma or point is dropped.
        return (c == U'.' || c == U',') && !has(U'.') && !(index == 0 && has(U'-')) ? U'.' : 0;
    case CharacterValidation::Alphanumeric:
        // IsLetter also takes accented letters, so the bound keeps this to ASCII.
        return IsDigit(c) || (c < 0x80 && IsLetter(c)) ? c : 0;
    case CharacterValidation::Name:
        if (IsLetter(c)) {
            return c;
        }
        // A space or an apostrophe only after a letter.
        return (c == U' ' || c == U'\'') && IsLetter(before) ? c : 0;
    case CharacterValidation::EmailAddress: {
        if (IsDigit(c) || (c < 0x80 && IsLetter(c))) {
            return c;
        }
        if (c == U'@') {
            return has(U'@') ? 0 : c;
        }
        if (c == U'.') {
            // Refuses a dot at the start or straight after another dot; only the character before
            // is looked at.
            return before == U'.' || index == 0 ? 0 : c;
        }
        static const std::u32string allowed = U"!#$%&'*+-/=?^_`{|}~";
        return allowed.find(c) != std::u32string::npos ? c : 0;
    }
    }
    return c;
}

void InputField::OnCreated() {
    onValueChanged.calls.BindTargets(onValueChangedTargets);
    onSubmit.calls.BindTargets(onSubmitTargets);
    onEndEdit.calls.BindTargets(onEndEditTargets);
}

void InputField::OnEnabled() {
    Selectable::OnEnabled();
    ShowText();
}

void InputField::OnDisabled() {
    // Ends the edit while the field is being disabled, so onEndEdit is sent for it as well.
    if (focused) {
        DeactivateInputField();
    }
    Selectable::OnDisabled();
}

int InputField::CharacterCount() const {
    return static_cast<int>(Decode(text).size());
}

// Replaces the whole text without running the character validation. The limit cuts by code points
// and is off at 0 or below. The comparison comes after the cut, so with a limit of 3 setting
// "abcd" over "abc" changes nothing and sends no event.
void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0) {
        std::u32string chars = Decode(value);
        if (static_cast<int>(chars.size()) > characterLimit) {
            chars.resize(static_cast<std::size_t>(characterLimit));
            value = Encode(chars);
        }
    }
    if (value == text) {
        return;
    }
    text = std::move(value);
    const int count = CharacterCount();
    // A shorter text may leave the caret or anchor past its end, and later edits use them as
    // indices.
    caret = std::min(caret, count);
    anchor = std::min(anchor, count);
    ShowText();
    if (notify) {
        onValueChanged.Invoke(text);
    }
}

// The common end of each key edit. The blink starts over, so the caret is visible right after a
// change.
void InputField::Changed() {
    ShowText();
    blinkStart = Time::UnscaledTimeSinceStart();
    onValueChanged.Invoke(text);
}

void InputField::ShowText() {
    if (Text* shown = textComponent.Get()) {
        // Rich text is turned off so that what the user types is shown as typed.
        shown->richText = false;
        shown->wordWrapping = lineType != LineType::SingleLine;
        shown->SetText(text);
    }
    if (Graphic* hint = placeholder.Get()) {
        hint->SetEnabled(text.empty());
    }
}

void InputField::EnsureCaret() {
    Text* shown = textComponent.Get();
    // One caret object serves all edits; a new one is made only when the handle no longer gives an
    // object.
    if (caretObject.Get() != nullptr || shown == nullptr) {
        return;
    }
    SceneObject* object = SceneObject::Create("Caret", &shown->GetSceneObject());
    RectTransform& rect = object->AddRectTransform();
    RectLayout::Stretch(rect, {0, 0}, {1, 1});
    auto& drawer = object->AddComponent<InputCaret>();
    // The caret covers the whole text, so as a ray target it would take the pointer from the
    // field.
    drawer.raycastTarget = false;
    drawer.field = Handle<InputField>(this);
    caretObject = Handle<SceneObject>(object);
}

// Starts an edit with the caret at the end and nothing selected. On a field already focused it
// keeps the caret and the original text, and only makes sure the object is selected.
void InputField::ActivateInputField() {
    if (!IsLive() || !IsInteractable()) {
        return;
    }
    if (!focused) {
        focused = true;
        wasCanceled = false;
        originalText = text;
        caret = anchor = CharacterCount();
        blinkStart = Time::UnscaledTimeSinceStart();
        EnsureCaret();
    }
    // Focus is set before the selection changes, because selecting sends events, and handlers that
    // run then should find the edit already begun.
    if (EventSystem* system = EventSystem::Current();
        system != nullptr && system->SelectedObject() != &GetSceneObject()) {
        system->SetSelectedObject(&GetSceneObject());
    }
}

// Ends the edit and sends onEndEdit once. Focus is cleared first, so a call that comes back here
// from a listener returns at once. The frame is noted for OnSubmit, which must not reopen the
// field on the same key press.
void InputField::DeactivateInputField() {
    if (!focused) {
        return;
    }
    focused = false;
    endedFrame = Time::FrameCount();
    // The text from the start of the edit is put back before onEndEdit goes out, so its listeners
    // receive the restored text.
    if (wasCanceled && restoreOriginalTextOnEscape) {
        SetText(originalText);
    }
    anchor = caret;
    onEndEdit.Invoke(text);
}

void InputField::SetCaretPosition(int position) {
    // Out of range positions move to the nearest end: 99 in "abc" becomes 3.
    caret = anchor = std::clamp(position, 0, CharacterCount());
    blinkStart = Time::UnscaledTimeSinceStart();
}

void InputField::SetSelection(int anchorPosition, int caretPosition) {
    const int count = CharacterCount();
    // The two ends are clamped apart and not put in order, so a selection may run backwards, with
    // the caret before the anchor.
    anchor = std::clamp(anchorPosition, 0, count);
    caret = std::clamp(caretPosition, 0, count);
    blinkStart = Time::UnscaledTimeSinceStart();
}

std::string InputField::SelectedText() const {
    const std::u32string chars = Decode(text);
    // The order of the ends does not matter: anchor 4 and caret 1 give characters 1, 2 and 3.
    const auto from = static_cast<std::size_t>(std::min(anchor, caret));
    const auto to = static_cast<std::size_t>(std::max(anchor, caret));
    return Encode(chars.substr(from, to - from));
}

// The lower left corner of the caret at an index: the left edge of that character, or the right
// edge of the last one for an index at or past the end.
Vector2 InputField::CharacterScreenPosition(int index) const {
    const Text* shown = textComponent.Get();
    if (shown == nullptr) {
        return {};
    }
    const int count = shown->CharacterCount();
    if (count == 0) {
        // An empty text: where its first line starts.
        const Rect r = shown->ScreenRect();
        const auto& lines = shown->Lines();
        const float x = r.x + (r.width) * AlignmentOnAxis(shown->alignment, 0);
        if (lines.empty()) {
            return {x, r.y};
        }
        const Rect local = shown->GetRectTransform()->GetRect();
        // Line positions are in the text's local units, so they are scaled by the ratio of screen
        // height to local height.
        const float ky = local.height != 0.0f ? r.height / local.height : 1.0f;
        return {x, r.y + (lines[0].top - lines[0].height - local.y) * ky};
    }
    if (index < count) {
        const Rect c = shown->CharacterScreenRect(static_cast<std::size_t>(std::max(index, 0)));
        return {c.x, c.y};
    }
    const Rect last = shown->CharacterScreenRect(static_cast<std::size_t>(count - 1));
    if (shown->Characters().back().codepoint == U'\n') {
        // After a final line break the caret stands at the start of the empty last line.
        const Rect first = shown->CharacterScreenRect(0);
        return {first.x, last.y - last.height};
    }
    return {last.x + last.width, last.y};
}

// Tries each caret stop, from before the first character to after the last, and returns the
// closest; of two equally close, the earlier one wins.
int InputField::IndexAtScreenPoint(Vector2 point) const {
    const Text* shown = textComponent.Get();
    if (shown == nullptr) {
        return 0;
    }
    const int count = shown->CharacterCount();
    int best = count;
    float bestDistance = 1e30f;
    // The line under the point, then the nearest caret stop on it.
    for (int i = 0; i <= count; ++i) {
        const Vector2 at = CharacterScreenPosition(i);
        const Rect cell =
            shown->CharacterScreenRect(static_cast<std::size_t>(std::min(i, count - 1)));
        const float lineHeight = count > 0 ? cell.height : 0.0f;
        const float dy = point.y < at.y                ? at.y - point.y
                         : point.y > at.y + lineHeight ? point.y - (at.y + lineHeight)
                                                       : 0.0f;
        const float distance = dy * 10000.0f + std::fabs(point.x - at.x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

bool InputField::CaretVisible() const {
    if (!focused) {
        return false;
    }
    if (caretBlinkRate <= 0.0f) {
        return true;
    }
    // The rate is in blinks per second and the caret shows in the first half of each. At a rate of
    // 0.8 it shows after 0.5 seconds (phase 0.4) and is hidden after 1 second (phase 0.8).
    const double phase = (Time::UnscaledTimeSinceStart() - blinkStart) * caretBlinkRate;
    return phase - std::floor(phase) < 0.5;
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerEventData::InputButton::Left || !IsInteractable()) {
        return;
    }
    ActivateInputField();
    // Must follow the activation, which puts the caret at the end when an edit starts. It sets the
    // anchor too, so a drag selects from here.
    SetCaretPosition(IndexAtScreenPoint(data.position));
}

void InputField::OnPointerClick(PointerEventData&) {
}

void InputField::OnBeginDrag(PointerEventData& data) {
    OnDrag(data);
}

void InputField::OnDrag(PointerEventData& data) {
    if (focused && data.button == PointerEventData::InputButton::Left) {
        // Only the caret follows the pointer; the anchor stays where the press put it, and the
        // text between them is selected.
        caret = IndexAtScreenPoint(data.position);
    }
}

void InputField::OnEndDrag(PointerEventData&) {
}

void InputField::OnSubmit(BaseEventData& data) {
    // The Return that ended an edit this frame does not start the next one.
    if (!focused && endedFrame != Time::FrameCount()) {
        ActivateInputField();
    }
    // The event is used up even when no edit starts.
    data.Use();
}

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
}

void InputField::OnDeselect(BaseEventData& data) {
    // Selecting another object, or none, therefore ends the edit and sends onEndEdit.
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::OnMove(AxisEventData& data) {
    if (focused) {
        data.Use(); // the arrows move the caret while editing
        return;
    }
    Selectable::OnMove(data);
}

void InputField::OnUpdate() {
    Selectable::OnUpdate();
    if (focused && IsLive()) {
        ProcessKeys();
    }
}

void InputField::ProcessKeys() {
    // A field that stops being interactable during an edit gives up focus before it takes any more
    // keys.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const std::string typed = Input::Instance().InputString();
    // Typed characters go in before the editing keys are looked at, so a Backspace in the same
    // frame acts on the text with them in it.
    for (const auto& [cp, byte] : TextLayout::Decode(typed)) {
        Insert(cp);
    }
    // Counted before the deletions below, so it may be too large by the time End uses it;
    // MoveCaret clamps it to the text as it is then.
    const int count = CharacterCount();
    if (Control() && KeyDown(KeyCode::A)) {
        SelectAll();
    }
    if (KeyDown(KeyCode::Backspace)) {
        Backspace();
    }
    if (KeyDown(KeyCode::Delete)) {
        ForwardDelete();
    }
    if (KeyDown(KeyCode::LeftArrow)) {
        // Without Shift an arrow first closes a selection at its edge on that side: with anchor 2
        // and caret 5, Left goes to 2 and Right to 5. With Shift it moves the caret by one and
        // keeps the anchor.
        MoveCaret(HasSelection() && !Shift() ? std::min(anchor, caret) : caret - 1, Shift());
    }
    if (KeyDown(KeyCode::RightArrow)) {
        MoveCaret(HasSelection() && !Shift() ? std::max(anchor, caret) : caret + 1, Shift());
    }
    if (KeyDown(KeyCode::Home)) {
        MoveCaret(0, Shift());
    }
    if (KeyDown(KeyCode::End)) {
        MoveCaret(count, Shift());
    }
    if (KeyDown(KeyCode::Return) || KeyDown(KeyCode::KeypadEnter)) {
        // Only MultiLineNewline puts in a line break. The other types submit and leave, since the
        // edit is over and no further key of this frame applies.
        if (lineType == LineType::MultiLineNewline) {
            Insert(U'\n');
        } else {
            Submit();
            return;
        }
    }
    if (KeyDown(KeyCode::Escape)) {
        // Set before the edit ends, because DeactivateInputField reads it to decide whether to
        // restore the text.
        wasCanceled = true;
        DeactivateInputField();
    }
}

void InputField::Submit() {
    // Listeners of onSubmit run before those of onEndEdit, while the field is still focused. If
    // one of them ends the edit, the call below does nothing.
    onSubmit.Invoke(text);
    DeactivateInputField();
}

void InputField::MoveCaret(int to, bool extend) {
    // The clamp lets callers pass one step past either end, such as -1 from Left at the start.
    caret = std::clamp(to, 0, CharacterCount());
    if (!extend) {
        anchor = caret;
    }
    blinkStart = Time::UnscaledTimeSinceStart();
}

// Changes the text and closes the selection but tells nobody; the caller must follow it with
// Changed.
void InputField::DeleteSelection() {
    std::u32string chars = Decode(text);
    const auto from = static_cast<std::size_t>(std::min(anchor, caret));
    const auto to = static_cast<std::size_t>(std::max(anchor, caret));
    chars.erase(from, to - from);
    text = Encode(chars);
    caret = anchor = static_cast<int>(from);
}

// Puts one character in place of the selection. The selection is taken out of a copy and the field
// is written only after each test has passed, so a refused character leaves both text and
// selection as they were.
void InputField::Insert(char32_t typed) {
    if (readOnly || (typed < 0x20 && typed != U'\n') || typed == 0x7F) {
        return;
    }
    if (typed == U'\n' && lineType != LineType::MultiLineNewline) {
        return;
    }
    const int at = std::min(anchor, caret);
    std::string without = text;
    if (HasSelection()) {
        std::u32string chars = Decode(text);
        chars.erase(static_cast<std::size_t>(at),
                    static_cast<std::size_t>(std::max(anchor, caret) - at));
        without = Encode(chars);
    }
    char32_t accepted = Validate(characterValidation, without, at, typed);
    // The custom check comes after the built-in one and sees its result, a comma already made a
    // point for instance; it may replace the character or refuse it with 0.
    if (accepted != 0 && onValidateInput) {
        accepted = onValidateInput(without, at, accepted);
    }
    if (accepted == 0) {
        return;
    }
    std::u32string chars = Decode(without);
    // The limit is held against the text without the selection, so typing over a selection works
    // in a full field: with a limit of 5 and two characters of "hello" selected, three remain and
    // the new one fits.
    if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) {
        return;
    }
    chars.insert(static_cast<std::size_t>(at), 1, accepted);
    text = Encode(chars);
    caret = anchor = at + 1;
    Changed();
}

void InputField::Backspace() {
    // At the start of the text this passes -1, which DeleteOne ignores unless there is a selection
    // to remove.
    DeleteOne(caret - 1);
}

void InputField::ForwardDelete() {
    DeleteOne(caret);
}

void InputField::DeleteOne(int index) {
    if (readOnly) {
        return;
    }
    // A selection goes as a whole and the index is then ignored, so Backspace and Delete do the
    // same to it.
    if (HasSelection()) {
        DeleteSelection();
        Changed();
        return;
    }
    std::u32string chars = Decode(text);
    if (index < 0 || index >= static_cast<int>(chars.size())) {
        return;
    }
    chars.erase(static_cast<std::size_t>(index), 1);
    text = Encode(chars);
    // The caret ends where the character was: Backspace with the caret at 3 removes index 2 and
    // leaves the caret at 2.
    caret = anchor = index;
    Changed();
}

// Draws the selection if there is one and otherwise the blinking caret, never both. The colours
// come from the field; of the tint only the alpha is used, so the caret fades with its canvas
// groups.
void InputCaret::DrawGraphic(RenderContext& context, const Rect&, Color tint) {
    const InputField* edited = field.Get();
    if (edited == nullptr || !edited->focused) {
        return;
    }
    const Text* shown = edited->textComponent.Get();
    if (shown == nullptr || shown->GetRectTransform() == nullptr) {
        return;
    }
    const Rect local = shown->GetRectTransform()->GetRect();
    const Rect screen = shown->ScreenRect();
    const float kx = local.width != 0.0f ? screen.width / local.width : 1.0f;
    const float ky = local.height != 0.0f ? screen.height / local.height : 1.0f;
    const auto& chars = shown->Characters();
    // An empty text has no character to measure, so the line height is estimated from the font
    // size: 20 gives 23.4.
    const float lineHeight = chars.empty() ? shown->fontSize * 1.17f : chars.front().rect.height;
    if (edited->HasSelection()) {
        const int from = std::min(edited->anchor, edited->caret);
        const int to = std::max(edited->anchor, edited->caret);
        const Color c = edited->selectionColor;
        // The indices belong to the field's text and the rectangles to the text component, so the
        // loop also stops at the last character the component holds.
        for (int i = from; i < to && i < static_cast<int>(chars.size()); ++i) {
            const Rect r = shown->CharacterScreenRect(static_cast<std::size_t>(i));
            context.FillRect(r, {c.r, c.g, c.b, c.a * tint.a});
        }
        return;
    }
    if (!edited->CaretVisible()) {
        return;
    }
    const Vector2 at = edited->CharacterScreenPosition(edited->caret);
    const Color c = edited->caretColor;
    // The caret is at least one pixel wide however small the scale: a width of 2 at a scale of
    // 0.25 would be 0.5 and is drawn as 1.
    context.FillRect({at.x, at.y, std::max(1.0f, edited->caretWidth * kx), lineHeight * ky},
                     {c.r, c.g, c.b, c.a * tint.a});
}

void InputField::RegisterType() {
    auto builder = ComponentRegistry::Instance().Register<InputField>("InputField");
    RegisterSelectableFields(builder);
    using Read = std::function<void(InputField&, const Json&)>;
    builder.Reference("textComponent", &InputField::textComponent)
        .Reference("placeholder", &InputField::placeholder)
        .Field("text", Read([](InputField& f, const Json& v) {
                   // A value that is no string leaves the text alone, whereas the named choices
                   // below fall back to a default.
                   if (v.is_string()) {
                       f.SetTextWithoutNotify(v.get<std::string>());
                   }
               }))
        .Field("characterLimit", &InputField::characterLimit)
        .Field("characterValidation", Read([](InputField& f, const Json& v) {
                   const std::string name = v.is_string() ? v.get<std::string>() : "";
                   using V = CharacterValidation;
                   // An unknown name gives None, so a misspelt one accepts each character that
                   // Insert lets through.
                   f.characterValidation = name == "Integer"        ? V::Integer
                                           : name == "Decimal"      ? V::Decimal
                                           : name == "Alphanumeric" ? V::Alphanumeric
                                           : name == "Name"         ? V::Name
                                           : name == "EmailAddress" ? V::EmailAddress
                                                                    : V::None;
               }))
        .Field("lineType", Read([](InputField& f, const Json& v) {
                   const std::string name = v.is_string() ? v.get<std::string>() : "";
                   f.lineType = name == "MultiLineSubmit"    ? LineType::MultiLineSubmit
                                : name == "MultiLineNewline" ? LineType::MultiLineNewline
                                                             : LineType::SingleLine;
               }))
        .Field("readOnly", &InputField::readOnly)
        .Field("restoreOriginalTextOnEscape", &InputField::restoreOriginalTextOnEscape)
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Field("caretWidth", &InputField::caretWidth)
        .Field("caretColor",
               Read([](InputField& f, const Json& v) { f.caretColor = Graphic::ReadColor(v); }))
        .Field("selectionColor",
               Read([](InputField& f, const Json& v) { f.selectionColor = Graphic::ReadColor(v); }))
        .Field("onValueChanged",
               Read([](InputField& f, const Json& v) { f.onValueChanged.calls.ReadJson(v); }))
        .Reference("onValueChangedTargets", &InputField::onValueChangedTargets)
        .Field("onSubmit", Read([](InputField& f, const Json& v) { f.onSubmit.calls.ReadJson(v); }))
        .Reference("onSubmitTargets", &InputField::onSubmitTargets)
        .Field("onEndEdit",
               Read([](InputField& f, const Json& v) { f.onEndEdit.calls.ReadJson(v); }))
        .Reference("onEndEditTargets", &InputField::onEndEditTargets);
}

} // namespace Engine::Ui
