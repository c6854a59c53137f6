#pragma once
// The standard input module: touches when there are any (all of them, or only the first while
// multi-touch is off), else the mouse with its three buttons and wheel; then keyboard navigation
// of the selection by the "Horizontal" and "Vertical" axes (arrows and WASD, repeating while
// held) and the "Submit" (Return, keypad Enter) and "Cancel" (Escape) buttons.

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/ui/PointerInputModule.h"

namespace Engine {
struct Touch;
} // namespace Engine

namespace Engine::Ui {

class StandaloneInputModule : public PointerInputModule {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    /// Moves per second while an axis is held, after the first repeat delay.
    float inputActionsPerSecond = 10.0f;
    float repeatDelay = 0.5f;
    bool allowMultiTouch = true;

    void Process() override;

    /// The value of a named axis from the keyboard: -1, 0 or 1; 0 for an unknown name.
    static float GetAxisRaw(const std::string& name);
    /// Whether a named button went down this frame.
    static bool GetButtonDown(const std::string& name);

    static void RegisterType();

protected:
    void OnDisabled() override;
    /// Returns whether any touch was processed. A module with its own rule for several fingers
    /// (which of them act on the UI) overrides it and calls ProcessTouch for each one it keeps.
    virtual bool ProcessTouchEvents();
    void ProcessTouch(const Touch& touch);
    void ProcessMouseEvent();
    bool SendSubmitEventToSelectedObject();
    bool SendMoveEventToSelectedObject();

private:
    Vector2 lastMousePosition;
    bool mouseSeen = false;
    int consecutiveMoves = 0;
    double nextMoveTime = 0;
    Vector2 lastMoveVector;
};

} // namespace Engine::Ui
