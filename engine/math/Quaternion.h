#pragma once
// Unit quaternion for the rotations of scene objects. Angles in degrees; Euler angles apply z first,
// then x, then y, so a rotation about z alone (the usual case on a 2D board) reads back unchanged.

#include <cmath>

#include "engine/math/MathUtils.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const Vector3 n = axis.Normalized();
        const float half = degrees * Math::DEG_TO_RAD * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    static Quaternion Euler(Vector3 degrees) {
        return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
               AngleAxis(degrees.z, Vector3::Forward());
    }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        return Euler(Vector3{xDeg, yDeg, zDeg});
    }

    /// Euler angles in [0, 360) that Euler() turns back into this rotation.
    Vector3 EulerAngles() const {
        // Rotation matrix entries of R = Ry * Rx * Rz.
        const float m12 = 2.0f * (y * z - w * x);
        const float sinX = Math::Clamp(-m12, -1.0f, 1.0f);
        float ax = std::asin(sinX);
        float ay = 0.0f;
        float az = 0.0f;
        if (std::fabs(sinX) < 0.9999f) {
            ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        } else {
            // Gimbal lock: fold the whole turn about the vertical into y.
            ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        }
        return {Wrap(ax * Math::RAD_TO_DEG), Wrap(ay * Math::RAD_TO_DEG),
                Wrap(az * Math::RAD_TO_DEG)};
    }

    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    /// True when both describe the same rotation (q and -q are the same turn).
    static bool Approximately(const Quaternion& a, const Quaternion& b) {
        const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        return std::fabs(dot) > 1.0f - 1e-5f;
    }

    constexpr bool operator==(const Quaternion&) const = default;

private:
    static float Wrap(float degrees) {
        float r = std::fmod(degrees, 360.0f);
        if (r < 0.0f) {
            r += 360.0f;
        }
        if (r >= 359.9995f) {
            r = 0.0f;
        }
        return r;
    }
};

} // namespace Engine
