/*
 * Keeps objects inside a grid and lists a cell's neighbours, working on plain coordinates without
 * stored state.
 */
#include "framework/grid_geometry/GridUtils.h"

#include <algorithm>
#include <cstdlib>

namespace Tolv::Framework::Utils {

using Engine::Vector2Int;

// Subtracts the overshoot past the far edge: at 8, size 3 in a grid of 10 overshoots by 1 and
// moves to 7.
Vector2Int GridUtils::ClampGridPosition(Vector2Int position, Vector2Int objSize,
                                        Vector2Int gridSize) {
    return {std::max(position.x, 0) - std::max(0, position.x + objSize.x - gridSize.x),
            std::max(position.y, 0) - std::max(0, position.y + objSize.y - gridSize.y)};
}

std::vector<Vector2Int> GridUtils::GetAdjacentPositions(Vector2Int gridSize, Vector2Int cell,
                                                        bool diagonal) {
    std::vector<Vector2Int> result;
    for (int x = cell.x - 1; x <= cell.x + 1; ++x) {
        for (int y = cell.y - 1; y <= cell.y + 1; ++y) {
            const Vector2Int p{x, y};
            if (p == cell || !IsInBounds(gridSize, p)) {
                continue;
            }
            // Side neighbours are exactly one step away; diagonal ones count two and are dropped.
            if (!diagonal && std::abs(x - cell.x) + std::abs(y - cell.y) != 1) {
                continue;
            }
            result.push_back(p);
        }
    }
    return result;
}

} // namespace Tolv::Framework::Utils
