/*
 * Turns four of the frame's widget hooks into events, each paired with a list of scene objects it
 * is bound to on registration. The record passed to the hooks is ignored, and setting a record or
 * unregistering the widget triggers nothing.
 */
#pragma once
// A widget that calls listeners wired in data around a frame's appear and disappear.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"
#include "ui_framework/frames/IUIWidget.h"

namespace Tolv::UISystem {

class UIEventWidget : public Engine::Component, public IUIWidget {
public:
    Engine::Ui::UiEvent onBeforeAppear;
    Engine::Ui::UiEvent onAfterAppear;
    Engine::Ui::UiEvent onBeforeDisappear;
    Engine::Ui::UiEvent onAfterDisappear;
    std::vector<Engine::Handle<Engine::SceneObject>> onBeforeAppearTargets;
    std::vector<Engine::Handle<Engine::SceneObject>> onAfterAppearTargets;
    std::vector<Engine::Handle<Engine::SceneObject>> onBeforeDisappearTargets;
    std::vector<Engine::Handle<Engine::SceneObject>> onAfterDisappearTargets;

    void OnRegistered(UIBase&) override;
    void OnPropertiesSet(UIBase&, IUIProperties*) override {}
    // When a hidden frame is shown, its object is still inactive here, because UIBase activates it
    // after this hook.
    void OnBeforeAppear(UIBase&, IUIProperties*) override { onBeforeAppear.Invoke(); }
    void OnAfterAppear(UIBase&, IUIProperties*) override { onAfterAppear.Invoke(); }
    void OnBeforeDisappear(UIBase&, IUIProperties*) override { onBeforeDisappear.Invoke(); }
    // The frame's object is already deactivated when these listeners run.
    void OnAfterDisappear(UIBase&, IUIProperties*) override { onAfterDisappear.Invoke(); }
    void OnUnregistered(UIBase&) override {}

    static void RegisterType();
};

} // namespace Tolv::UISystem
