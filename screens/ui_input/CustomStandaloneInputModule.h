#pragma once
// The screens' input module on the game's event system: the standard module's touches, mouse and
// navigation, plus a rule for several fingers. With `disableMultiTouch` on, while more than one
// finger is down and one of them is over the UI, only the first touch acts on the screens, so a
// button never takes two presses at once; fingers on the board, none over the UI, all act. A
// finger cut off by the rule that the module already follows (it pressed something while it
// was alone) still has its release processed, so what it pressed is let go.

#include <string>

#include "engine/ui/StandaloneInputModule.h"

class CustomStandaloneInputModule final : public Engine::Ui::StandaloneInputModule {
public:
    enum class InputMode { Mouse = 0, Buttons = 1 };

    /// Activate the module even without a mouse, touch or input.
    bool forceModuleActive = false;
    /// Process only the first touch while several are down and one of them is over the UI.
    bool disableMultiTouch = false;

    /// Another name for forceModuleActive.
    bool AllowActivationOnMobileDevice() const { return forceModuleActive; }
    void SetAllowActivationOnMobileDevice(bool value) { forceModuleActive = value; }
    InputMode GetInputMode() const { return InputMode::Mouse; }

    static void RegisterType();

protected:
    bool ProcessTouchEvents() override;
};
