/*
 * Integer triples with the arithmetic, equality and hash that hashed containers need to take them
 * as keys. Arithmetic works component by component in plain int, so every result must fit that
 * range. Two-component vectors convert to it implicitly, and it converts implicitly to a float
 * vector.
 */
#pragma once
// Three-component integer vector: cells of layered tile maps and other integer triples.

#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int xValue, int yValue, int zValue = 0)
        : x(xValue)
        , y(yValue)
        , z(zValue) {}
    // A flat cell lands on layer 0: (3, 4) becomes (3, 4, 0), and XY() gives (3, 4) back.
    constexpr Vector3Int(Vector2Int v) : x(v.x), y(v.y), z(0) {} // NOLINT: implicit by design
    constexpr operator Vector3() const                           // NOLINT
    {
        // Floats hold every integer only up to 16777216 in size, so 16777217 arrives as 16777216.
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    constexpr Vector2Int XY() const { return {x, y}; }

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }

    // Summed in int, so the total must not pass 2147483647: (30000, 30000, 0) gives 1800000000 and
    // fits.
    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }

    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
    constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3Int& operator+=(Vector3Int o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3Int& operator-=(Vector3Int o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3Int&) const = default;

    static Vector3Int FloorToInt(Vector3 v) {
        return {Math::FloorToInt(v.x), Math::FloorToInt(v.y), Math::FloorToInt(v.z)};
    }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Math::RoundToInt(v.x), Math::RoundToInt(v.y), Math::RoundToInt(v.z)};
    }
};

} // namespace Engine

template <>
struct std::hash<Engine::Vector3Int> {
    std::size_t operator()(const Engine::Vector3Int& v) const noexcept {
        std::size_t h = std::hash<int>{}(v.x);
        // Shifting in the hash so far makes component order count, while vectors equal under
        // operator== still hash alike.
        h ^= std::hash<int>{}(v.y) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h ^= std::hash<int>{}(v.z) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};
