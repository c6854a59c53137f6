/*
 * Provides 2D vector arithmetic on plain values: the operators return new vectors, while the
 * compound assignments change the vector in place. Lengths, distances and the approximate
 * comparison all build on SqrMagnitude, and Lerp is LerpUnclamped with t limited to 0 to 1. The
 * hash at the end goes with the exact operator==, so vectors can be keys of unordered containers.
 */
#pragma once
// Two-component float vector: board positions, sizes, directions and UI coordinates.

#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/math/MathUtils.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Saves the square root when lengths are merely compared; the other side must then be squared
    // too. (3, 4) gives 25 here and 5 from Magnitude.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector of the same direction; the zero vector when too short to have one.
    Vector2 Normalized() const {
        const float length = Magnitude();
        return length > Math::EPSILON ? Vector2{x / length, y / length} : Zero();
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact component comparison; use Approximately for computed positions.
    constexpr bool operator==(const Vector2&) const = default;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    // t outside 0 to 1 runs past the ends: from x = 0 to x = 10, t = 1.5 gives 15.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Steps along the straight line without overshooting: from (0, 0) towards (3, 4) with a step
    // of 1 the distance is 5 and the result (0.6, 0.8). Within one step the target itself is
    // returned, so repeated calls end exactly on it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 delta = target - current;
        const float distance = delta.Magnitude();
        // The zero test matters for a negative step, where the first test fails and the division
        // below would be by zero.
        if (distance <= maxDistanceDelta || distance == 0.0f) {
            return target;
        }
        return current + delta / distance * maxDistanceDelta;
    }
    // True when the points are less than EPSILON apart; comparing squares avoids the root. The
    // tolerance is absolute and does not grow with the coordinates.
    static bool Approximately(Vector2 a, Vector2 b) {
        return (a - b).SqrMagnitude() < Math::EPSILON * Math::EPSILON;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

} // namespace Engine

template <>
struct std::hash<Engine::Vector2> {
    std::size_t operator()(const Engine::Vector2& v) const noexcept {
        // The hash of x is shifted into that of y, so the order of the components counts and (1,
        // 2) and (2, 1) do not collide by symmetry.
        const std::size_t h = std::hash<float>{}(v.x);
        return h ^ (std::hash<float>{}(v.y) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};
