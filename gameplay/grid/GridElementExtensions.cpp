/*
 * Places elements on a grid and answers questions about the cells they cover. The position of an
 * element is the corner of its footprint with the lowest x and y, and its layer travels as the z
 * of the same component. The search for a free place combines the helpers: it clamps the wanted
 * position, expands the footprint of each candidate into cells, and tests those cells against the
 * tile and object layers.
 */
#include "gameplay/grid/GridElementExtensions.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "data_model/generated/ContextsExtensions.h"
#include "data_model/indices/GridElementEntityIndex.h"
#include "framework/grid_geometry/GridUtils.h"
#include "gameplay/grid/GridLayer.h"

using namespace DataModel;

using Engine::Vector2Int;
using Tolv::Framework::Utils::GridUtils;

namespace {

bool Contains(std::span<const Vector2Int> cells, Vector2Int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

} // namespace

bool GridElementExtensions::IsNeighbour(Vector2Int a, Vector2Int b) {
    // A cell is not its own neighbour, since the offset {0, 0} is not in the table. From {2, 3} to
    // {3, 2} the offset is {1, -1}, which is.
    return std::find(Neighbours.begin(), Neighbours.end(), b - a) != Neighbours.end();
}

Vector2Int GridElementExtensions::GetGridElementSize(const IGridElementSizeEntity& entity) {
    return GridElementEntityIndex::GetGridElementSize(entity);
}

void GridElementExtensions::AddGridElement(GameEntity& entity, int gridId, int layer,
                                           Vector2Int position, Vector2Int size) {
    entity.AddGridElementSize(size);
    entity.AddGridElementDefinition(gridId);
    AddGridElementPosition(entity, layer, position);
}

void GridElementExtensions::AddGridElementPosition(GameEntity& entity, int layer,
                                                   Vector2Int position) {
    entity.AddGridElementPosition({position.x, position.y, layer});
}

void GridElementExtensions::ReplaceGridElementPosition(GameEntity& entity, int layer,
                                                       Vector2Int position) {
    entity.ReplaceGridElementPosition({position.x, position.y, layer});
}

void GridElementExtensions::ReplaceGridElementPosition(GameEntity& entity, Vector2Int position) {
    // The layer is read from the present position, so the entity must already have one.
    ReplaceGridElementPosition(entity, GetGridLayer(entity.gridElementPosition()), position);
}

std::vector<Vector2Int> GridElementExtensions::GetGridPositions(Vector2Int position,
                                                                Vector2Int size) {
    std::vector<Vector2Int> cells;
    // A negative size would turn into a huge number when cast to an unsigned type, so it counts as
    // zero; the loops below then add no cells.
    cells.reserve(static_cast<std::size_t>(std::max(size.x, 0)) *
                  static_cast<std::size_t>(std::max(size.y, 0)));
    for (int i = 0; i < size.y; ++i) {
        for (int j = 0; j < size.x; ++j) {
            // Position {2, 5} with size {2, 2} gives {2, 5}, {3, 5}, {2, 6}, {3, 6}.
            cells.push_back({position.x + j, position.y + i});
        }
    }
    return cells;
}

Vector2Int GridElementExtensions::ClampGridPosition(Vector2Int position, Vector2Int size,
                                                    Vector2Int gridSize) {
    return GridUtils::ClampGridPosition(position, size, gridSize);
}

std::optional<Vector2Int> GridElementExtensions::GetClosestEmptyGridCell(
    GameContext& gameContext, int gridId, Vector2Int position, Vector2Int size,
    std::span<const Vector2Int> occupied, std::span<const Vector2Int> empty) {
    GameEntity* grid = ContextsExtensions::GetEntityWithGrid(gameContext, gridId);
    if (grid == nullptr) {
        throw std::invalid_argument("GetClosestEmptyGridCell: there is no grid with id " +
                                    std::to_string(gridId));
    }
    const Vector2Int gridSize = grid->grid().size;

    // Starting from a clamped position keeps a request near or beyond the edge from beginning with
    // a footprint that sticks out of a grid large enough to hold it.
    const Vector2Int start = ClampGridPosition(position, size, gridSize);
    std::deque<Vector2Int> queue{start};
    std::unordered_set<Vector2Int> seen{start}; // visited or queued
    while (!queue.empty()) {
        const Vector2Int cell = queue.front();
        queue.pop_front();
        // Candidates come in order of steps from the start, and a diagonal step counts as one.
        // From {4, 4}, the cell {5, 5} is therefore tried before {6, 4}, although both are two
        // away when counted along the axes.
        if (IsAllGridCellsEmpty(gameContext, GetGridPositions(cell, size), occupied, empty,
                                gridId)) {
            return cell;
        }
        for (Vector2Int next : GetAdjacentPositions(gridSize, cell, true)) {
            // insert reports false for a cell already known, so each cell is queued at most once
            // and the search ends even when nothing fits.
            if (seen.insert(next).second) {
                queue.push_back(next);
            }
        }
    }
    return std::nullopt;
}

bool GridElementExtensions::IsAllGridCellsEmpty(GameContext& gameContext,
                                                std::span<const Vector2Int> positions,
                                                std::span<const Vector2Int> occupied,
                                                std::span<const Vector2Int> empty, int gridId) {
    // With no cells to check the result is true, so a footprint of zero width or height is
    // accepted at the first candidate.
    for (Vector2Int cell : positions) {
        if (ContextsExtensions::GetEntityAtGridCell(gameContext, gridId, GridLayer::TILE, cell) ==
            nullptr) {
            return false;
        }
        // This test comes before the one for `empty`, so a cell named in both lists is refused.
        if (Contains(occupied, cell)) {
            return false;
        }
        // Being listed in `empty` excuses only an object on the cell; missing ground has already
        // been refused above.
        if (ContextsExtensions::GetEntityAtGridCell(gameContext, gridId, GridLayer::OBJECT, cell) !=
                nullptr &&
            !Contains(empty, cell)) {
            return false;
        }
    }
    return true;
}

std::vector<Vector2Int>
GridElementExtensions::GetAdjacentPositions(Vector2Int gridSize, Vector2Int cell, bool diagonal) {
    return GridUtils::GetAdjacentPositions(gridSize, cell, diagonal);
}

bool GridElementExtensions::IsInBounds(Vector2Int bounds, Vector2Int v) {
    return GridUtils::IsInBounds(bounds, v);
}
