/*
 * Does the arithmetic on hexagon cells without keeping any state. Axial input is taken to cube
 * form, whose three coordinates sum to 0, so that distance and rounding treat the three directions
 * alike. HexRound goes to cube form, rounds there and comes back.
 */
#include "framework/grid_geometry/HexagonalGridHelper.h"

#include <algorithm>
#include <cmath>

namespace Tolv::Framework::Utils {

using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;

float HexagonalGridHelper::CubeDistance(Vector3 a, Vector3 b) {
    return (std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z)) / 2;
}

float HexagonalGridHelper::AxialDistance(Vector2 a, Vector2 b) {
    return (std::fabs(a.x - b.x) + std::fabs((-a.x - a.y) - (-b.x - b.y)) + std::fabs(a.y - b.y)) /
           2;
}

bool HexagonalGridHelper::IsAxialNeighbour(Vector2Int a, Vector2Int b) {
    const Vector2Int d = b - a;
    return std::find(AxialNeighbours.begin(), AxialNeighbours.end(), d) != AxialNeighbours.end();
}

Vector3 HexagonalGridHelper::CubeRound(float x, float y, float z) {
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    float rx = std::nearbyint(x);
    float ry = std::nearbyint(y);
    float rz = std::nearbyint(z);
    const float dx = std::fabs(rx - x);
    const float dy = std::fabs(ry - y);
    const float dz = std::fabs(rz - z);
    // Rounding each coordinate alone can break the zero sum, so one is recomputed: (0.4, 0.3,
    // -0.7) rounds to (0, 0, -1), x moved most, and the result is (1, 0, -1).
    if (dx > dy && dx > dz) {
        rx = -ry - rz;
    } else if (dy > dz) {
        ry = -rx - rz;
    } else {
        rz = -rx - ry;
    }
    return {rx, ry, rz};
}

Vector2 HexagonalGridHelper::HexRound(float q, float r) {
    return CubeToAxial(CubeRound(q, -q - r, r));
}

Vector2 HexagonalGridHelper::Rotate60Axial(Vector2 point, Vector2 centre) {
    return {centre.x - ((-point.x - point.y) - (-centre.x - centre.y)),
            centre.y - (point.x - centre.x)};
}

} // namespace Tolv::Framework::Utils
