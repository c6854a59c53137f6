/*
 * Builds ease functions as closures that hold their own parameters, so nothing has to outlive the
 * call that made them.
 */
#include "engine/tween/TweenEase.h"

#include <cmath>

#include "engine/math/MathUtils.h"

namespace Engine {

EaseFunction TweenEase::Linear() {
    return [](float t) { return t; };
}

EaseFunction TweenEase::Default() {
    return [](float t) { return t * (2.0f - t); };
}

EaseFunction TweenEase::InBack(float overshoot) {
    // Below 0 until t reaches overshoot / (overshoot + 1), about 0.63 by default; t = 0.5 gives
    // about -0.088.
    return [overshoot](float t) { return t * t * ((overshoot + 1.0f) * t - overshoot); };
}

EaseFunction TweenEase::OutBack(float overshoot) {
    return [overshoot](float t) {
        // InBack turned around: t = 0.5 gives about 1.088.
        const float u = t - 1.0f;
        return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    };
}

EaseFunction TweenEase::OutElastic(float amplitude, float period) {
    if (period <= 0.0f) {
        period = Constants::ELASTIC_PERIOD;
    }
    float shift;
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        shift = period / 4.0f;
    } else {
        // Makes amplitude times the sine equal -1 at t = 0, so the spring starts from 0. The asin
        // needs an amplitude of at least 1.
        shift = period / (2.0f * Math::PI) * std::asin(1.0f / amplitude);
    }
    return [amplitude, period, shift](float t) {
        if (t <= 0.0f) {
            return 0.0f;
        }
        if (t >= 1.0f) {
            return 1.0f;
        }
        return amplitude * std::pow(2.0f, -10.0f * t) *
                   std::sin((t - shift) * (2.0f * Math::PI) / period) +
               1.0f;
    };
}

EaseFunction TweenEase::FromCurve(AnimationCurve curve) {
    return [curve = std::move(curve)](float t) { return curve.Evaluate(t); };
}

} // namespace Engine
