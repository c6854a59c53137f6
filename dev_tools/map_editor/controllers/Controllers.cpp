/*
 * Turns bus messages into changes of the session: its layers, grid, tiles, selection and cameras.
 * A loaded configuration starts a new session and its layer views, which the grid code then reuses
 * each time it replaces the grid. Held mouse buttons become click messages, which are resolved to
 * a cell and then to a tile to place, replace or erase. The handlers share MapEditorData and
 * mostly use data.session without a null check, so "loadConfig" must be handled before the grid,
 * click and layer messages. Handlers run inside the publish call, so a message sent from a handler
 * is finished before that handler goes on.
 */
#include "dev_tools/map_editor/controllers/Controllers.h"

#include <algorithm>

#include "dev_tools/map_editor/MapEditor.h"
#include "dev_tools/map_editor/bus/EventConstants.h"
#include "dev_tools/map_editor/model/MapEditorData.h"
#include "dev_tools/map_editor/rules/ME_GridUtils.h"
#include "dev_tools/map_editor/rules/ME_LayerUtils.h"
#include "dev_tools/map_editor/rules/ME_SaveUtils.h"
#include "dev_tools/map_editor/services/IAssetService.h"
#include "dev_tools/map_editor/services/MapEditorServices.h"
#include "dev_tools/map_editor/views/ME_LayerViewController.h"
#include "dev_tools/map_editor/views/ME_TileViewController.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"

namespace Tolv::MapEditor {

using Framework::Utils::Dbg;

namespace {

std::string SizeText(Engine::Vector2Int size) {
    return std::to_string(size.x) + " x " + std::to_string(size.y);
}

// The payload stores the pointer itself, so Get returns a pointer to a pointer. The stored type
// must be exactly LayerConfigData*; a const LayerConfigData* would not match and would give null,
// like a missing key.
LayerConfigData* LayerOf(const MiniBus::Payload& payload) {
    LayerConfigData* const* layer =
        MiniBus::Get<LayerConfigData*>(payload, EventConstants::LAYER_CONFIG_DATA);
    return layer == nullptr ? nullptr : *layer;
}

} // namespace

void BusSubscriptions::Clear() {
    for (const auto& [name, handler] : entries) {
        MiniBus::UnsubscribeFromEvent(name, handler);
    }
    // Emptying the list makes a second Clear harmless: it would otherwise remove an equal handler
    // subscribed since.
    entries.clear();
}

// Configuration.

ConfigController::ConfigController(MapEditorData& editorData) : data(editorData) {
    subscriptions.Add(EventConstants::LOAD_CONFIG, this, &ConfigController::OnLoadConfig);
}

void ConfigController::ResetGame() {
    // There may be no session yet, as on the first configuration load; then there is nothing to
    // return and only the new session is made.
    if (data.session) {
        IAssetService& assets = MapEditorServices::Asset();
        for (const auto& [name, view] : data.session->layerViewDict) {
            for (ME_TileViewController* tile : view->data.tiles) {
                if (tile != nullptr) {
                    assets.ReturnAsset(&tile->GetSceneObject());
                }
            }
            view->OnReset();
        }
        // The old grid's per-cell arrays belong to the old layers: the grid goes with them.
        ME_GridUtils::RemoveGrid(*data.session);
    }
    data.session = std::make_unique<SessionData>();
}

void ConfigController::OnLoadConfig(const MiniBus::Payload& /*payload*/) {
    ResetGame();
    // Both dictionaries hold raw pointers into a configuration, so they are emptied before the new
    // one is looked at, even when there is none to read.
    data.config.layerDict.clear();
    data.config.tileConfigDict.clear();
    if (!data.config.gridConfig) {
        return;
    }
    for (const std::shared_ptr<LayerConfigData>& layer : data.config.gridConfig->layerList) {
        // Layers are keyed by name: the first of two with the same name wins, and the later one is
        // dropped along with its tiles.
        if (!layer || data.config.layerDict.count(layer->name) != 0) {
            continue;
        }
        layer->Initialize();
        data.config.layerDict.emplace(layer->name, layer.get());
        for (const std::shared_ptr<TileConfigData>& tile : layer->tileList) {
            // Only a size of 0 x 0 counts as unset and becomes one cell; 0 x 2, for example, stays
            // as it is. This is settled before CreateLayer and before the tile can be placed.
            if (tile->size.x == 0 && tile->size.y == 0) {
                tile->size = {1, 1};
            }
            // emplace keeps the existing entry, so when a tile id occurs twice, even in different
            // layers, the first one is used.
            data.config.tileConfigDict.emplace(tile->id, tile.get());
        }
        ME_LayerUtils::CreateLayer(data, *layer);
    }
}

// Input.

void InputController::Execute() {
    Engine::Input& input = Engine::Input::Instance();
    // The left button wins when both are held: the message then carries true and the click paints
    // instead of erasing.
    const bool left = input.GetMouseButton(0);
    if (!left && !input.GetMouseButton(1)) {
        return;
    }
    const Engine::Vector2 pointer = input.MousePosition();
    // A press on the editor's own menus is theirs, not the grid's.
    if (input.IsOverUi(pointer)) {
        return;
    }
    MiniBus::PublishGameEvent(EventConstants::CLICK_GRID, {{EventConstants::POS, pointer},
                                                           {EventConstants::IS_LEFT_CLICK, left}});
}

// Cameras.

CameraController::CameraController(MapEditorData& editorData) : data(editorData) {
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        mainCamera = Engine::Handle<Engine::Camera>(camera);
    }
    if (MapEditor::Instance != nullptr) {
        uiCamera = MapEditor::Instance->uiCamera;
    }
    subscriptions.Add(EventConstants::UPDATE_GRID_SIZE, this, &CameraController::UpdateGridSize);
}

// For 20 x 10 cells, wide is 180 x 1.3 = 234 and tall is 160, so the result is 234 / 16 x 0.5 + 1
// = 8.3125. For 10 x 10, tall wins with 160 over 117 and gives 6. The added 1 leaves a margin and
// keeps the size above zero for an empty grid.
float CameraController::OrthographicSizeFor(Engine::Vector2Int size) {
    const float wide = static_cast<float>(size.x * 9) * 1.3f;
    const auto tall = static_cast<float>(size.y * 16);
    return std::max(wide, tall) / 16.0f * 0.5f + 1.0f;
}

void CameraController::UpdateGridSize(const MiniBus::Payload& payload) {
    const auto* size = MiniBus::Get<Engine::Vector2Int>(payload, EventConstants::SIZE);
    if (size == nullptr) {
        return;
    }
    const float orthographicSize = OrthographicSizeFor(*size);
    for (const Engine::Handle<Engine::Camera>& camera : {mainCamera, uiCamera}) {
        if (Engine::Camera* target = camera.Get()) {
            target->orthographicSize = orthographicSize;
        }
    }
}

// Grid.

GridController::GridController(MapEditorData& editorData) : data(editorData) {
    subscriptions.Add(EventConstants::CREATE_GRID, this, &GridController::UpdateGrid);
    subscriptions.Add(EventConstants::LOAD_GAME, this, &GridController::LoadGame);
    subscriptions.Add(EventConstants::EXPAND_GRID, this, &GridController::ExpandGrid);
}

void GridController::UpdateGrid(const MiniBus::Payload& payload) {
    const auto* size = MiniBus::Get<Engine::Vector2Int>(payload, EventConstants::SIZE);
    if (size == nullptr) {
        Dbg::LogWarning("Map editor: a grid needs a size");
        return;
    }
    // The size is checked before anything is removed, so a refused request leaves the present grid
    // and its tiles in place.
    if (!ME_GridUtils::IsValidSize(*size)) {
        Dbg::LogWarning("Map editor: a grid of " + SizeText(*size) +
                        " cells is refused; each side must be 0 to 256");
        return;
    }
    RemoveOldGrid();
    ClearTiles();
    CreateGrid(*size);
}

void GridController::RemoveOldGrid() {
    SessionData& session = *data.session;
    Engine::SceneObject* parking = MapEditorServices::Asset().GetParentTransform();
    // CreateGrid makes the layer views children of the grid object. They are moved to the asset
    // service's parent first, so that they do not go away with the grid and can be attached to the
    // next one.
    for (const auto& [name, view] : session.layerViewDict) {
        view->GetSceneObject().SetParent(parking);
    }
    ME_GridUtils::RemoveGrid(session);
}

void GridController::ClearTiles() {
    IAssetService& assets = MapEditorServices::Asset();
    for (const auto& [name, view] : data.session->layerViewDict) {
        // The loop variable is a reference to the stored pointer, so setting it to null clears the
        // layer's own entry and no returned tile stays reachable from there.
        for (ME_TileViewController*& tile : view->data.tiles) {
            if (tile != nullptr) {
                assets.ReturnAsset(&tile->GetSceneObject());
                tile = nullptr;
            }
        }
        // In mapping, 0 marks a free cell and 1 a covered one; the layer views themselves stay for
        // the next grid.
        std::fill(view->data.mapping.begin(), view->data.mapping.end(), std::int16_t{0});
    }
}

void GridController::CreateGrid(Engine::Vector2Int size) {
    SessionData& session = *data.session;
    const GridData gridData = ME_GridUtils::MakeGridData(size);
    ME_GridViewController* grid = ME_GridUtils::CreateGrid(gridData);
    // Without a grid no size message goes out, so the cameras keep their setting.
    if (grid == nullptr) {
        Dbg::LogError("Map editor: the grid template cannot be found");
        return;
    }
    session.grid = grid;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const Engine::Vector2 centre = ME_GridUtils::CellCentre(gridData, {x, y});
            Engine::SceneObject* marker = ME_GridUtils::CreateGridTile(
                {centre.x, centre.y, 0.0f}, {0.95f, 0.95f, 1.0f}, {0.0f, 0.0f, 0.0f});
            if (marker != nullptr) {
                marker->SetParent(&grid->GetSceneObject());
                grid->markers.emplace_back(marker);
            }
        }
    }
    const auto cells = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
    for (const auto& [name, view] : session.layerViewDict) {
        // Each layer gets one entry per cell in both arrays, so a 3 x 2 grid gives 6. This must be
        // done before tiles are placed, because placement tests and marks these entries.
        view->data.mapping.assign(cells, 0);
        view->data.tiles.assign(cells, nullptr);
        view->GetSceneObject().SetParent(&grid->GetSceneObject());
    }
    // Published last, so that handlers of the message find the grid and its layers complete.
    MiniBus::PublishGameEvent(EventConstants::UPDATE_GRID_SIZE, {{EventConstants::SIZE, size}});
}

// The record must be checked or freshly generated, since its width is used as a divisor when cells
// are worked out.
void GridController::PlaceRecord(const SaveData& record, Engine::Vector2Int shift) {
    SessionData& session = *data.session;
    if (session.grid == nullptr) {
        return;
    }
    const GridData& grid = session.grid->data;
    const Engine::Vector2Int gridSize = grid.Size();
    const int width = record.gridSize.x;
    for (const LayerSaveData& layer : record.grid) {
        for (std::size_t i = 0; i < layer.tileMap.size(); ++i) {
            const std::int16_t index = layer.tileMap[i];
            // A tileMap entry is an index into the layer's own tileList; a negative or too large
            // one means that no tile is placed for that cell.
            if (index < 0 || static_cast<std::size_t>(index) >= layer.tileList.size()) {
                continue;
            }
            const std::string& id = layer.tileList[static_cast<std::size_t>(index)];
            const TileConfigData* config = data.config.FindTile(id);
            // The layer comes from the tile's present configuration, not from the record, so a
            // tile that was configured onto another layer since the save is placed there.
            ME_LayerViewController* view =
                config == nullptr ? nullptr : session.FindLayerView(config->layer);
            if (id.empty() || config == nullptr || view == nullptr) {
                continue;
            }
            // Cells are stored row by row. With width 4, i = 6 gives column 2 and row 1; a shift
            // of (1, 0) then moves the tile to (3, 1).
            const Engine::Vector2Int cell{static_cast<int>(i) % width + shift.x,
                                          static_cast<int>(i) / width + shift.y};
            // Tiles are placed in record order, so of two that overlap on a layer the earlier one
            // stays.
            if (!ME_LayerUtils::CanPlaceTile(view->data, cell, config->size, gridSize)) {
                Dbg::LogWarning("Map editor: tile " + id + " at (" + std::to_string(cell.x) + ", " +
                                std::to_string(cell.y) +
                                ") leaves the grid or covers another tile of its layer; skipped");
                continue;
            }
            ME_LayerUtils::PlaceTile(*view, grid, *config, cell);
        }
    }
}

void GridController::LoadGame(const MiniBus::Payload& /*payload*/) {
    // The whole record is checked before the old grid goes, so a refused map leaves the current
    // one on screen.
    const std::string problem = ME_SaveUtils::Check(data.save);
    if (!problem.empty()) {
        Dbg::LogWarning("Map editor: the map is refused: " + problem);
        return;
    }
    RemoveOldGrid();
    ClearTiles();
    CreateGrid(data.save.gridSize);
    PlaceRecord(data.save, {0, 0});
}

void GridController::ExpandGrid(const MiniBus::Payload& payload) {
    SessionData& session = *data.session;
    if (session.grid == nullptr) {
        Dbg::LogWarning("Map editor: make a grid before growing it");
        return;
    }
    const auto* whereTo = MiniBus::Get<std::string>(payload, EventConstants::WHERE_TO);
    const std::string side = whereTo == nullptr ? "" : *whereTo;
    const Engine::Vector2Int size = session.grid->data.Size();
    Engine::Vector2Int newSize = size;
    Engine::Vector2Int shift{0, 0};
    // Cells count up from 0, so growing at "left" or "up" frees column or row 0 by moving the
    // tiles one cell. Growing 4 x 3 to the "left" gives 5 x 3, and a tile at (0, 2) lands on (1,
    // 2); "right" and "bottom" move nothing.
    if (side == "right" || side == "left") {
        newSize.x += 1;
        shift.x = side == "left" ? 1 : 0;
    } else if (side == "bottom" || side == "up") {
        newSize.y += 1;
        shift.y = side == "up" ? 1 : 0;
    }
    if (!ME_GridUtils::IsValidSize(newSize)) {
        Dbg::LogWarning("Map editor: the grid cannot grow beyond 256 cells a side");
        return;
    }
    // The tiles are captured while they still stand on the grid, because ClearTiles removes them
    // next. A true result ends the request with the grid unchanged.
    if (ME_SaveUtils::GenerateSaveData(data)) {
        return;
    }
    const SaveData record = data.save;
    RemoveOldGrid();
    ClearTiles();
    CreateGrid(newSize);
    PlaceRecord(record, shift);
}

// Clicks.

ClickController::ClickController(MapEditorData& editorData) : data(editorData) {
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        mainCamera = Engine::Handle<Engine::Camera>(camera);
    }
    subscriptions.Add(EventConstants::CLICK_GRID, this, &ClickController::OnGridTileClicked);
    subscriptions.Add(EventConstants::SELECT_TILE, this, &ClickController::OnTileSelected);
    subscriptions.Add(EventConstants::SELECT_LAYER, this, &ClickController::OnLayerSelected);
}

void ClickController::OnTileSelected(const MiniBus::Payload& payload) {
    if (const auto* id = MiniBus::Get<std::string>(payload, EventConstants::TILE_ID)) {
        data.session->selectedTileId = *id;
        // Choosing a tile arms the warning again, so a later click without a usable tile is
        // reported once more.
        warnedNoTile = false;
    }
}

void ClickController::OnLayerSelected(const MiniBus::Payload& payload) {
    if (const LayerConfigData* layer = LayerOf(payload)) {
        data.session->selectedLayerId = layer->name;
    }
}

ME_TileViewController*
ClickController::GetLayerTileFromGridPosition(Engine::Vector2 worldPosition) const {
    // Brings the colliders up to date with object positions, so that tiles placed or moved since
    // the last physics step are found.
    Engine::Physics2D::SyncTransforms();
    for (Engine::Collider2D* collider : Engine::Physics2D::OverlapPointAll(worldPosition)) {
        // The collider may sit on a child of the tile, so the search goes up through its parents.
        auto* tile = collider->GetSceneObject().GetComponentAbove<ME_TileViewController>();
        if (tile == nullptr || !tile->data) {
            continue;
        }
        const TileConfigData* config = data.config.FindTile(tile->data->id);
        if (config != nullptr && config->layer == data.session->selectedLayerId) {
            return tile;
        }
    }
    return nullptr;
}

void ClickController::OnGridTileClicked(const MiniBus::Payload& payload) {
    SessionData& session = *data.session;
    const auto* pointer = MiniBus::Get<Engine::Vector2>(payload, EventConstants::POS);
    const auto* leftClick = MiniBus::Get<bool>(payload, EventConstants::IS_LEFT_CLICK);
    Engine::Camera* camera = mainCamera.Get();
    if (session.grid == nullptr || pointer == nullptr || leftClick == nullptr ||
        camera == nullptr) {
        return;
    }
    const GridData& grid = session.grid->data;
    const Engine::Vector2Int gridSize = grid.Size();
    const Engine::Vector3 world = camera->ScreenToWorldPoint({pointer->x, pointer->y, 0.0f});
    const Engine::Vector2Int cell = ME_GridUtils::CellAt(grid, {world.x, world.y});
    if (!ME_GridUtils::IsInside(gridSize, cell)) {
        return;
    }
    // The search uses the centre of the cell, not the pointer, so a click gives the same result
    // anywhere within the cell.
    ME_TileViewController* found =
        GetLayerTileFromGridPosition(ME_GridUtils::CellCentre(grid, cell));
    const TileConfigData* foundConfig =
        found == nullptr ? nullptr : data.config.FindTile(found->data->id);
    ME_LayerViewController* foundLayer =
        foundConfig == nullptr ? nullptr : session.FindLayerView(foundConfig->layer);
    if (!*leftClick) {
        // A non-null foundLayer implies that found and foundConfig are set too, since each is
        // derived from the one before; the code below relies on this as well.
        if (foundLayer != nullptr) {
            ME_LayerUtils::RemoveTile(*foundLayer, *found, foundConfig->size, gridSize);
        }
        return;
    }
    // The layer painted on comes from the selected tile's configuration, while the tile found
    // above belongs to the selected layer, so the two layers may differ.
    const TileConfigData* selected = data.config.FindTile(session.selectedTileId);
    ME_LayerViewController* layer =
        selected == nullptr ? nullptr : session.FindLayerView(selected->layer);
    if (layer == nullptr) {
        // A held button clicks every frame: one warning until a tile is chosen.
        if (!warnedNoTile) {
            Dbg::LogWarning("Map editor: choose a tile of a configured layer before painting");
            warnedNoTile = true;
        }
        return;
    }
    if (foundLayer != nullptr) {
        // A held button repeats the click every frame; without this test the same tile would be
        // removed and placed again each time.
        if (found->data->id == selected->id && found->data->gridPos == cell) {
            return; // the same tile on the same cell: nothing would change
        }
        // The old tile stays unless the new one fits once it is gone.
        ME_LayerUtils::MarkFootprint(foundLayer->data, found->data->gridPos, foundConfig->size,
                                     gridSize, 0);
        const bool fits = ME_LayerUtils::CanPlaceTile(layer->data, cell, selected->size, gridSize);
        ME_LayerUtils::MarkFootprint(foundLayer->data, found->data->gridPos, foundConfig->size,
                                     gridSize, 1);
        if (!fits) {
            return;
        }
        ME_LayerUtils::RemoveTile(*foundLayer, *found, foundConfig->size, gridSize);
    } else if (!ME_LayerUtils::CanPlaceTile(layer->data, cell, selected->size, gridSize)) {
        return;
    }
    ME_LayerUtils::PlaceTile(*layer, grid, *selected, cell);
}

// Layers.

LayerController::LayerController(MapEditorData& editorData) : data(editorData) {
    subscriptions.Add(EventConstants::ADD_LAYER, this, &LayerController::OnLayerAdd);
    subscriptions.Add(EventConstants::SELECT_LAYER, this, &LayerController::OnLayerSelected);
}

void LayerController::OnLayerAdd(const MiniBus::Payload& payload) {
    if (const LayerConfigData* layer = LayerOf(payload)) {
        data.session->selectedLayerId = layer->name;
    }
}

void LayerController::OnLayerSelected(const MiniBus::Payload& payload) {
    const LayerConfigData* layer = LayerOf(payload);
    if (layer == nullptr) {
        return;
    }
    // The layer is stored before "selectTile" goes out, so handlers of that message already see
    // the new selection. A layer without tiles sends nothing, and the earlier tile stays selected.
    data.session->selectedLayerId = layer->name;
    if (!layer->tileList.empty()) {
        MiniBus::PublishGameEvent(EventConstants::SELECT_TILE,
                                  {{EventConstants::TILE_ID, layer->tileList.front()->id}});
    }
}

} // namespace Tolv::MapEditor
