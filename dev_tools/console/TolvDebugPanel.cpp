/*
 * Keeps one shared debug panel, created from a template the first time Open is called. Close only
 * deactivates the object, so the next Open shows the same instance again. If the held panel is
 * gone, Open builds a new one, and it throws when the template yields no usable panel.
 */
#include "dev_tools/console/TolvDebugPanel.h"

#include "dev_tools/console/GameConsole.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"

#include <stdexcept>
#include <string>

namespace Tolv::Dev::Console {

namespace {

// Holds a handle instead of a raw pointer, so callers test Get() for null before using the panel.
Engine::Handle<TolvDebugPanel>& Made() {
    static Engine::Handle<TolvDebugPanel> panel;
    return panel;
}

} // namespace

TolvDebugPanel* TolvDebugPanel::Current() {
    return Made().Get();
}

TolvDebugPanel* TolvDebugPanel::Open() {
    if (Made().Get() == nullptr) {
        Engine::SceneObject* object =
            Engine::SceneTemplates::Instantiate(GameConsole::Constants::DEBUG_PANEL_RESOURCE);
        TolvDebugPanel* panel =
            object != nullptr ? object->GetComponent<TolvDebugPanel>() : nullptr;
        if (panel == nullptr) {
            // An object without the panel component is destroyed before the throw, so a failed
            // attempt leaves nothing behind in the scene.
            if (object != nullptr) {
                Engine::SceneObject::Destroy(object);
            }
            throw std::runtime_error("the debug-options panel \"" +
                                     std::string(GameConsole::Constants::DEBUG_PANEL_RESOURCE) +
                                     "\" cannot be made");
        }
        object->KeepAcrossSceneLoads();
        // Stored only after every check has passed, so after a failure the next Open tries again.
        Made() = Engine::Handle<TolvDebugPanel>(panel);
    }
    TolvDebugPanel* panel = Made().Get();
    panel->GetSceneObject().SetActive(true);
    return panel;
}

void TolvDebugPanel::Close() {
    GetSceneObject().SetActive(false);
}

void TolvDebugPanel::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<TolvDebugPanel>("TolvDebugPanel");
    Engine::ComponentMethods::Instance().Register<TolvDebugPanel>("Close", &TolvDebugPanel::Close);
}

} // namespace Tolv::Dev::Console
