/*
 * Extends the 2D vector's arithmetic by a z component, with the same rules for lengths,
 * interpolation, stepping and tolerance. A Vector2 converts to it implicitly with z = 0, while the
 * way back drops z and therefore has to be written out, by a cast or XY. Cross exists in this type
 * and not in the 2D one; the hash mixes all three components to match the exact operator==.
 */
#pragma once
// Three-component float vector: world positions (z is the depth of the 2D scene), scales, offsets.

#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/math/MathUtils.h"
#include "engine/math/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // z may be left out, so Vector3(x, y) lies on the z = 0 plane like a converted Vector2.
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue)
        , y(yValue)
        , z(zValue) {}
    // A 2D vector placed on the z = 0 plane.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {} // NOLINT: implicit by design
    // Drops z.
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 XY() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Gives the zero vector for lengths up to EPSILON instead of dividing by almost nothing, so
    // callers cannot count on a result of length 1. (0, 3, 4) becomes (0, 0.6, 0.8).
    Vector3 Normalized() const {
        const float length = Magnitude();
        return length > Math::EPSILON ? Vector3{x / length, y / length, z / length} : Zero();
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison; computed positions are better compared with Approximately.
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and the order matters: Right cross Up gives Forward, Up cross
    // Right gives Back. Parallel vectors give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // Multiplies component by component, unlike Dot, which sums the products into one number.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // t is held to 0 to 1, so the result stays between a and b; LerpUnclamped goes beyond them.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Math::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Moves at most maxDistanceDelta along the straight line, z included. From z = 0 to z = 10 in
    // steps of 4 the calls give 4, 8 and then exactly 10, because the remaining 2 is within one
    // step.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 delta = target - current;
        const float distance = delta.Magnitude();
        // Equal points return here even for a negative step, which keeps the division below from
        // dividing by zero.
        if (distance <= maxDistanceDelta || distance == 0.0f) {
            return target;
        }
        return current + delta / distance * maxDistanceDelta;
    }
    // Compares the squared distance with the squared tolerance; a difference in z counts as much
    // as one in x or y.
    static bool Approximately(Vector3 a, Vector3 b) {
        return (a - b).SqrMagnitude() < Math::EPSILON * Math::EPSILON;
    }
};

// Allows the factor to stand on the left, as in 2.0f * v.
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

} // namespace Engine

template <>
struct std::hash<Engine::Vector3> {
    std::size_t operator()(const Engine::Vector3& v) const noexcept {
        std::size_t h = std::hash<float>{}(v.x);
        // Each step mixes the running hash, shifted both ways, into the next component, so the
        // same numbers in another order generally hash differently. The z step uses the value
        // already changed by y.
        h ^= std::hash<float>{}(v.y) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h ^= std::hash<float>{}(v.z) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};
