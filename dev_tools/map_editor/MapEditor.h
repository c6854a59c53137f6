#pragma once
// The map editor scene's entry component: it sets up the editor's registry when created and, at
// start, its menus, its data and its controllers; then it loads the layer configuration (the
// shipped one, or the file the program was given) and closes the start popup.
//
// On the desktop the editor reads and writes map files itself: `<name>.map.json` in the data
// folder, under names ME_LoadUtils checks; the stored preference "last_map" names the last map
// saved or loaded.

#include <memory>
#include <string>

#include "dev_tools/map_editor/controllers/MapEditorController.h"
#include "dev_tools/map_editor/model/MapEditorData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Camera;
}

namespace Tolv::MapEditor {

class MapEditor final : public Engine::Component {
public:
    MapEditor() = default;
    MapEditor(const MapEditor& other) : Component(other), uiCamera(other.uiCamera) {}

    /// The editor of the loaded scene, or null.
    static MapEditor* Instance;

    std::unique_ptr<MapEditorData> data;
    Engine::Handle<Engine::Camera> uiCamera;
    std::unique_ptr<MapEditorController> controller;

    /// The layer configuration file the editor loads at start ("" for the shipped one).
    static void SetConfigFile(std::string file);
    static const std::string& ConfigFile();

    /// Reads the configuration, publishes "loadConfig" and closes the start popup; false (the
    /// popup stays, the error is logged) when the configuration cannot be read.
    bool LoadConfiguration();
    /// Reads the map file of the name and builds it ("loadGame"); the name becomes "last_map" and
    /// the map's save target. False, with a warning, for a name or file that is refused.
    bool LoadMap(const std::string& name);
    /// Writes the map under the name (the name becomes "last_map" and the save target); false
    /// when there is no grid or the name or the write is refused.
    bool SaveMap(const std::string& name);
    /// The name of the map the editor saves to ("" until one was saved or loaded).
    std::string CurrentMapName() const;

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;
};

/// Registers every component type of the map editor, with the engine's drawing and UI types.
class MapEditorComponents {
public:
    static void Register();
};

} // namespace Tolv::MapEditor
