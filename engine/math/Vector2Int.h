/*
 * Provides exact integer arithmetic for cells and sizes, with a bridge to Vector2 in both
 * directions. Going to floats is implicit; coming back needs a named rounding, so the caller has
 * to choose between floor, nearest and ceiling. Equality and hash let cells serve as keys of
 * unordered containers.
 */
#pragma once
// Two-component integer vector: grid cells and element sizes on the board grid.

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>

#include "engine/math/Vector2.h"

namespace Engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int xValue, int yValue) : x(xValue), y(yValue) {}
    // Lets a cell be passed wherever a Vector2 is expected. Components beyond 2^24 may be rounded,
    // as a float cannot hold every larger integer.
    constexpr operator Vector2() const {
        return {static_cast<float>(x), static_cast<float>(y)};
    } // NOLINT

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    // Computed in int, so the sum of squares has to fit: a component of 46341 is already too
    // large. Magnitude and Distance share this limit.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }

    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator-() const { return {-x, -y}; }
    constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
    constexpr Vector2Int& operator+=(Vector2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(Vector2Int o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vector2Int&) const = default;

    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).Magnitude(); }
    // Rounds down for negative values too: -0.5 gives -1, where a plain cast would give 0 and
    // merge the cells on both sides of the origin.
    static Vector2Int FloorToInt(Vector2 v) {
        return {Math::FloorToInt(v.x), Math::FloorToInt(v.y)};
    }
    // Halves go to the even neighbour, so (2.5, 3.5) gives (2, 4).
    static Vector2Int RoundToInt(Vector2 v) {
        return {Math::RoundToInt(v.x), Math::RoundToInt(v.y)};
    }
    static Vector2Int CeilToInt(Vector2 v) { return {Math::CeilToInt(v.x), Math::CeilToInt(v.y)}; }
};

} // namespace Engine

template <>
struct std::hash<Engine::Vector2Int> {
    std::size_t operator()(const Engine::Vector2Int& v) const noexcept {
        // Puts x in the upper and y in the lower 32 bits, so with a 64-bit size_t different cells
        // have different hashes. The casts to unsigned come first because a negative y would
        // otherwise be sign-extended over the bits of x.
        return (static_cast<std::size_t>(static_cast<unsigned>(v.x)) << 32) ^
               static_cast<unsigned>(v.y);
    }
};
