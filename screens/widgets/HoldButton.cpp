/*
 * Counts unscaled time while the button is held and invokes onClick each time the count passes
 * holdTime. A press restarts the count, and OnUpdate then advances it, with at most one repeat per
 * update.
 */
#include "screens/widgets/HoldButton.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

void HoldButton::OnPointerDown(Engine::Ui::PointerEventData& data) {
    Button::OnPointerDown(data);
    if (IsInteractable()) {
        timer = 0.0f;
    }
}

void HoldButton::OnUpdate() {
    Button::OnUpdate();
    // While the button is not interactable or not pressed the timer keeps its value.
    if (!IsInteractable() || !IsPressed()) {
        return;
    }
    timer += static_cast<float>(Engine::Time::UnscaledDeltaTime());
    if (timer > holdTime) {
        onClick.Invoke();
        // With the defaults the timer restarts at 0.32, so the next repeat needs only a little
        // over 0.08 seconds more. Any excess over holdTime is dropped.
        timer = intervalTime < holdTime ? intervalTime : 0.0f;
    }
}

void HoldButton::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<HoldButton>("HoldButton");
    RegisterSelectableFields(builder);
    builder
        .Field("onClick", std::function<void(HoldButton&, const Engine::Json&)>(
                              [](HoldButton& b, const Engine::Json& v) { b.onClick.ReadJson(v); }))
        .Reference("onClickTargets",
                   static_cast<std::vector<Engine::Handle<Engine::SceneObject>> HoldButton::*>(
                       &HoldButton::onClickTargets))
        .Field("holdTime", &HoldButton::holdTime)
        .Field("intervalTime", &HoldButton::intervalTime);
}
