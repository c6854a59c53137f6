#pragma once
// Ease functions of tweens: progress 0..1 in, eased fraction out (0 at 0 and 1 at 1; overshoot
// in between is allowed). Any function will do (the UI passes its easing curves); these are the
// ones the engine's own tweens offer.

#include <functional>

#include "engine/anim/AnimationCurve.h"

namespace Engine {

using EaseFunction = std::function<float(float)>;

class TweenEase {
public:
    class Constants {
    public:
        static constexpr float BACK_OVERSHOOT = 1.70158f;
        static constexpr float ELASTIC_AMPLITUDE = 1.0f;
        static constexpr float ELASTIC_PERIOD = 0.3f;
    };

    static EaseFunction Linear();
    /// What a tween eases with unless told otherwise: quadratic out.
    static EaseFunction Default();
    static EaseFunction InBack(float overshoot = Constants::BACK_OVERSHOOT);
    static EaseFunction OutBack(float overshoot = Constants::BACK_OVERSHOOT);
    /// Springs past the end and settles; amplitudes below 1 count as 1, a period of 0 or less as
    /// the default.
    static EaseFunction OutElastic(float amplitude = Constants::ELASTIC_AMPLITUDE,
                                   float period = Constants::ELASTIC_PERIOD);
    /// Progress through the curve: the value of the curve at the progress.
    static EaseFunction FromCurve(AnimationCurve curve);
};

} // namespace Engine
