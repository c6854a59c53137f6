#pragma once
// The console's open button in a corner of the screen: three taps, each within `tripleTapTime`
// of the one before, toggle the console; so does the settings' toggle key in any frame. The
// corner comes from the settings (no button for TriggerPosition::None).

#include "dev_tools/console/TolvConsoleSettings.h"
#include "engine/core/Subscription.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace Tolv::Dev::Console {

class TolvConsole;

class TolvConsoleTrigger : public Engine::Component {
public:
    TolvConsoleTrigger() = default;
    TolvConsoleTrigger(const TolvConsoleTrigger& other)
        : Component(other)
        , button(other.button)
        , tripleTapTime(other.tripleTapTime) {}

    Engine::Handle<Engine::Ui::Button> button;
    float tripleTapTime = 0.5f;

    void Initialize(TolvConsole& target) { console = &target; }
    /// One tap on the button.
    void OnClicked();

    int TapCount() const { return tapCount; }
    float Timer() const { return timer; }

    /// Puts the button in a corner ((0, 1), (1, 1), (1, 0), (0, 0) for top left, top right,
    /// bottom right, bottom left) or hides it for None.
    static void Place(Engine::SceneObject& buttonObject, TriggerPosition position);

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void Toggle();

    TolvConsole* console = nullptr;
    float timer = 0.0f;
    int tapCount = 0;
    Engine::KeyCode toggleKey = Engine::KeyCode::None;
    Engine::Subscription clicked;
};

} // namespace Tolv::Dev::Console
