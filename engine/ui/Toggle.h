#pragma once
// A switch the player taps on and off: its `graphic` (a check mark) is shown while it is on, and
// each change raises `onValueChanged` with the new state. Toggles that name the same toggle group
// are exclusive: turning one on turns the others off, and unless the group allows switching off
// a tap on the one that is on leaves it on.
//
//   {"type": "Toggle", "fields": {"isOn": true, "group": "Options", "graphic": "Check",
//     "onValueChanged": [{"component": "Layer", "method": "OnToggle", "dynamic": true}],
//     "onValueChangedTargets": ["Layer"]}}

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine::Ui {

class Graphic;
class Toggle;

class ToggleGroup : public Component {
public:
    /// Whether every toggle of the group may be off.
    bool allowSwitchOff = false;

    /// The toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// Turns every toggle off (when switching off is allowed), raising their events.
    void SetAllTogglesOff();
    const std::vector<Toggle*>& Toggles() const { return toggles; }

    static void RegisterType();

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// `toggle` turned on: the others turn off.
    void NotifyToggleOn(Toggle& toggle);
    std::vector<Toggle*> toggles;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Shown while on.
    Handle<Graphic> graphic;
    /// The object whose toggle group this toggle belongs to; none for a free toggle.
    Handle<SceneObject> group;
    UiValueEvent<bool> onValueChanged;
    std::vector<Handle<SceneObject>> onValueChangedTargets;

    bool IsOn() const { return isOn; }
    /// Sets the state, raising the change event when it changes.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void Flip();
    void ShowGraphic();

    bool isOn = false;
    ToggleGroup* registeredIn = nullptr;
};

} // namespace Engine::Ui
