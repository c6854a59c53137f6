/*
 * Turns grid sizes and cells into world geometry and takes the grid and marker objects from the
 * asset service. A size becomes a GridData in MakeGridData, CreateGrid stores that in the view on
 * the grid object, and CellCentre and CellAt read its gridView, which must be set by then. Objects
 * may come with the state of an earlier use, so position, rotation and scale are set on each one
 * taken.
 */
#include "dev_tools/map_editor/rules/ME_GridUtils.h"

#include <cmath>

#include "dev_tools/map_editor/model/MapEditorData.h"
#include "dev_tools/map_editor/services/AssetConstants.h"
#include "dev_tools/map_editor/services/IAssetService.h"
#include "dev_tools/map_editor/services/MapEditorServices.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::MapEditor {

namespace {
// Tile and gap add up to the one-unit step between cells, 0.95 + 0.05. PlaceTile scales tiles by
// the same 0.95, so the two must change together.
constexpr Engine::Vector2 TILE_SIZE{0.95f, 0.95f};
constexpr Engine::Vector2 SPACING{0.05f, 0.05f};
constexpr Engine::Vector2 ONE_CELL{1.0f, 1.0f};
} // namespace

bool ME_GridUtils::IsValidSize(Engine::Vector2Int size) {
    // Zero passes as an empty grid. The limit keeps the cell count at 256 x 256 = 65536 or less,
    // so row-by-row indices fit an int.
    return size.x >= 0 && size.y >= 0 && size.x <= Constants::MAX_GRID_SIDE &&
           size.y <= Constants::MAX_GRID_SIDE;
}

bool ME_GridUtils::IsInside(Engine::Vector2Int gridSize, Engine::Vector2Int cell) {
    // The upper bounds are exclusive: on a 4 x 3 grid (3, 2) is inside and (4, 2) is not.
    return cell.x >= 0 && cell.y >= 0 && cell.x < gridSize.x && cell.y < gridSize.y;
}

GridData ME_GridUtils::MakeGridData(Engine::Vector2Int size) {
    GridData data;
    data.gridView = std::make_shared<Framework::Utils::TopDownGridView>(Engine::Vector2{0.0f, 0.0f},
                                                                        size, TILE_SIZE, SPACING);
    return data;
}

Engine::Vector2 ME_GridUtils::CellCentre(const GridData& grid, Engine::Vector2Int cell) {
    return grid.gridView->GetWorldPosition(
        Engine::Vector2{static_cast<float>(cell.x), static_cast<float>(cell.y)}, ONE_CELL);
}

Engine::Vector2Int ME_GridUtils::CellAt(const GridData& grid, Engine::Vector2 world) {
    return grid.gridView->GetGridPosition(world, ONE_CELL);
}

ME_GridViewController* ME_GridUtils::CreateGrid(const GridData& gridData) {
    Engine::SceneObject* object =
        MapEditorServices::Asset().GetAsset(std::string(AssetConstants::PREFAB_FOLDER) + "Grid");
    if (object == nullptr) {
        return nullptr;
    }
    auto* view = object->GetComponent<ME_GridViewController>();
    if (view == nullptr) {
        view = &object->AddComponent<ME_GridViewController>();
    }
    Engine::Transform& transform = object->GetTransform();
    transform.SetPosition({0.0f, 0.0f, 0.0f});
    transform.SetRotation(Engine::Quaternion::Identity());
    transform.SetLocalScale(Engine::Vector3::One());
    view->data = gridData;
    // Handles left from an earlier use must go, or RemoveGrid would return objects that this grid
    // does not own.
    view->markers.clear();
    view->OnShow();
    return view;
}

Engine::SceneObject* ME_GridUtils::CreateGridTile(Engine::Vector3 position, Engine::Vector3 scale,
                                                  Engine::Vector3 angles) {
    Engine::SceneObject* marker = MapEditorServices::Asset().GetAsset(
        std::string(AssetConstants::PREFAB_FOLDER) + "GridTile");
    if (marker == nullptr) {
        return nullptr;
    }
    Engine::Transform& transform = marker->GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(Engine::Quaternion::Euler(angles));
    transform.SetLocalScale(scale);
    marker->SetActive(true);
    return marker;
}

void ME_GridUtils::RemoveGrid(SessionData& session) {
    if (session.grid == nullptr) {
        return;
    }
    IAssetService& assets = MapEditorServices::Asset();
    for (Engine::Handle<Engine::SceneObject>& marker : session.grid->markers) {
        // A handle whose object is gone gives null and is skipped.
        if (Engine::SceneObject* object = marker.Get()) {
            assets.ReturnAsset(object);
        }
    }
    session.grid->markers.clear();
    session.grid->OnReset();
    // Cleared last, as the lines above still use it. A second call then does nothing, and
    // GenerateSaveData refuses to save.
    session.grid = nullptr;
}

} // namespace Tolv::MapEditor
