#pragma once
// Axis-aligned rectangle (x, y of its lower-left corner, width, height), in screen pixels or in the
// local units of a rect transform.

#include <string>

#include "engine/math/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;

    /// "(x:0.00, y:0.00, width:0.00, height:0.00)": the text form used in logs and console lines.
    std::string ToString() const;
};

} // namespace Engine
