#pragma once
// Component-wise absolute values of vectors, and the arrival test of an object moving in steps.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

namespace Tolv::Framework::Utils {

class VectorExtensions {
public:
    VectorExtensions() = delete;

    static Engine::Vector2 Abs(Engine::Vector2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
    static Engine::Vector3 Abs(Engine::Vector3 v) {
        return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
    }
    // The smallest int has no positive counterpart: std::overflow_error.
    static Engine::Vector2Int Abs(Engine::Vector2Int v) { return {IntAbs(v.x), IntAbs(v.y)}; }
    static Engine::Vector3Int Abs(Engine::Vector3Int v) {
        return {IntAbs(v.x), IntAbs(v.y), IntAbs(v.z)};
    }

    // True when the step from current to next is at least as long as the way left to the target
    // (squared lengths), or the two differ by less than 1e-5: the mover would pass or meet it.
    static bool IsReached(Engine::Vector2 current, Engine::Vector2 next, Engine::Vector2 target) {
        const float step = (next - current).SqrMagnitude();
        const float remaining = (target - current).SqrMagnitude();
        return step >= remaining ||
               std::fabs(static_cast<double>(step) - static_cast<double>(remaining)) <
                   static_cast<double>(1e-5f);
    }

private:
    static int IntAbs(int value) {
        if (value == std::numeric_limits<int>::min()) {
            throw std::overflow_error(
                "VectorExtensions::Abs: the smallest int has no absolute value in int");
        }
        return std::abs(value);
    }
};

} // namespace Tolv::Framework::Utils
