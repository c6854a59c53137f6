#pragma once
// The console on the screen: the log text, the input line with its history and completion, the
// suggestion list and the quick-access menu. The log shows the last part of the buffer only (the
// buffer itself stays whole), so a long run does not lay out an ever longer text for every line.
//
// Keys while the line is edited: Return runs it (Escape neither runs nor clears it); Up on an
// empty line shows the history, and once the list is shown Up moves into it, where Up and Down
// walk the entries and Return picks one; Escape or Backspace in the list goes back to the line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Tolv::Dev::Console {

class TolvConsole;
class AutoCompleteLayoutView;
class QuickAccessMenuView;

class TolvConsoleView : public Engine::Component {
public:
    TolvConsoleView() = default;
    /// Copies the template's references, not the console or the listeners.
    TolvConsoleView(const TolvConsoleView& other)
        : Component(other)
        , rootPanel(other.rootPanel)
        , inputField(other.inputField)
        , content(other.content)
        , autoCompleteLayout(other.autoCompleteLayout)
        , autoCompletePointer(other.autoCompletePointer)
        , quickAccessMenuView(other.quickAccessMenuView) {}

    struct Constants {
        /// Lines of the log buffer the view shows at most.
        static constexpr std::size_t VISIBLE_LINES = 60;
        /// Bytes of the log buffer the view shows at most (one very long line).
        static constexpr std::size_t VISIBLE_BYTES = 12000;
    };

    Engine::Handle<Engine::SceneObject> rootPanel;
    Engine::Handle<Engine::Ui::InputField> inputField;
    Engine::Handle<Engine::Ui::Text> content;
    Engine::Handle<AutoCompleteLayoutView> autoCompleteLayout;
    Engine::Handle<Engine::SceneObject> autoCompletePointer;
    Engine::Handle<QuickAccessMenuView> quickAccessMenuView;

    /// Sets the console and listens to the input line, the suggestion list and the menu.
    void Initialize(TolvConsole& target);
    void Show();
    void Hide();
    bool IsActive() const { return GetSceneObject().IsActiveSelf(); }

    // Button operations.
    void ShowHistory();
    /// Runs the line (nothing while Escape went down this frame), empties it and focuses it again.
    void Submit();
    void ClearText();
    void Close() { Hide(); }
    void OpenQuickAccess();

    /// The part of a log buffer the view shows: at most its last VISIBLE_LINES lines and
    /// VISIBLE_BYTES bytes, starting at a line.
    static std::string_view VisibleTail(std::string_view buffer);

    static void RegisterType();

protected:
    void OnUpdate() override;
    void OnDestroyed() override;
    void OnAppQuit() override;

private:
    void SubmitText(const std::string& text);
    void SetContent(const std::string& buffer);
    void Complete();
    void ApplySuggestion(const std::string& chosen);
    /// Moves the pointer under the character at `charIndex` of the line; its x in the panel.
    Engine::Vector2 PlacePointer(int charIndex);
    void ShowHistoryAt(int charIndex);
    void OnQuickAccessClosed();
    int Caret() const;
    void FocusNextFrame();

    TolvConsole* console = nullptr;
    int lastCaretPosition = -1;
    /// The frame after which the line takes the focus again (-1: none asked).
    std::int64_t focusFrame = -1;
    Engine::Subscription logChanged;
    Engine::Subscription submitted;
    Engine::Subscription valueChanged;
    Engine::Subscription elementSelected;
    Engine::Subscription menuClosed;
};

} // namespace Tolv::Dev::Console
