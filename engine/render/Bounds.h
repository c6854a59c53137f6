#pragma once
// An axis-aligned box in world space: what a drawable covers, for culling and for framing
// off-screen previews.

#include <algorithm>

#include "engine/math/Vector3.h"

namespace Engine {

struct Bounds {
    Vector3 min;
    Vector3 max;

    static Bounds AtPoint(Vector3 p) { return {p, p}; }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    void Encapsulate(Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
    bool Intersects2D(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
};

} // namespace Engine
