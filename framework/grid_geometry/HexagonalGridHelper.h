#pragma once
// Axial (q, r) and cube (x, y, z) coordinates of flat-top hexagons, with cube = (q, -q - r, r):
// conversion, rounding, distance, neighbours and a 60-degree rotation.

#include <array>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Tolv::Framework::Utils {

class HexagonalGridHelper {
public:
    /// The six axial offsets of a cell's neighbours, in this order.
    static constexpr std::array<Engine::Vector2Int, 6> AxialNeighbours{
        {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}}};

    static Engine::Vector3 AxialToCube(float q, float r) { return {q, -q - r, r}; }
    static Engine::Vector3 AxialToCube(Engine::Vector2 axial) {
        return AxialToCube(axial.x, axial.y);
    }
    static Engine::Vector2 CubeToAxial(float x, float /*y*/, float z) { return {x, z}; }
    static Engine::Vector2 CubeToAxial(Engine::Vector3 cube) { return {cube.x, cube.z}; }

    static float CubeDistance(Engine::Vector3 a, Engine::Vector3 b);
    static float AxialDistance(Engine::Vector2 a, Engine::Vector2 b);
    static bool IsAxialNeighbour(Engine::Vector2Int a, Engine::Vector2Int b);

    /// Each coordinate to the nearest whole number (halves to even), then the one that moved most
    /// is rebuilt from the other two; ties rebuild z before y and y before x.
    static Engine::Vector3 CubeRound(float x, float y, float z);
    static Engine::Vector3 CubeRound(Engine::Vector3 cube) {
        return CubeRound(cube.x, cube.y, cube.z);
    }
    static Engine::Vector2 HexRound(float q, float r);

    /// `point` turned by 60 degrees about `centre`: the cube rotation (x, y, z) -> (-y, -z, -x).
    static Engine::Vector2 Rotate60Axial(Engine::Vector2 point, Engine::Vector2 centre);
};

} // namespace Tolv::Framework::Utils
