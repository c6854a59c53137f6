#pragma once
// A colour that changes along 0..1 (a particle's life, a trail's length): colour keys joined by
// straight lines, held flat before the first key and after the last. Without keys it is white.
// JSON: {"keys": [{"time": 0, "r": 1, "g": 1, "b": 1, "a": 1}, {"time": 1, "a": 0}]}

#include <vector>

#include "engine/math/Color.h"
#include "engine/records/FieldTable.h"

namespace Engine {

struct ColorKey {
    float time = 0;
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    ColorKey() = default;
    ColorKey(float at, Color color) : time(at), r(color.r), g(color.g), b(color.b), a(color.a) {}
    Color GetColor() const { return {r, g, b, a}; }

    TOLV_FIELDS(ColorKey, TOLV_FIELD(time), TOLV_FIELD(r), TOLV_FIELD(g), TOLV_FIELD(b),
                TOLV_FIELD(a))
};

struct ColorGradient {
    /// Kept in time order.
    std::vector<ColorKey> keys;

    /// From one colour to another over 0..1.
    static ColorGradient Between(Color from, Color to) {
        return {{ColorKey(0, from), ColorKey(1, to)}};
    }
    static ColorGradient Single(Color color) { return {{ColorKey(0, color)}}; }

    Color Evaluate(float t) const;
    void OnAfterRead();

    TOLV_FIELDS(ColorGradient, TOLV_FIELD(keys))
};

} // namespace Engine
