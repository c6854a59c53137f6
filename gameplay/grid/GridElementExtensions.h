#pragma once
// Helpers for grid elements (Game entities placed on a cell and a layer of a grid, covering a
// rectangle of cells): placing them, their footprints and neighbourhoods, and a breadth-first search
// for the closest place where a footprint finds ground and no object.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "data_model/generated/Game/GameContext.h"
#include "engine/math/Vector2Int.h"

class GridElementExtensions {
public:
    GridElementExtensions() = delete;

    // Cell offsets, x then y.
    static constexpr std::array<Engine::Vector2Int, 8> Neighbours{
        {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    static constexpr std::array<Engine::Vector2Int, 4> DiagonalNeighbours{
        {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
    static constexpr std::array<Engine::Vector2Int, 4> NeighboursWithoutDiagonal{
        {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

    // Whether b is one of the eight cells around a.
    static bool IsNeighbour(Engine::Vector2Int a, Engine::Vector2Int b);

    // The element's footprint: its GridElementSize, 1 by 1 without one.
    static Engine::Vector2Int GetGridElementSize(const DataModel::IGridElementSizeEntity& entity);

    // Adds the size, then the grid, then the position, so that the element enters the grid-cell
    // index once, with its whole footprint.
    static void AddGridElement(DataModel::GameEntity& entity, int gridId, int layer,
                               Engine::Vector2Int position, Engine::Vector2Int size);
    static void AddGridElementPosition(DataModel::GameEntity& entity, int layer,
                                       Engine::Vector2Int position);
    static void ReplaceGridElementPosition(DataModel::GameEntity& entity, int layer,
                                           Engine::Vector2Int position);
    // Keeps the current layer.
    static void ReplaceGridElementPosition(DataModel::GameEntity& entity,
                                           Engine::Vector2Int position);

    static int GetGridLayer(const DataModel::GridElementPositionComponent& component) {
        return component.position.z;
    }
    static Engine::Vector2Int
    GetGridPosition(const DataModel::GridElementPositionComponent& component) {
        return component.position.XY();
    }

    // The size.x * size.y cells of a footprint at `position`, row by row (y outer, x inner), in the
    // order of the grid-cell index.
    static std::vector<Engine::Vector2Int> GetGridPositions(Engine::Vector2Int position,
                                                            Engine::Vector2Int size);

    // Moves a footprint inside the grid on each axis; one larger than the grid comes out negative.
    static Engine::Vector2Int ClampGridPosition(Engine::Vector2Int position,
                                                Engine::Vector2Int size,
                                                Engine::Vector2Int gridSize);

    // The cell nearest the clamped `position` (breadth-first over the eight neighbours, ties to the
    // first queued) where the footprint passes IsAllGridCellsEmpty; none when no cell does. The grid
    // must exist: a grid id without a Grid entity throws std::invalid_argument.
    static std::optional<Engine::Vector2Int>
    GetClosestEmptyGridCell(DataModel::GameContext& gameContext, int gridId,
                            Engine::Vector2Int position, Engine::Vector2Int size,
                            std::span<const Engine::Vector2Int> occupied = {},
                            std::span<const Engine::Vector2Int> empty = {});

    // True when every cell has ground (an element on the TILE layer), is not listed in `occupied`,
    // and carries no element on the OBJECT layer unless it is listed in `empty` (cells about to be
    // freed).
    static bool IsAllGridCellsEmpty(DataModel::GameContext& gameContext,
                                    std::span<const Engine::Vector2Int> positions,
                                    std::span<const Engine::Vector2Int> occupied,
                                    std::span<const Engine::Vector2Int> empty, int gridId);

    // The cells around `cell` inside the grid, column by column from the left and bottom to top
    // within a column; without `diagonal` only the four that share a side.
    static std::vector<Engine::Vector2Int>
    GetAdjacentPositions(Engine::Vector2Int gridSize, Engine::Vector2Int cell, bool diagonal);

    // 0 <= v.x < bounds.x and 0 <= v.y < bounds.y.
    static bool IsInBounds(Engine::Vector2Int bounds, Engine::Vector2Int v);
};
