/*
 * Converts between axial cells and world positions with two linear formulas that undo each other
 * for one-cell objects, the way back ending in HexRound to pick the nearest cell.
 */
#include "framework/grid_geometry/HexagonalGridView.h"

#include "framework/debug/Dbg.h"
#include "framework/grid_geometry/HexagonalGridHelper.h"

namespace Tolv::Framework::Utils {

using Engine::Vector2;
using Engine::Vector2Int;

Vector2 HexagonalGridView::GetWorldPosition(Vector2 cell, Vector2 objectSize) const {
    const Vector2 centre{(2 * cell.x + objectSize.x - 1) / 2, (2 * cell.y + objectSize.y - 1) / 2};
    // A one-cell object has its centre on the cell, so the turn changes nothing; for a 2 by 1
    // object at (0, 0) the centre goes from (0.5, 0) to (0.5, -0.5).
    const Vector2 c = HexagonalGridHelper::Rotate60Axial(centre, cell);
    return {origin.x + tileSize * (1.5f * c.x),
            origin.y + tileSize * (0.8660254f * c.x + 1.7320508f * c.y)};
}

Vector2Int HexagonalGridView::GetGridPosition(Vector2 worldPosition, Vector2 objectSize) const {
    if (objectSize.x > 1 || objectSize.y > 1) {
        Dbg::LogError("Different objects sizes are not implemented in hexagonal grid view!");
    }
    const Vector2 d = worldPosition - origin;
    const float q = d.x * 0.6666667f / tileSize;
    const float r = (d.y * 0.57735026f + d.x * -0.33333334f) / tileSize;
    const Vector2 cell = HexagonalGridHelper::HexRound(q, r);
    return {static_cast<int>(cell.x), static_cast<int>(cell.y)};
}

} // namespace Tolv::Framework::Utils
