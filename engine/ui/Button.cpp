/*
 * Turns left clicks and submits into one guarded press that raises the click event. Data fills the
 * listeners and, separately, their targets, and creation joins the two.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace Engine::Ui {

void Button::OnCreated() {
    onClick.BindTargets(onClickTargets);
}

void Button::Press() {
    if (!IsLive() || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    // The other buttons leave the event untouched.
    if (data.button != PointerEventData::InputButton::Left) {
        return;
    }
    Press();
}

void Button::OnSubmit(BaseEventData& data) {
    Press();
    // The submit is marked used even when the button was not interactable and nothing was raised.
    data.Use();
}

void Button::RegisterType() {
    auto builder = ComponentRegistry::Instance().Register<Button>("Button");
    RegisterSelectableFields(builder);
    builder
        .Field("onClick", std::function<void(Button&, const Json&)>(
                              [](Button& b, const Json& v) { b.onClick.ReadJson(v); }))
        .Reference("onClickTargets", &Button::onClickTargets);
}

} // namespace Engine::Ui
