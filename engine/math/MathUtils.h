#pragma once
// Scalar helpers shared by the vector types and the code that moves things around the board.

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;
// Tolerance used by approximate comparisons of single-precision values.
inline constexpr float EPSILON = 1e-5f;

inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// Unclamped linear interpolation; t = 0 gives a, t = 1 gives b.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

inline int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
inline int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}
// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4).
inline int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// True when the two values differ by less than a relative tolerance of about 1e-6,
// or by less than a few of the smallest normal floats when both are tiny.
inline bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8.0f);
}

inline float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

} // namespace Engine::Math
