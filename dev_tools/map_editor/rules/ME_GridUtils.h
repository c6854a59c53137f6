#pragma once
// The grid's geometry and its objects: one world unit per cell, the board centred on the origin,
// world y growing with the cell's y.

#include "dev_tools/map_editor/views/ME_LayerViewController.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace Tolv::MapEditor {

struct SessionData;

class ME_GridUtils {
public:
    class Constants {
    public:
        /// The longest side a grid may have, in cells (a map file's sides are held to it too).
        static constexpr int MAX_GRID_SIDE = 256;
    };

    ME_GridUtils() = delete;

    /// Both sides from 0 to MAX_GRID_SIDE.
    static bool IsValidSize(Engine::Vector2Int size);
    static bool IsInside(Engine::Vector2Int gridSize, Engine::Vector2Int cell);
    /// The geometry of a grid of that many cells.
    static GridData MakeGridData(Engine::Vector2Int size);
    static Engine::Vector2 CellCentre(const GridData& grid, Engine::Vector2Int cell);
    static Engine::Vector2Int CellAt(const GridData& grid, Engine::Vector2 world);

    /// The grid object, from the template "Grid", at the origin and shown.
    static ME_GridViewController* CreateGrid(const GridData& gridData);
    /// A grid-cell marker from the template "GridTile", placed and shown.
    static Engine::SceneObject* CreateGridTile(Engine::Vector3 position, Engine::Vector3 scale,
                                               Engine::Vector3 angles);
    /// Returns the session's grid object and its markers to the asset service and forgets them.
    static void RemoveGrid(SessionData& session);
};

} // namespace Tolv::MapEditor
