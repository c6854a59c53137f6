#pragma once
// Board helpers on integer cells: clamping a multi-cell object into the board, the 4 or 8
// neighbours of a cell, and the bounds test.

#include <vector>

#include "engine/math/Vector2Int.h"

namespace Tolv::Framework::Utils {

class GridUtils {
public:
    /// Per axis max(position, 0) - max(0, position + objSize - gridSize): an object that fits ends
    /// just inside; one larger than the board ends at a negative position.
    static Engine::Vector2Int ClampGridPosition(Engine::Vector2Int position,
                                                Engine::Vector2Int objSize,
                                                Engine::Vector2Int gridSize);
    /// The neighbours inside the board, by x then y: (x-1, y), (x, y-1), (x, y+1), (x+1, y) without
    /// diagonals; all eight around the cell with them.
    static std::vector<Engine::Vector2Int>
    GetAdjacentPositions(Engine::Vector2Int gridSize, Engine::Vector2Int cell, bool diagonal);
    static bool IsInBounds(Engine::Vector2Int bounds, Engine::Vector2Int vector) {
        return vector.x >= 0 && vector.x < bounds.x && vector.y >= 0 && vector.y < bounds.y;
    }
};

} // namespace Tolv::Framework::Utils
