/*
 * Blends the colour keys linearly at a given point, relying on OnAfterRead to have put keys read
 * from data in time order.
 */
#include "engine/anim/ColorGradient.h"

#include <algorithm>

namespace Engine {

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) {
        return Color::White();
    }
    if (t <= keys.front().time) {
        return keys.front().GetColor();
    }
    if (t >= keys.back().time) {
        return keys.back().GetColor();
    }
    // Both ends were handled above, so right has a key before it. With alpha 1 at 0 and alpha 0 at
    // 1, t = 0.25 gives 0.75.
    const auto right = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](float v, const ColorKey& k) { return v < k.time; });
    const ColorKey& b = *right;
    const ColorKey& a = *(right - 1);
    const float span = b.time - a.time;
    const float u = span > 0 ? (t - a.time) / span : 0.0f;
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u,
            a.a + (b.a - a.a) * u};
}

void ColorGradient::OnAfterRead() {
    // Keys that share a time keep their given order, which decides the colours on either side of
    // the step.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

} // namespace Engine
