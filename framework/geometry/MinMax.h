#pragma once
// A float range with clamping and a random pick (the camera's zoom bounds are one).

namespace Tolv::Framework::Utils {

class MinMax {
public:
    float min = 0.0f;
    float max = 0.0f;

    MinMax() = default;
    MinMax(float minValue, float maxValue) : min(minValue), max(maxValue) {}

    // min below min, max above max, else the value. With min above max, a value below min gives
    // min and every other value gives max.
    float Clamp(float value) const {
        if (value < min) {
            return min;
        }
        if (value > max) {
            return max;
        }
        return value;
    }

    // Uniform between min and max, both included, from the engine's shared random source.
    float GetRandom() const;
};

} // namespace Tolv::Framework::Utils
