#pragma once
// Rectangular cells with spacing between them, the board centred on (origin.x, -origin.y).

#include "framework/grid_geometry/IObjectGridView.h"

namespace Tolv::Framework::Utils {

class TopDownGridView : public IObjectGridView {
public:
    TopDownGridView(Engine::Vector2 gridOrigin, Engine::Vector2Int size, Engine::Vector2 tile,
                    Engine::Vector2 gap)
        : origin(gridOrigin)
        , gridSize(size)
        , tileSize(tile)
        , spacing(gap) {}

    Engine::Vector2Int GetGridPosition(Engine::Vector2 worldPosition,
                                       Engine::Vector2 objectSize) const override;
    Engine::Vector2 GetWorldPosition(Engine::Vector2 cell,
                                     Engine::Vector2 objectSize) const override;
    /// gridSize tiles and gridSize - 1 gaps per axis, in world units.
    Engine::Vector2 GetBoardSize() const override;
    Engine::Vector2 GetTileSize() const override { return tileSize; }
    Engine::Vector2 GetGridOrigin() const override { return origin; }
    Engine::Vector2Int GetGridSize() const override { return gridSize; }

private:
    Engine::Vector2 Pitch() const { return tileSize + spacing; }

    Engine::Vector2 origin;
    Engine::Vector2Int gridSize;
    Engine::Vector2 tileSize;
    Engine::Vector2 spacing;
};

} // namespace Tolv::Framework::Utils
