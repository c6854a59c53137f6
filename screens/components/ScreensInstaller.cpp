/*
 * Instantiates panel templates in the UI scene and connects what they contain to the UI modules.
 * OnCreated passes the component's scene data to the static Install, which can also be called
 * directly with another list. For each template it creates the panel, then registers its flight
 * targets, then its frames if the control module has already started.
 */
#include "screens/components/ScreensInstaller.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "ui_framework/flying_objects/FlyingObjectTarget.h"
#include "ui_framework/frames/UIBase.h"
#include "ui_framework/layers/UIPanelLayer.h"

using Tolv::UISystem::FlyingObjectModule;
using Tolv::UISystem::FlyingObjectTarget;
using Tolv::UISystem::UIBase;
using Tolv::UISystem::UIControlModule;
using Tolv::UISystem::UIPanelLayer;

void ScreensInstaller::Install(UIControlModule& control, const std::vector<std::string>& templates,
                               FlyingObjectModule* flying) {
    UIPanelLayer* layer = control.panelLayer.Get();
    // Without a panel layer the panels hang under the control module's own object, and their
    // frames are not registered below, since there is no layer to hold them.
    Engine::SceneObject& parent =
        layer != nullptr ? layer->GetSceneObject() : control.GetSceneObject();
    for (const std::string& path : templates) {
        Engine::SceneObject* panel = Engine::SceneTemplates::Instantiate(path, &parent);
        if (panel == nullptr) {
            Engine::EngineLog::LogError("No panel template " + path);
            continue;
        }
        // A module scans for targets when it starts; registering one again only replaces it.
        if (flying != nullptr) {
            for (FlyingObjectTarget* target : panel->GetComponentsBelow<FlyingObjectTarget>(true)) {
                target->OnRegistered(*flying);
            }
        }
        // A started module registered its frames already; later ones are registered here.
        if (control.IsInitialized() && layer != nullptr) {
            for (UIBase* frame : panel->GetComponentsBelow<UIBase>(true)) {
                // The layer gets the frame before Initialize runs, so a frame is already known to
                // its layer while it sets itself up.
                layer->Register(*frame);
                frame->Initialize(control);
            }
        }
    }
}

void ScreensInstaller::OnCreated() {
    // An empty control handle means nothing is installed; an empty flying handle only skips the
    // flight targets.
    if (UIControlModule* module = control.Get()) {
        Install(*module, panelTemplates, flying.Get());
    }
}

void ScreensInstaller::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<ScreensInstaller>("ScreensInstaller")
        .Reference("control", &ScreensInstaller::control)
        .Reference("flying", &ScreensInstaller::flying)
        .Field("panelTemplates", &ScreensInstaller::panelTemplates);
}
