#pragma once
// An axis-aligned 3D box given by its centre and its extents (half its size), as the camera
// bounds hold it.

#include <algorithm>

#include "engine/math/Vector3.h"
#include "engine/records/FieldTable.h"

namespace DataModel {

struct Bounds {
    Engine::Vector3 center;
    Engine::Vector3 extents;

    Bounds() = default;
    Bounds(Engine::Vector3 boxCenter, Engine::Vector3 boxSize)
        : center(boxCenter)
        , extents(boxSize * 0.5f) {}

    Engine::Vector3 min() const { return center - extents; }
    Engine::Vector3 max() const { return center + extents; }
    Engine::Vector3 size() const { return extents * 2.0f; }

    // The point of the box nearest to `point` (the point itself when it lies inside).
    Engine::Vector3 ClosestPoint(Engine::Vector3 point) const {
        const Engine::Vector3 low = min();
        const Engine::Vector3 high = max();
        return {std::clamp(point.x, low.x, high.x), std::clamp(point.y, low.y, high.y),
                std::clamp(point.z, low.z, high.z)};
    }

    bool operator==(const Bounds&) const = default;

    TOLV_FIELDS(Bounds, TOLV_FIELD(center), TOLV_FIELD(extents))
};

} // namespace DataModel
