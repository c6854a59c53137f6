/*
 * Builds layer views and keeps two per-cell arrays of each layer in step with the tiles on it.
 * CreateLayer gets a view from CreateLayerView, registers it in the session and then announces it.
 * For tiles, CanPlaceTile comes first, then PlaceTile fills the anchor's slot and marks the
 * footprint, and RemoveTile undoes both. Both arrays are indexed row by row as y * width + x, so
 * (2, 1) on a grid 4 wide is entry 6.
 */
#include "dev_tools/map_editor/rules/ME_LayerUtils.h"

#include <any>

#include "dev_tools/map_editor/bus/EventConstants.h"
#include "dev_tools/map_editor/bus/MiniBus.h"
#include "dev_tools/map_editor/model/MapEditorData.h"
#include "dev_tools/map_editor/rules/ME_GridUtils.h"
#include "dev_tools/map_editor/rules/ME_TileUtils.h"
#include "dev_tools/map_editor/services/AssetConstants.h"
#include "dev_tools/map_editor/services/IAssetService.h"
#include "dev_tools/map_editor/services/MapEditorServices.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::MapEditor {

void ME_LayerUtils::CreateLayer(MapEditorData& data, LayerConfigData& layerConfigData) {
    LayerData layerData;
    layerData.name = layerConfigData.name;
    ME_LayerViewController* view = CreateLayerView(layerData);
    if (view == nullptr) {
        return;
    }
    data.session->layerViewDict.emplace_back(layerConfigData.name, view);
    // The view is already in the list, so the first layer gets 2, the second 3, and so on.
    view->data.sortingOrder = static_cast<int>(data.session->layerViewDict.size()) + 1;
    view->SetSortingOrder();
    // The payload carries the address of the caller's object, not a copy, so that object must
    // outlive whatever use the subscribers make of it.
    const MiniBus::Payload payload{{EventConstants::LAYER_CONFIG_DATA, &layerConfigData}};
    MiniBus::PublishGameEvent(EventConstants::ADD_LAYER, payload);
    MiniBus::PublishGameEvent(EventConstants::SELECT_LAYER, payload);
}

ME_LayerViewController* ME_LayerUtils::CreateLayerView(const LayerData& layerData) {
    Engine::SceneObject* object =
        MapEditorServices::Asset().GetAsset(std::string(AssetConstants::PREFAB_FOLDER) + "Layer");
    if (object == nullptr) {
        return nullptr;
    }
    auto* view = object->GetComponent<ME_LayerViewController>();
    if (view == nullptr) {
        view = &object->AddComponent<ME_LayerViewController>();
    }
    // A pooled view may still hang under a grid object that went back to the pool.
    object->SetParent(MapEditorServices::Asset().GetParentTransform(), false);
    object->SetName("Layer " + layerData.name);
    Engine::Transform& transform = object->GetTransform();
    // Local values are set after SetParent because they are relative to the new parent.
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform.SetLocalScale(Engine::Vector3::One());
    transform.SetLocalRotation(Engine::Quaternion::Identity());
    // Replaces all the data of a pooled view. CreateLayer fills in just the name, so CanPlaceTile
    // refuses tiles on a grid with cells until both arrays have been sized to it.
    view->data = layerData;
    view->OnShow();
    return view;
}

bool ME_LayerUtils::CanPlaceTile(const LayerData& layer, Engine::Vector2Int cell,
                                 Engine::Vector2Int size, Engine::Vector2Int gridSize) {
    const auto cells = static_cast<std::size_t>(gridSize.x) * static_cast<std::size_t>(gridSize.y);
    // A side below 1 is refused here because the loops would then test no cell and report a fit.
    if (layer.mapping.size() != cells || layer.tiles.size() != cells || size.x < 1 || size.y < 1) {
        return false;
    }
    for (int j = 0; j < size.y; ++j) {
        for (int i = 0; i < size.x; ++i) {
            const Engine::Vector2Int covered{cell.x + i, cell.y + j};
            // The inside test must come first, as it keeps the index within the array. A 2 x 2
            // tile at (3, 0) on a 4 x 4 grid fails at (4, 0).
            if (!ME_GridUtils::IsInside(gridSize, covered) ||
                layer.mapping[static_cast<std::size_t>(covered.y * gridSize.x + covered.x)] != 0) {
                return false;
            }
        }
    }
    return true;
}

void ME_LayerUtils::MarkFootprint(LayerData& layer, Engine::Vector2Int cell,
                                  Engine::Vector2Int size, Engine::Vector2Int gridSize,
                                  std::int16_t value) {
    for (int j = 0; j < size.y; ++j) {
        for (int i = 0; i < size.x; ++i) {
            const Engine::Vector2Int covered{cell.x + i, cell.y + j};
            const auto index = static_cast<std::size_t>(covered.y * gridSize.x + covered.x);
            // The index alone is not enough: on a grid 4 wide, (4, 0) gives 4, which is the entry
            // of (0, 1) in the next row.
            if (ME_GridUtils::IsInside(gridSize, covered) && index < layer.mapping.size()) {
                layer.mapping[index] = value;
            }
        }
    }
}

ME_TileViewController* ME_LayerUtils::PlaceTile(ME_LayerViewController& layerView,
                                                const GridData& grid,
                                                const TileConfigData& configData,
                                                Engine::Vector2Int cell) {
    ME_TileViewController* tile = ME_TileUtils::CreateTile(
        configData, TileData{configData.id, cell}, &layerView.GetSceneObject());
    if (tile == nullptr) {
        return nullptr;
    }
    const Engine::Vector2 centre = ME_GridUtils::CellCentre(grid, cell);
    Engine::Transform& transform = tile->GetTransform();
    transform.SetPosition({centre.x, centre.y, 0.0f});
    transform.SetLocalScale({0.95f, 0.95f, 1.0f});
    const Engine::Vector2Int gridSize = grid.Size();
    // This write has no bounds check and relies on an earlier CanPlaceTile. Just the anchor's slot
    // holds the pointer: a 2 x 2 tile at (1, 1) on a grid 4 wide is stored in slot 5, while
    // mapping entries 5, 6, 9 and 10 become 1.
    layerView.data.tiles[static_cast<std::size_t>(cell.y * gridSize.x + cell.x)] = tile;
    MarkFootprint(layerView.data, cell, configData.size, gridSize, 1);
    tile->SetAlpha(layerView.data.alpha);
    return tile;
}

void ME_LayerUtils::RemoveTile(ME_LayerViewController& layerView, ME_TileViewController& tile,
                               Engine::Vector2Int tileSize, Engine::Vector2Int gridSize) {
    if (tile.data) {
        const Engine::Vector2Int anchor = tile.data->gridPos;
        if (ME_GridUtils::IsInside(gridSize, anchor)) {
            const auto index = static_cast<std::size_t>(anchor.y * gridSize.x + anchor.x);
            // The slot is emptied only if it still holds this very tile, so another tile stored
            // there stays.
            if (index < layerView.data.tiles.size() && layerView.data.tiles[index] == &tile) {
                layerView.data.tiles[index] = nullptr;
            }
        }
        // The size must be the one used when placing, since a smaller one would leave cells marked
        // as taken.
        MarkFootprint(layerView.data, anchor, tileSize, gridSize, 0);
    }
    MapEditorServices::Asset().ReturnAsset(&tile.GetSceneObject());
}

} // namespace Tolv::MapEditor
