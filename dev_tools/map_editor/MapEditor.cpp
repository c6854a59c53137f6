/*
 * Runs the editor from creation to teardown and moves configuration and map files into shared
 * memory, announcing each load on the MiniBus. Creation starts the services; start then brings up
 * menus, data and controllers in that order, since the controllers work on the data and must be
 * listening before the configuration is announced. A load replaces part of the shared
 * MapEditorData only after its file has been read, and a save whose write fails puts the earlier
 * save path back. A successful load or save also stores the map name as a preference.
 */
#include "dev_tools/map_editor/MapEditor.h"

#include "dev_tools/map_editor/bus/EventConstants.h"
#include "dev_tools/map_editor/bus/MiniBus.h"
#include "dev_tools/map_editor/files/ME_LoadUtils.h"
#include "dev_tools/map_editor/menus/EditorButtons.h"
#include "dev_tools/map_editor/menus/MenuManager.h"
#include "dev_tools/map_editor/menus/Panels.h"
#include "dev_tools/map_editor/rules/ME_SaveUtils.h"
#include "dev_tools/map_editor/services/AssetConstants.h"
#include "dev_tools/map_editor/services/MapEditorServices.h"
#include "dev_tools/map_editor/views/ME_LayerViewController.h"
#include "dev_tools/map_editor/views/ME_TileViewController.h"
#include "engine/core/Application.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "framework/debug/Dbg.h"
#include "framework/persistence/IPersistenceService.h"

namespace Tolv::MapEditor {

using Framework::Utils::Dbg;

MapEditor* MapEditor::Instance = nullptr;

namespace {
// A function-local static is built on first use, so the path can be set before an editor exists,
// whatever order global objects are initialised in. It starts empty.
std::string& ConfigFileSetting() {
    static std::string file;
    return file;
}
} // namespace

void MapEditor::SetConfigFile(std::string file) {
    ConfigFileSetting() = std::move(file);
}

const std::string& MapEditor::ConfigFile() {
    return ConfigFileSetting();
}

void MapEditor::OnCreated() {
    Instance = this;
    Dbg::RegisterNamespace("MapEditor");
    Dbg::Log("Map Editor Initialization Started");
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetMultiTouchEnabled(false);
    MapEditorServices::Initialize();
}

void MapEditor::OnStart() {
    if (MenuManager* menus = MenuManager::Instance) {
        menus->InitializeMenus();
        menus->Present<MainMenu>();
        menus->Present<ConfigPopup>();
    }
    data = std::make_unique<MapEditorData>();
    // The controllers keep references into *data, so the data is made first and must outlive them.
    // They must also exist before LoadConfiguration publishes, because a message reaches only
    // handlers that are already subscribed.
    controller = std::make_unique<MapEditorController>(*data);
    // The desktop has no file picker: the configuration loads at once and the popup closes.
    LoadConfiguration();
}

void MapEditor::OnDestroyed() {
    if (controller) {
        controller->Destroy(nullptr);
    }
    // Another editor may have replaced Instance in its own OnCreated, so only the current holder
    // clears it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

bool MapEditor::LoadConfiguration() {
    if (!data) {
        return false;
    }
    std::shared_ptr<GridConfigData> config = ME_LoadUtils::LoadConfig(ConfigFile());
    if (!config) {
        if (MenuManager* menus = MenuManager::Instance) {
            if (ConfigPopup* popup = menus->Find<ConfigPopup>()) {
                popup->ShowStatus("The layer configuration cannot be read (the log says why)");
            }
        }
        return false;
    }
    // The "loadConfig" handler ignores its payload and reads gridConfig from the shared data, so
    // this must be set before the publish. The handler then keeps raw pointers into the
    // configuration, and this shared_ptr keeps them valid.
    data->config.gridConfig = std::move(config);
    data->save.configFilePath =
        ConfigFile().empty() ? ME_LoadUtils::Constants::DEFAULT_CONFIG : ConfigFile();
    MiniBus::PublishGameEvent(EventConstants::LOAD_CONFIG);
    if (MenuManager* menus = MenuManager::Instance) {
        menus->Close<ConfigPopup>();
    }
    return true;
}

bool MapEditor::LoadMap(const std::string& name) {
    if (!data) {
        return false;
    }
    std::optional<SaveData> save = ME_LoadUtils::LoadGrid(name);
    if (!save) {
        return false;
    }
    data->save = std::move(*save);
    // The file's own path fields are outside data: the editor keeps the name it checked.
    data->save.savedDataFilePath = name + ME_LoadUtils::Constants::MAP_FILE_SUFFIX;
    MiniBus::PublishGameEvent(EventConstants::LOAD_GAME);
    MapEditorServices::Persistence().Set(AssetConstants::LAST_MAP, name);
    return true;
}

bool MapEditor::SaveMap(const std::string& name) {
    // The name is tested before GenerateSaveData runs, so a bad name leaves the save record
    // untouched. A true result from GenerateSaveData stops the save.
    if (!data || !ME_LoadUtils::IsValidMapName(name) || ME_SaveUtils::GenerateSaveData(*data)) {
        return false;
    }
    const std::string previous = data->save.savedDataFilePath;
    // The path goes into the record before the write because the record itself is handed to
    // WriteGrid. If the write fails, the old path returns, so CurrentMapName still names the
    // earlier map.
    data->save.savedDataFilePath = name + ME_LoadUtils::Constants::MAP_FILE_SUFFIX;
    if (!ME_LoadUtils::WriteGrid(name, data->save)) {
        data->save.savedDataFilePath = previous;
        return false;
    }
    MapEditorServices::Persistence().Set(AssetConstants::LAST_MAP, name);
    return true;
}

std::string MapEditor::CurrentMapName() const {
    if (!data) {
        return "";
    }
    const std::string& path = data->save.savedDataFilePath;
    const std::string suffix = ME_LoadUtils::Constants::MAP_FILE_SUFFIX;
    // The size test comes first: it keeps the subtraction from wrapping below zero and rejects a
    // path that is only the suffix. With the suffix ".map.json", "cave.map.json" has 13
    // characters, loses 9 and gives "cave".
    if (path.size() <= suffix.size() ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return "";
    }
    const std::string name = path.substr(0, path.size() - suffix.size());
    return ME_LoadUtils::IsValidMapName(name) ? name : "";
}

void MapEditor::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<MapEditor>("MapEditor")
        .Reference("uiCamera", &MapEditor::uiCamera);
}

void MapEditorComponents::Register() {
    Engine::RenderComponents::Register();
    Engine::Ui::UiComponents::Register();
    Engine::BoxCollider2D::RegisterType();
    MapEditor::RegisterType();
    MenuManager::RegisterType();
    MenuAnimationController::RegisterType();
    MainMenu::RegisterType();
    ConfigPopup::RegisterType();
    GridSizePanel::RegisterType();
    LayerPanel::RegisterType();
    TilePanel::RegisterType();
    SaveLoadPanel::RegisterType();
    LayerButtonViewController::RegisterType();
    TileButtonViewController::RegisterType();
    ME_TileViewController::RegisterType();
    GenericTileViewController::RegisterType();
    ME_LayerViewController::RegisterType();
    ME_GridViewController::RegisterType();
}

} // namespace Tolv::MapEditor
