/*
 * Connects the event widget to scene data in two steps. The registered fields read each event from
 * JSON and its target objects as references; later, when a frame registers the widget, each event
 * is bound to its own target list, before that frame's appear and disappear hooks can reach it.
 */
#include "ui_framework/frames/UIEventWidget.h"

#include "engine/scene/ComponentRegistry.h"

namespace Tolv::UISystem {

void UIEventWidget::OnRegistered(UIBase&) {
    // The targets are resolved once the tree is in place; the frame registers its widgets then.
    onBeforeAppear.BindTargets(onBeforeAppearTargets);
    onAfterAppear.BindTargets(onAfterAppearTargets);
    onBeforeDisappear.BindTargets(onBeforeDisappearTargets);
    onAfterDisappear.BindTargets(onAfterDisappearTargets);
}

void UIEventWidget::RegisterType() {
    using Read = std::function<void(UIEventWidget&, const Engine::Json&)>;
    // Each event takes two entries: a reader function, since the event parses itself through
    // ReadJson, and a reference list of scene objects that OnRegistered hands to BindTargets.
    Engine::ComponentRegistry::Instance()
        .Register<UIEventWidget>("UIEventWidget")
        .Field("onBeforeAppear",
               Read([](UIEventWidget& w, const Engine::Json& v) { w.onBeforeAppear.ReadJson(v); }))
        .Field("onAfterAppear",
               Read([](UIEventWidget& w, const Engine::Json& v) { w.onAfterAppear.ReadJson(v); }))
        .Field("onBeforeDisappear", Read([](UIEventWidget& w, const Engine::Json& v) {
                   w.onBeforeDisappear.ReadJson(v);
               }))
        .Field("onAfterDisappear", Read([](UIEventWidget& w, const Engine::Json& v) {
                   w.onAfterDisappear.ReadJson(v);
               }))
        .Reference("onBeforeAppearTargets", &UIEventWidget::onBeforeAppearTargets)
        .Reference("onAfterAppearTargets", &UIEventWidget::onAfterAppearTargets)
        .Reference("onBeforeDisappearTargets", &UIEventWidget::onBeforeDisappearTargets)
        .Reference("onAfterDisappearTargets", &UIEventWidget::onAfterDisappearTargets);
}

} // namespace Tolv::UISystem
