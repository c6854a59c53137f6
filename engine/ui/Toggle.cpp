/*
 * Keeps each toggle's state, its check mark and its group in step. Taps and submits reach Set
 * through Flip, and code reaches it through SetIsOn or SetIsOnWithoutNotify; reading from data and
 * OnEnabled write isOn directly, so they raise no event. A toggle is in its group's list only
 * between OnEnabled and OnDisabled, and the list holds plain pointers. When one turns on, the
 * group sends the others back through Set.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace Engine::Ui {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles) {
        if (t->IsOn()) {
            on.push_back(t);
        }
    }
    return on;
}

// Set refuses to turn off the last toggle on unless allowSwitchOff is true, so the flag is raised
// for the loop and then put back. The loop walks a copy because change handlers may enable or
// disable toggles, which edits the list.
void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles)) {
        t->SetIsOn(false);
    }
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) {
        toggles.push_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    toggles.erase(std::remove(toggles.begin(), toggles.end(), &toggle), toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    for (Toggle* t : std::vector<Toggle*>(toggles)) {
        if (t != &toggle) {
            t->SetIsOn(false);
        }
    }
}

void ToggleGroup::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

ToggleGroup* Toggle::Group() const {
    SceneObject* object = group.Get();
    return object != nullptr ? object->GetComponent<ToggleGroup>() : nullptr;
}

void Toggle::OnCreated() {
    onValueChanged.calls.BindTargets(onValueChangedTargets);
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (ToggleGroup* g = Group()) {
        registeredIn = g;
        g->Register(*this);
        // A group holds one toggle that is on: the first one already on keeps it.
        if (isOn) {
            // This toggle is already registered, so the list of active ones includes it and has to
            // be searched for another.
            for (Toggle* other : g->ActiveToggles()) {
                if (other != this) {
                    isOn = false;
                    break;
                }
            }
        }
    }
    ShowGraphic();
}

void Toggle::OnDisabled() {
    // Leaves the group it joined, even if the group handle has since come to name another.
    if (registeredIn != nullptr) {
        registeredIn->Unregister(*this);
        registeredIn = nullptr;
    }
    Selectable::OnDisabled();
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* g = registeredIn;
    if (!value && isOn && g != nullptr && !g->allowSwitchOff && IsLive()) {
        // The last one on in a group that must keep one stays on.
        bool another = false;
        for (Toggle* t : g->toggles) {
            another = another || (t != this && t->IsOn());
        }
        if (!another) {
            return;
        }
    }
    if (value == isOn) {
        return;
    }
    // The state must change before the group is told. With A on and B tapped, B is on first, so
    // A's Set(false) finds another toggle on and goes through; A's event is raised before B's.
    isOn = value;
    if (isOn && g != nullptr) {
        g->NotifyToggleOn(*this);
    }
    ShowGraphic();
    if (notify) {
        onValueChanged.Invoke(isOn);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.Get()) {
        mark->SetEnabled(isOn);
    }
}

void Toggle::Flip() {
    if (IsLive() && IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::Left) {
        Flip();
    }
}

void Toggle::OnSubmit(BaseEventData& data) {
    Flip();
    data.Use();
}

void Toggle::RegisterType() {
    auto builder = ComponentRegistry::Instance().Register<Toggle>("Toggle");
    RegisterSelectableFields(builder);
    using Read = std::function<void(Toggle&, const Json&)>;
    builder.Field("isOn", Read([](Toggle& t, const Json& v) { FromJson(v, t.isOn); }))
        .Reference("graphic", &Toggle::graphic)
        .Reference("group", &Toggle::group)
        .Field("onValueChanged",
               Read([](Toggle& t, const Json& v) { t.onValueChanged.calls.ReadJson(v); }))
        .Reference("onValueChangedTargets", &Toggle::onValueChangedTargets);
}

} // namespace Engine::Ui
