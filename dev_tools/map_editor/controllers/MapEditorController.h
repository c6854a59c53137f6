#pragma once
// The hub of the editor's controllers: builds them in their fixed order and runs them every frame
// on the editor's main loop.

#include <memory>
#include <vector>

#include "dev_tools/map_editor/controllers/IController.h"
#include "engine/core/Delegate.h"

namespace Engine {
class SceneObject;
}

namespace Tolv::MapEditor {

struct MapEditorData;

class MapEditorController {
public:
    explicit MapEditorController(MapEditorData& data) { Init(data); }
    ~MapEditorController();
    MapEditorController(const MapEditorController&) = delete;
    MapEditorController& operator=(const MapEditorController&) = delete;

    std::vector<std::unique_ptr<IController>> controllers;
    MapEditorData* mapEditorData = nullptr;

    /// Builds ConfigController, InputController, CameraController, GridController,
    /// ClickController and LayerController, then runs Execute every frame.
    void Init(MapEditorData& data);
    void Execute();
    /// Stops the frame listener, resets every editor view under `root` (inactive ones too),
    /// destroys the controllers (each unsubscribes) and drops the session.
    void Destroy(Engine::SceneObject* root);

private:
    Engine::Delegate<void()> executeAction;
    bool listening = false;
};

} // namespace Tolv::MapEditor
