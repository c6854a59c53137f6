#pragma once
// The editor's six controllers, built in this order by MapEditorController; each subscribes to its
// messages when built.

#include <string>
#include <utility>
#include <vector>

#include "dev_tools/map_editor/bus/MiniBus.h"
#include "dev_tools/map_editor/controllers/IController.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Camera;
}

namespace Tolv::MapEditor {

struct MapEditorData;
struct SaveData;
class ME_TileViewController;

/// Subscriptions of one controller, undone together by Destroy.
class BusSubscriptions {
public:
    template <class T>
    void Add(const char* name, T* owner, void (T::*method)(const MiniBus::Payload&)) {
        MiniBus::Handler handler(owner, method);
        MiniBus::SubscribeToEvent(name, handler);
        entries.emplace_back(name, std::move(handler));
    }
    void Clear();

private:
    std::vector<std::pair<std::string, MiniBus::Handler>> entries;
};

/// "loadConfig": the session starts again for the configuration in ConfigData::gridConfig.
class ConfigController final : public IController {
public:
    explicit ConfigController(MapEditorData& editorData);
    void Execute() override {}
    void Destroy() override { subscriptions.Clear(); }

    void OnLoadConfig(const MiniBus::Payload& payload);
    /// Returns every tile, layer view and the grid of the session, then starts an empty one.
    void ResetGame();

private:
    MapEditorData& data;
    BusSubscriptions subscriptions;
};

/// While a mouse button is held off the editor's menus, publishes "clickGrid" every frame.
class InputController final : public IController {
public:
    explicit InputController(MapEditorData& editorData) : data(editorData) {}
    void Execute() override;
    void Destroy() override {}

private:
    MapEditorData& data;
};

/// "updateGrid": both cameras fit the new grid.
class CameraController final : public IController {
public:
    explicit CameraController(MapEditorData& editorData);
    void Execute() override {}
    void Destroy() override { subscriptions.Clear(); }

    void UpdateGridSize(const MiniBus::Payload& payload);
    /// The orthographic size (half the visible height) that shows a grid of `size` cells:
    /// max(w x 9 x 1.3, h x 16) / 16 x 0.5 + 1.
    static float OrthographicSizeFor(Engine::Vector2Int size);

private:
    MapEditorData& data;
    Engine::Handle<Engine::Camera> mainCamera;
    Engine::Handle<Engine::Camera> uiCamera;
    BusSubscriptions subscriptions;
};

/// "createGrid", "loadGame" and "expandGrid": making, loading and growing the grid.
class GridController final : public IController {
public:
    explicit GridController(MapEditorData& editorData);
    void Execute() override {}
    void Destroy() override { subscriptions.Clear(); }

    void UpdateGrid(const MiniBus::Payload& payload);
    void CreateGrid(Engine::Vector2Int size);
    void RemoveOldGrid();
    void ClearTiles();
    void ExpandGrid(const MiniBus::Payload& payload);
    void LoadGame(const MiniBus::Payload& payload);

private:
    /// Places the tiles of a checked record on the current grid, each moved by `shift`; a tile
    /// whose id is not configured, or whose footprint leaves the grid or meets another tile of
    /// its layer, is skipped (the last two with a warning).
    void PlaceRecord(const SaveData& record, Engine::Vector2Int shift);

    MapEditorData& data;
    BusSubscriptions subscriptions;
};

/// "clickGrid": the left button puts the selected tile on the cell under the pointer (in place of
/// the selected layer's tile there), the right button erases that tile.
class ClickController final : public IController {
public:
    explicit ClickController(MapEditorData& editorData);
    void Execute() override {}
    void Destroy() override { subscriptions.Clear(); }

    void OnGridTileClicked(const MiniBus::Payload& payload);
    void OnTileSelected(const MiniBus::Payload& payload);
    void OnLayerSelected(const MiniBus::Payload& payload);
    /// The first tile at the world point whose id is configured on the selected layer, or null.
    ME_TileViewController* GetLayerTileFromGridPosition(Engine::Vector2 worldPosition) const;

private:
    MapEditorData& data;
    Engine::Handle<Engine::Camera> mainCamera;
    BusSubscriptions subscriptions;
    bool warnedNoTile = false;
};

/// "addLayer" and "selectLayer": the selected layer, and its first tile selected with it.
class LayerController final : public IController {
public:
    explicit LayerController(MapEditorData& editorData);
    void Execute() override {}
    void Destroy() override { subscriptions.Clear(); }

    void OnLayerAdd(const MiniBus::Payload& payload);
    void OnLayerSelected(const MiniBus::Payload& payload);

private:
    MapEditorData& data;
    BusSubscriptions subscriptions;
};

} // namespace Tolv::MapEditor
