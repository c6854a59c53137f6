/*
 * Connects the console's log and commands to an input field, a suggestion list and a menu.
 * Initialize must run first, since it sets the console and subscribes to the widgets; the log
 * subscription lasts only from Show to Hide. Text changes and caret moves both lead to Complete,
 * which looks up the token left of the caret and fills the list, and a picked entry returns
 * through ApplySuggestion. OnUpdate handles the arrow keys and carries out focus requests, which
 * FocusNextFrame merely records.
 */
#include "dev_tools/console/TolvConsoleView.h"

#include "dev_tools/console/AutoCompleteLayoutView.h"
#include "dev_tools/console/QuickAccessMenuView.h"
#include "dev_tools/console/Statement.h"
#include "dev_tools/console/TolvConsole.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"

namespace Tolv::Dev::Console {

namespace {

using Engine::KeyCode;

bool KeyDown(KeyCode key) {
    return Engine::Input::Instance().GetKeyDown(key);
}
bool KeyUp(KeyCode key) {
    return Engine::Input::Instance().GetKeyUp(key);
}

// The input field counts characters (code points); the statement counts bytes of UTF-8.
int ByteOfCharacter(const std::string& text, int character) {
    // Zero and negative positions pass through unchanged, so the -1 that a caret at 0 produces
    // stays a position before the text.
    if (character <= 0) {
        return character;
    }
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the top bits 10, so only bytes that start a character are
        // counted. In "aéb" the starts are bytes 0, 1 and 3, and character 2 gives byte 3.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == character) {
                return static_cast<int>(i);
            }
            ++seen;
        }
    }
    // A position past the end keeps its distance from it: character 4 of "ab" gives 2 + (4 - 2) =
    // 4.
    return static_cast<int>(text.size()) + (character - seen);
}

// The reverse of ByteOfCharacter for positions inside the text: it counts the character starts
// before `byte`, so byte 3 of "aéb" gives 2. Offsets past the end give the full character count.
int CharacterOfByte(const std::string& text, int byte) {
    int characters = 0;
    for (int i = 0; i < byte && i < static_cast<int>(text.size()); ++i) {
        if ((static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    return characters;
}

} // namespace

std::string_view TolvConsoleView::VisibleTail(std::string_view buffer) {
    // The lowest start the size limit allows: 500 for a buffer of 12500 bytes, and 0 for one that
    // fits.
    const std::size_t limit =
        buffer.size() > Constants::VISIBLE_BYTES ? buffer.size() - Constants::VISIBLE_BYTES : 0;
    std::size_t end = buffer.size();
    // Counted as a break, it would use up one of the VISIBLE_LINES and the view would show one
    // line fewer.
    if (end > 0 && buffer[end - 1] == '\n') {
        --end; // the line break that closes the last line
    }
    std::size_t start = end;
    std::size_t lines = 0;
    while (start > limit) {
        // Going backwards, the 60th break is the one just before the last 60 lines, so the text
        // after it is the answer. With 61 lines there are 60 breaks between them, and just the
        // first line is dropped.
        if (buffer[start - 1] == '\n' && ++lines == Constants::VISIBLE_LINES) {
            return buffer.substr(start);
        }
        --start;
    }
    if (start > 0) {
        // Cut by size: begin at the next whole line when there is one.
        const std::size_t next = buffer.find('\n', start);
        // A break at or after `end` merely closes the last line, and starting behind it would
        // leave nothing to show. One very long line therefore keeps the start that the size limit
        // gave it.
        if (next != std::string_view::npos && next < end) {
            start = next + 1;
        }
    }
    return buffer.substr(start);
}

void TolvConsoleView::Initialize(TolvConsole& target) {
    console = &target;
    if (Engine::Ui::InputField* field = inputField.Get()) {
        // The handlers capture `this`, so the subscriptions are kept in members and OnDestroyed
        // resets them.
        submitted = field->onSubmit.listeners.Subscribe(
            [this](const std::string& text) { SubmitText(text); });
        valueChanged =
            field->onValueChanged.listeners.Subscribe([this](const std::string&) { Complete(); });
    }
    if (AutoCompleteLayoutView* list = autoCompleteLayout.Get()) {
        elementSelected = list->OnElementSelected.Subscribe(
            [this](const AutoCompleteLayoutView&, const std::string& chosen) {
                ApplySuggestion(chosen);
            });
    }
    if (QuickAccessMenuView* menu = quickAccessMenuView.Get()) {
        menu->Initialize(target);
        menuClosed = menu->OnClosed.Subscribe([this] { OnQuickAccessClosed(); });
    }
}

void TolvConsoleView::Show() {
    // The log is followed only while the view is shown. The SetContent call at the end catches up
    // on what was logged while it was hidden.
    logChanged = TolvConsole::Logger().OnLogChanged.Subscribe(
        [this](const TolvConsoleLogger&, const std::string& text) { SetContent(text); });
    GetSceneObject().SetActive(true);
    if (Engine::Ui::InputField* field = inputField.Get()) {
        field->ActivateInputField();
    }
    // The field has just been activated directly, so a focus request left from before is dropped.
    focusFrame = -1;
    SetContent(TolvConsole::Logger().Content());
}

void TolvConsoleView::Hide() {
    logChanged.Reset();
    GetSceneObject().SetActive(false);
}

void TolvConsoleView::SetContent(const std::string& buffer) {
    if (Engine::Ui::Text* log = content.Get()) {
        log->SetText(std::string(VisibleTail(buffer)));
    }
}

void TolvConsoleView::FocusNextFrame() {
    // Only the frame number is stored. OnUpdate acts once the frame count is greater, so a request
    // made in frame 100 is carried out in frame 101 at the earliest, and a later request replaces
    // an earlier one.
    focusFrame = Engine::Time::FrameCount();
}

int TolvConsoleView::Caret() const {
    const Engine::Ui::InputField* field = inputField.Get();
    return field != nullptr ? field->CaretPosition() : 0;
}

// Runs the pending focus request first, then the keys, then the caret check, so the last step sees
// caret moves made by the first two. Without a field or a list nothing happens, and a pending
// request stays pending.
void TolvConsoleView::OnUpdate() {
    Engine::Ui::InputField* field = inputField.Get();
    AutoCompleteLayoutView* list = autoCompleteLayout.Get();
    if (field == nullptr || list == nullptr) {
        return;
    }
    if (focusFrame >= 0 && Engine::Time::FrameCount() > focusFrame) {
        // A frame later than the key that asked for it, so that key does not reach the line.
        focusFrame = -1;
        field->ActivateInputField();
        field->SetCaretPosition(field->CharacterCount());
    }
    if (field->IsFocused()) {
        if (KeyDown(KeyCode::UpArrow) && field->GetText().empty() && !list->IsShown() &&
            !console->GetHistory().empty()) {
            ShowHistoryAt(Caret());
        } else if (list->IsShown()) {
            // lastCaretPosition still holds the caret from the end of an earlier update. Putting
            // it back undoes a move that Up made in the line, so the caret check below does not
            // see one and rebuild the list.
            if (KeyDown(KeyCode::UpArrow) && lastCaretPosition >= 0) {
                field->SetCaretPosition(lastCaretPosition);
            }
            // Focus moves on release, not on press. When a press of Up on an empty line has opened
            // the history, releasing the key enters it, provided the field still has the focus.
            if (KeyUp(KeyCode::UpArrow)) {
                list->FocusFirst();
            }
        }
    } else if ((KeyDown(KeyCode::Escape) || KeyDown(KeyCode::Backspace)) && list->IsFocused()) {
        FocusNextFrame();
    }
    // Moving the caret without editing sends no value change, yet it can put another token left of
    // the caret. The initial -1 differs from any caret position from 0 up, so the first pass also
    // completes.
    if (Caret() != lastCaretPosition) {
        Complete();
        lastCaretPosition = Caret();
    }
}

Engine::Vector2 TolvConsoleView::PlacePointer(int charIndex) {
    Engine::SceneObject* pointer = autoCompletePointer.Get();
    Engine::Ui::InputField* field = inputField.Get();
    if (pointer == nullptr || pointer->GetRectTransform() == nullptr || field == nullptr) {
        return {};
    }
    Engine::RectTransform& rect = *pointer->GetRectTransform();
    const auto* marker = pointer->GetComponent<Engine::Ui::Graphic>();
    // Only x is adjusted; the pointer keeps its own height.
    const Engine::Vector2 target = field->CharacterScreenPosition(charIndex);
    if (marker != nullptr) {
        const Engine::Rect onScreen = marker->ScreenRect();
        const float width = rect.GetRect().width;
        // Converts screen distance to the pointer's local units. A marker 20 wide on screen and 10
        // wide locally has scale 2, so a target 30 to its right moves it by 15. A zero width gives
        // scale 0 and leaves the pointer where it is, which also avoids dividing by zero.
        const float scale = width > 0.0f ? onScreen.width / width : 0.0f;
        if (scale > 0.0f) {
            rect.anchoredPosition.x += (target.x - onScreen.x) / scale;
        }
    }
    return rect.anchoredPosition;
}

void TolvConsoleView::ShowHistoryAt(int charIndex) {
    AutoCompleteLayoutView* list = autoCompleteLayout.Get();
    if (list == nullptr || console == nullptr || console->GetHistory().empty()) {
        return;
    }
    list->SetElements(console->GetHistory(), PlacePointer(charIndex));
}

void TolvConsoleView::Complete() {
    Engine::Ui::InputField* field = inputField.Get();
    AutoCompleteLayoutView* list = autoCompleteLayout.Get();
    if (field == nullptr || list == nullptr || console == nullptr) {
        return;
    }
    const std::string& line = field->GetText();
    // An empty line offers no completion; the history is shown for it only on request, by Up or
    // ShowHistory.
    if (line.empty()) {
        list->ClearElements();
        return;
    }
    const Statement statement(line, true);
    // The caret sits between characters, so the one to its left is at Caret() - 1: with the caret
    // at 3 after "abc", character 2 is looked up. Its index is converted because tokens are
    // located by byte.
    const Console::Token* found = statement.GetTokenAt(ByteOfCharacter(line, Caret() - 1));
    if (found == nullptr) {
        list->ClearElements();
        return;
    }
    const Engine::Vector2 at = PlacePointer(CharacterOfByte(line, found->StartIndex));
    const std::string typed = found->Text();
    // Token 0 is the command name and the rest are its parameters, which count from 0, so token 2
    // asks for completions of parameter 1.
    const std::vector<std::string> suggestions =
        found->TokenIndex == 0 ? console->GetCommands(typed)
                               : console->GetParameterAutoComplete(statement.Instruction(),
                                                                   found->TokenIndex - 1, typed);
    // A single suggestion equal to the typed text has nothing to add, so the list closes instead
    // of offering it.
    if (suggestions.empty() || (suggestions.size() == 1 && suggestions.front() == typed)) {
        list->ClearElements();
        return;
    }
    list->SetElements(suggestions, at);
}

void TolvConsoleView::ApplySuggestion(const std::string& chosen) {
    Engine::Ui::InputField* field = inputField.Get();
    if (AutoCompleteLayoutView* list = autoCompleteLayout.Get()) {
        list->ClearElements();
    }
    if (field == nullptr) {
        return;
    }
    const std::string line = field->GetText();
    Statement statement(line, true);
    // With an empty statement, as when a history entry is picked on an empty line, the choice
    // becomes the whole line. Otherwise only one token is replaced and the rest of the line is
    // kept.
    std::string result = chosen;
    if (statement.Length() > 0) {
        const Console::Token* found = statement.GetTokenAt(ByteOfCharacter(line, Caret() - 1));
        statement.ReplaceToken(found->TokenIndex, chosen);
        result = statement.Text();
    }
    field->SetText(result);
    field->SetCaretPosition(field->CharacterCount());
    FocusNextFrame();
}

void TolvConsoleView::ShowHistory() {
    AutoCompleteLayoutView* list = autoCompleteLayout.Get();
    if (list == nullptr) {
        return;
    }
    if (list->IsShown()) {
        list->ClearElements();
    } else {
        ShowHistoryAt(Caret());
    }
}

void TolvConsoleView::Submit() {
    if (const Engine::Ui::InputField* field = inputField.Get()) {
        SubmitText(field->GetText());
    }
}

void TolvConsoleView::SubmitText(const std::string& text) {
    if (KeyDown(KeyCode::Escape) || console == nullptr) {
        return;
    }
    const std::string line = text; // the field's text changes below
    // Runs before the field is emptied, so the command comes from the copy and the next line
    // starts blank.
    console->Execute(line);
    if (Engine::Ui::InputField* field = inputField.Get()) {
        field->SetText("");
    }
    FocusNextFrame();
}

void TolvConsoleView::ClearText() {
    if (Engine::Ui::InputField* field = inputField.Get()) {
        field->SetText("");
    }
    FocusNextFrame();
}

void TolvConsoleView::OpenQuickAccess() {
    // The root panel stays hidden until the menu reports OnClosed, which brings it back through
    // OnQuickAccessClosed.
    if (Engine::SceneObject* panel = rootPanel.Get()) {
        panel->SetActive(false);
    }
    if (QuickAccessMenuView* menu = quickAccessMenuView.Get()) {
        menu->Show();
    }
}

void TolvConsoleView::OnQuickAccessClosed() {
    if (Engine::SceneObject* panel = rootPanel.Get()) {
        panel->SetActive(true);
    }
    FocusNextFrame();
}

void TolvConsoleView::OnDestroyed() {
    // Each handler holds a plain `this`, so none may stay subscribed once the view is gone.
    logChanged.Reset();
    submitted.Reset();
    valueChanged.Reset();
    elementSelected.Reset();
    menuClosed.Reset();
}

void TolvConsoleView::OnAppQuit() {
    Engine::SceneObject::Destroy(&GetSceneObject());
}

void TolvConsoleView::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<TolvConsoleView>("TolvConsoleView")
        .Reference("rootPanel", &TolvConsoleView::rootPanel)
        .Reference("inputField", &TolvConsoleView::inputField)
        .Reference("content", &TolvConsoleView::content)
        .Reference("autoCompleteLayout", &TolvConsoleView::autoCompleteLayout)
        .Reference("autoCompletePointer", &TolvConsoleView::autoCompletePointer)
        .Reference("quickAccessMenuView", &TolvConsoleView::quickAccessMenuView);
    auto& methods = Engine::ComponentMethods::Instance();
    // The strings are the names by which the button operations are looked up, so a renamed method
    // must keep its string or have the users of that name changed too.
    methods.Register<TolvConsoleView>("ShowHistory", &TolvConsoleView::ShowHistory);
    methods.Register<TolvConsoleView>("Submit", &TolvConsoleView::Submit);
    methods.Register<TolvConsoleView>("ClearText", &TolvConsoleView::ClearText);
    methods.Register<TolvConsoleView>("Close", &TolvConsoleView::Close);
    methods.Register<TolvConsoleView>("OpenQuickAccess", &TolvConsoleView::OpenQuickAccess);
}

} // namespace Tolv::Dev::Console
