/*
 * Adds the plain panel, the plain popup and the event widget to the shared component registry;
 * both frames also get their id and default record as fields that scene data can fill.
 */
#include "ui_framework/frames/FrameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui_framework/frames/UIEventWidget.h"
#include "ui_framework/frames/UIPanel.h"
#include "ui_framework/frames/UIPopup.h"

namespace Tolv::UISystem {

void FrameComponents::Register() {
    auto& registry = Engine::ComponentRegistry::Instance();
    auto panel = registry.Register<UIPanel<>>("UIPanel");
    UIFrame<UIPanelProperties>::RegisterFrameFields(panel);
    auto popup = registry.Register<UIPopup<>>("UIPopup");
    UIFrame<UIPopupProperties>::RegisterFrameFields(popup);
    UIEventWidget::RegisterType();
}

} // namespace Tolv::UISystem
