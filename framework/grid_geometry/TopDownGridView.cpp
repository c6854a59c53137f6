/*
 * Places rectangular objects by their centre and finds their lowest cell again, both counting in
 * steps of one tile plus one gap.
 */
#include "framework/grid_geometry/TopDownGridView.h"

#include <cmath>

namespace Tolv::Framework::Utils {

using Engine::Vector2;
using Engine::Vector2Int;

Vector2 TopDownGridView::GetBoardSize() const {
    const Vector2 u = Pitch();
    return {u.x * static_cast<float>(gridSize.x) - spacing.x,
            u.y * static_cast<float>(gridSize.y) - spacing.y};
}

Vector2 TopDownGridView::GetWorldPosition(Vector2 cell, Vector2 objectSize) const {
    const Vector2 u = Pitch();
    const Vector2 b = GetBoardSize();
    // Tile 10, gap 2 and 3 cells give pitch 12 and board 34, so a one-cell object in cell 0 has
    // its centre at 5 + 0 - 17 = -12.
    const float lx = tileSize.x / 2 + (2 * cell.x + objectSize.x - 1) * u.x / 2 - b.x / 2;
    const float ly = tileSize.y / 2 + (2 * cell.y + objectSize.y - 1) * u.y / 2 - b.y / 2;
    // The origin's y is subtracted: the board sits at (origin.x, -origin.y).
    return {lx + origin.x, ly - origin.y};
}

Vector2Int TopDownGridView::GetGridPosition(Vector2 worldPosition, Vector2 objectSize) const {
    const Vector2 u = Pitch();
    const Vector2 b = GetBoardSize();
    // Floor keeps a position below the board negative, where a plain cast would turn -0.4 into
    // cell 0.
    const float x =
        std::floor((b.x / 2 + worldPosition.x - (objectSize.x - 1) * u.x / 2 - origin.x) / u.x);
    const float y =
        std::floor((b.y / 2 + worldPosition.y - (objectSize.y - 1) * u.y / 2 + origin.y) / u.y);
    return {static_cast<int>(x), static_cast<int>(y)};
}

} // namespace Tolv::Framework::Utils
