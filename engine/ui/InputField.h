#pragma once
// A text the player edits: tapping it focuses it and puts the caret where the tap landed;
// dragging selects; typed characters are checked by the character validation (and by
// `onValidateInput` when set) and by the character limit before they are inserted. Backspace and
// Delete remove the selection or one character; the arrows, Home and End move the caret (with
// Shift they extend the selection). Return submits a single line (`onSubmit`, then the field
// ends editing and raises `onEndEdit`); Escape ends editing and puts back the text the edit
// started with. Every change of the text raises `onValueChanged`.
//
// The text is shown by `textComponent` (markup off) and `placeholder` is shown while it is
// empty; the caret and the selection are drawn over the text while the field is focused. Caret
// and selection positions count characters (code points), and the screen position of each
// character is the laid-out rectangle of the text component.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine::Ui {

class Text;
class InputField;

/// Draws the caret and selection of the input field above it.
class InputCaret : public Graphic {
public:
    Handle<InputField> field;
    void DrawGraphic(RenderContext& context, const Rect& screenRect, Color tint) override;
};

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public ISubmitHandler {
public:
    enum class CharacterValidation {
        None,
        Integer,
        Decimal,
        Alphanumeric,
        Name,
        EmailAddress,
    };
    enum class LineType {
        SingleLine,
        /// Several lines wrapped; Return submits.
        MultiLineSubmit,
        /// Return starts a new line.
        MultiLineNewline,
    };

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    /// 0: no limit; else the most characters the text may hold.
    int characterLimit = 0;
    CharacterValidation characterValidation = CharacterValidation::None;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    bool restoreOriginalTextOnEscape = true;
    /// Blinks per second; 0 keeps it shown.
    float caretBlinkRate = 0.85f;
    /// Canvas units.
    float caretWidth = 2.0f;
    Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
    /// Asked for each typed character with the text and the insertion index: the character to
    /// insert, or 0 to refuse it.
    std::function<char32_t(const std::string& text, int index, char32_t typed)> onValidateInput;
    UiValueEvent<std::string> onValueChanged;
    UiValueEvent<std::string> onSubmit;
    UiValueEvent<std::string> onEndEdit;
    std::vector<Handle<SceneObject>> onValueChangedTargets;
    std::vector<Handle<SceneObject>> onSubmitTargets;
    std::vector<Handle<SceneObject>> onEndEditTargets;

    const std::string& GetText() const { return text; }
    /// Replaces the text (cut to the limit), keeps the caret inside it, raises onValueChanged.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

    bool IsFocused() const { return focused; }
    /// Starts editing: selects the field and puts the caret at the end.
    void ActivateInputField();
    /// Ends editing and raises onEndEdit.
    void DeactivateInputField();

    int CharacterCount() const;
    int CaretPosition() const { return caret; }
    void SetCaretPosition(int position);
    int SelectionAnchor() const { return anchor; }
    /// Selects from `anchorPosition` to `caretPosition` (the caret is the moving end).
    void SetSelection(int anchorPosition, int caretPosition);
    void SelectAll() { SetSelection(0, CharacterCount()); }
    std::string SelectedText() const;
    /// The bottom-left corner on the screen of character `index` (the end of the text for the
    /// count of characters); where the caret stands before it.
    Vector2 CharacterScreenPosition(int index) const;
    /// The caret index nearest to a screen point.
    int IndexAtScreenPoint(Vector2 screenPoint) const;
    /// Whether the caret is drawn now (focused and in the shown half of its blink).
    bool CaretVisible() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnMove(AxisEventData& data) override;

    /// Whether `typed` may go in at `index` of `current` under a validation.
    static char32_t Validate(CharacterValidation validation, const std::string& current, int index,
                             char32_t typed);

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void Set(std::string value, bool notify);
    void ProcessKeys();
    void Insert(char32_t typed);
    void DeleteSelection();
    void Backspace();
    void ForwardDelete();
    /// Deletes the selection, or else the character at `index` (the caret ends there).
    void DeleteOne(int index);
    void MoveCaret(int to, bool extend);
    void Submit();
    void ShowText();
    void EnsureCaret();
    bool HasSelection() const { return anchor != caret; }
    void Changed();

    std::string text;
    bool focused = false;
    bool wasCanceled = false;
    std::string originalText;
    int caret = 0;
    int anchor = 0;
    double blinkStart = 0.0;
    std::int64_t endedFrame = -1;
    Handle<SceneObject> caretObject;

    friend class InputCaret;
};

} // namespace Engine::Ui
