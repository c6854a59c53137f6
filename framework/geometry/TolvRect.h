#pragma once
// A rectangle given by its four edges. Nothing keeps the edges ordered: xMax below xMin gives a
// negative width.

#include <cstddef>
#include <functional>

#include "engine/math/Vector2.h"

namespace Tolv::Framework::Utils {

struct TolvRect {
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;

    TolvRect() = default;
    TolvRect(float xMinValue, float xMaxValue, float yMinValue, float yMaxValue)
        : xMin(xMinValue)
        , xMax(xMaxValue)
        , yMin(yMinValue)
        , yMax(yMaxValue) {}
    TolvRect(Engine::Vector2 minCorner, Engine::Vector2 maxCorner)
        : xMin(minCorner.x)
        , xMax(maxCorner.x)
        , yMin(minCorner.y)
        , yMax(maxCorner.y) {}

    Engine::Vector2 min() const { return {xMin, yMin}; }
    Engine::Vector2 max() const { return {xMax, yMax}; }
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Engine::Vector2 size() const { return {width(), height()}; }
    // The centre.
    Engine::Vector2 offset() const { return {(xMax + xMin) * 0.5f, (yMax + yMin) * 0.5f}; }

    // Each edge differs by less than the smallest positive float: equal edges in practice.
    bool operator==(const TolvRect& other) const;
    std::size_t GetHashCode() const;
};

} // namespace Tolv::Framework::Utils

template <>
struct std::hash<Tolv::Framework::Utils::TolvRect> {
    std::size_t operator()(const Tolv::Framework::Utils::TolvRect& rect) const noexcept {
        return rect.GetHashCode();
    }
};
