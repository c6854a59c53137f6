/*
 * Counts taps on a button and polls one key, and both routes end in Toggle, which does nothing
 * until Initialize has supplied a console. OnCreated reads the settings once, so key and corner
 * are fixed from then on. OnClicked and OnUpdate share the tap counter and its timer: a tap
 * restarts the timer, and its running out clears the count.
 */
#include "dev_tools/console/TolvConsoleTrigger.h"

#include "dev_tools/console/TolvConsole.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::Dev::Console {

void TolvConsoleTrigger::OnCreated() {
    const TolvConsoleSettings& settings = TolvConsoleSettings::Instance();
    // A name that matches no key gives None, which turns the key check in OnUpdate off.
    toggleKey = Engine::KeyCodeFromName(settings.ToggleKey()).value_or(Engine::KeyCode::None);
    if (Engine::Ui::Button* pressable = button.Get()) {
        clicked = pressable->onClick.listeners.Subscribe([this] { OnClicked(); });
        Place(pressable->GetSceneObject(), settings.Position());
    }
}

void TolvConsoleTrigger::Place(Engine::SceneObject& buttonObject, TriggerPosition position) {
    if (position == TriggerPosition::None) {
        buttonObject.SetActive(false);
        return;
    }
    Engine::Vector2 corner;
    switch (position) {
    case TriggerPosition::TopLeft:
        corner = {0, 1};
        break;
    case TriggerPosition::TopRight:
        corner = {1, 1};
        break;
    case TriggerPosition::BottomRight:
        corner = {1, 0};
        break;
    case TriggerPosition::BottomLeft:
    case TriggerPosition::None:
        corner = {0, 0};
        break;
    }
    if (Engine::RectTransform* rect = buttonObject.GetRectTransform()) {
        // Equal anchors keep the button's own size, and the matching pivot puts that same corner
        // of the button exactly on the parent's corner.
        rect->lowerAnchor = corner;
        rect->upperAnchor = corner;
        rect->pivot = corner;
        rect->anchoredPosition = {0, 0};
    }
}

void TolvConsoleTrigger::OnClicked() {
    ++tapCount;
    timer = tripleTapTime;
    // The third tap makes the count 3, toggles and starts again from 0, so a fourth tap counts as
    // a first.
    if (tapCount > 2) {
        timer = 0.0f;
        tapCount = 0;
        Toggle();
    }
}

void TolvConsoleTrigger::Toggle() {
    if (console != nullptr) {
        console->Toggle();
    }
}

void TolvConsoleTrigger::OnUpdate() {
    if (toggleKey != Engine::KeyCode::None && Engine::Input::Instance().GetKeyDown(toggleKey)) {
        Toggle();
    }
    if (timer > 0.0f) {
        // Unscaled time lets the tap count expire even while the game's time scale is zero.
        timer -= static_cast<float>(Engine::Time::UnscaledDeltaTime());
        if (timer <= 0.0f) {
            timer = 0.0f;
            tapCount = 0;
        }
    }
}

void TolvConsoleTrigger::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<TolvConsoleTrigger>("TolvConsoleTrigger")
        .Field("tripleTapTime", &TolvConsoleTrigger::tripleTapTime)
        .Reference("button", &TolvConsoleTrigger::button);
}

} // namespace Tolv::Dev::Console
