#pragma once
// Flat-top hexagons in axial coordinates: cell (q, r) is the cell pair (x, y); `tileSize` is the
// distance from a hexagon's centre to a corner.

#include "framework/grid_geometry/IObjectGridView.h"

namespace Tolv::Framework::Utils {

class HexagonalGridView : public IObjectGridView {
public:
    HexagonalGridView(Engine::Vector2 gridOrigin, Engine::Vector2Int size, float tile,
                      Engine::Vector2 gap)
        : origin(gridOrigin)
        , tileSize(tile)
        , gridSize(size)
        , spacing(gap) {}

    /// Only one-cell objects are placed: larger sizes are reported as an error and treated as one cell.
    Engine::Vector2Int GetGridPosition(Engine::Vector2 worldPosition,
                                       Engine::Vector2 objectSize) const override;
    Engine::Vector2 GetWorldPosition(Engine::Vector2 cell,
                                     Engine::Vector2 objectSize) const override;
    /// The number of cells per axis (not world units).
    Engine::Vector2 GetBoardSize() const override {
        return {static_cast<float>(gridSize.x), static_cast<float>(gridSize.y)};
    }
    /// Always (1, 1).
    Engine::Vector2 GetTileSize() const override { return {1, 1}; }
    Engine::Vector2 GetGridOrigin() const override { return origin; }
    Engine::Vector2Int GetGridSize() const override { return gridSize; }

private:
    Engine::Vector2 origin;
    float tileSize;
    Engine::Vector2Int gridSize;
    // Kept as given; no formula uses it.
    Engine::Vector2 spacing;
};

} // namespace Tolv::Framework::Utils
