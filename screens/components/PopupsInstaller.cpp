/*
 * Builds popups from templates and places them in the popup layer. OnCreated hands the component's
 * own fields to the static Install, which treats each path separately, so one bad template does
 * not stop the rest. The frame has to be found before placement, because its default properties
 * decide the parent.
 */
#include "screens/components/PopupsInstaller.h"

#include <memory>

#include "engine/core/EngineLog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "ui_framework/frames/UIBase.h"
#include "ui_framework/frames/UIProperties.h"
#include "ui_framework/layers/UIPopupLayer.h"

using Tolv::UISystem::UIBase;
using Tolv::UISystem::UIControlModule;
using Tolv::UISystem::UIPopupLayer;
using Tolv::UISystem::UIPopupPriority;
using Tolv::UISystem::UIPopupProperties;

namespace {

UIPopupPriority PriorityOf(const UIBase& frame) {
    // A frame whose default record is missing or is not a popup record falls back to Default
    // priority.
    const auto record =
        std::dynamic_pointer_cast<UIPopupProperties>(frame.GetDefaultPropertyClone());
    return record ? record->priority : UIPopupPriority::Default;
}

} // namespace

void PopupsInstaller::Install(UIControlModule& control, const std::vector<std::string>& templates) {
    UIPopupLayer* layer = control.popupLayer.Get();
    if (layer == nullptr) {
        Engine::EngineLog::LogError("No popup layer to install the popups in");
        return;
    }
    for (const std::string& path : templates) {
        Engine::SceneObject* popup =
            Engine::SceneTemplates::Instantiate(path, &layer->GetSceneObject());
        if (popup == nullptr) {
            Engine::EngineLog::LogError("No popup template " + path);
            continue;
        }
        UIBase* frame = popup->GetComponent<UIBase>();
        if (frame == nullptr) {
            Engine::EngineLog::LogError("The popup template " + path + " holds no popup frame");
            // The object was already instantiated under the layer, so it is destroyed to leave no
            // frameless popup behind.
            Engine::SceneObject::Destroy(popup);
            continue;
        }
        // With no parent for the priority, the popup stays directly under the layer, where it was
        // instantiated.
        if (Engine::SceneObject* parent = layer->ParentOf(PriorityOf(*frame))) {
            popup->SetParent(parent, false);
        }
        // A started module registered its frames already; later ones are registered here.
        if (control.IsInitialized()) {
            layer->Register(*frame);
            frame->Initialize(control);
        }
    }
}

void PopupsInstaller::OnCreated() {
    // With no live control module, nothing is installed and nothing is logged.
    if (UIControlModule* module = control.Get()) {
        Install(*module, popupTemplates);
    }
}

void PopupsInstaller::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<PopupsInstaller>("PopupsInstaller")
        .Reference("control", &PopupsInstaller::control)
        .Field("popupTemplates", &PopupsInstaller::popupTemplates);
}
