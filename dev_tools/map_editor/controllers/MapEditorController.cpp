/*
 * Ties the lifetime of the editor's controllers to one per-frame callback. Init builds them around
 * a shared MapEditorData and registers Execute with the main loop, which then runs them in the
 * order they were built. Destroy undoes this in reverse dependency order: callback, views,
 * controllers, session.
 */
#include "dev_tools/map_editor/controllers/MapEditorController.h"

#include "dev_tools/map_editor/controllers/Controllers.h"
#include "dev_tools/map_editor/model/MapEditorData.h"
#include "dev_tools/map_editor/services/MapEditorServices.h"
#include "dev_tools/map_editor/views/EditorViewController.h"
#include "engine/scene/SceneObject.h"
#include "framework/main_loop/IMainLoopService.h"

namespace Tolv::MapEditor {

// With no root the views are not reset here. After an explicit Destroy this second call finds
// nothing left to undo.
MapEditorController::~MapEditorController() {
    Destroy(nullptr);
}

void MapEditorController::Init(MapEditorData& data) {
    mapEditorData = &data;
    controllers.push_back(std::make_unique<ConfigController>(data));
    controllers.push_back(std::make_unique<InputController>(data));
    controllers.push_back(std::make_unique<CameraController>(data));
    controllers.push_back(std::make_unique<GridController>(data));
    controllers.push_back(std::make_unique<ClickController>(data));
    controllers.push_back(std::make_unique<LayerController>(data));
    executeAction = Engine::Delegate<void()>(this, &MapEditorController::Execute);
    // Without initialized services the controllers still exist, but nothing registered here calls
    // Execute, and listening stays false so that Destroy removes no listener.
    if (MapEditorServices::IsInitialized()) {
        MapEditorServices::MainLoop().AddUpdateListener(executeAction);
        listening = true;
    }
}

void MapEditorController::Execute() {
    for (const std::unique_ptr<IController>& controller : controllers) {
        controller->Execute();
    }
}

void MapEditorController::Destroy(Engine::SceneObject* root) {
    if (listening && MapEditorServices::IsInitialized()) {
        MapEditorServices::MainLoop().RemoveUpdateListener(executeAction);
    }
    listening = false;
    if (root != nullptr && MapEditorServices::IsInitialized()) {
        for (EditorViewController* view : root->GetComponentsBelow<EditorViewController>(true)) {
            view->OnReset();
        }
    }
    // Runs after the views are reset and before the session is dropped, so both steps still find
    // the controllers' shared data in place.
    for (const std::unique_ptr<IController>& controller : controllers) {
        controller->Destroy();
    }
    controllers.clear();
    if (mapEditorData != nullptr) {
        mapEditorData->session.reset();
    }
    mapEditorData = nullptr;
}

} // namespace Tolv::MapEditor
