/*
 * Fills the component registry in one pass. The manager, transitions, frames and backgrounds each
 * register themselves through their own static function; the control module, the two layers and
 * the popup queue module are registered here, with the members that scene data may set.
 */
#include "ui_framework/layers/UISystemComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/debug/Dbg.h"
#include "ui_framework/frames/FrameComponents.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/layers/UIPopupQueueModule.h"
#include "ui_framework/manager/UIManager.h"
#include "ui_framework/transitions/TransitionComponents.h"

namespace Tolv::UISystem {

void UISystemComponents::Register() {
    Framework::Utils::Dbg::RegisterNamespace("Tolv");
    Framework::Utils::Dbg::RegisterNamespace("UISystem");
    UIManager::RegisterType();
    TransitionComponents::Register();
    FrameComponents::Register();
    UIPopupBackground::RegisterType();
    UIDarkPopupBackground::RegisterType();
    auto& registry = Engine::ComponentRegistry::Instance();
    // The strings are the names used in scene data, separate from the C++ names: renaming a member
    // leaves data readable, changing its string does not.
    registry.Register<UIControlModule>("UIControlModule")
        .Reference("panelLayer", &UIControlModule::panelLayer)
        .Reference("popupLayer", &UIControlModule::popupLayer);
    registry.Register<UIPanelLayer>("UIPanelLayer")
        .Field("priorities", &UIPanelLayer::priorities)
        .Reference("priorityTransforms", &UIPanelLayer::priorityTransforms);
    registry.Register<UIPopupLayer>("UIPopupLayer")
        .Field("priorities", &UIPopupLayer::priorities)
        .Reference("priorityTransforms", &UIPopupLayer::priorityTransforms)
        .Reference("background", &UIPopupLayer::background);
    // Has no fields to list, since its one member is the queue made at run time.
    registry.Register<UIPopupQueueModule>("UIPopupQueueModule");
}

} // namespace Tolv::UISystem
