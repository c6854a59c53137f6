#pragma once
// The easing curves everything on screen animates with: frame transitions, the button press,
// progress bars, flights, entity and camera moves. Each ease type maps a progress value to an
// eased value between a start and an end; every type returns exactly the start at progress 0 or
// less and exactly the end at progress 1 or more. All arithmetic is single precision.

#include <functional>

#include "data_model/types/EaseType.h"
#include "engine/math/Vector2.h"

namespace Tolv::UISystem {

class Easing {
public:
    using EaseType = ::DataModel::EaseType;
    /// A base curve: the eased fraction at time t of a duration d.
    using Curve = float (*)(float t, float d);

    class Constants {
    public:
        static constexpr float HALF_PI = 1.5707964f;
        static constexpr float TWO_PI = 6.2831855f;
        static constexpr float ELASTIC_PERIOD = 0.3f;
        static constexpr float BACK_OVERSHOOT = 1.70158f;
        static constexpr float BACK_SCALE = 2.70158f;
        static constexpr float BOUNCE_SCALE = 7.5625f;
        static constexpr float BOUNCE_LIMIT_1 = 0.36363637f;
        static constexpr float BOUNCE_LIMIT_2 = 0.72727275f;
        static constexpr float BOUNCE_LIMIT_3 = 0.90909094f;
        static constexpr float BOUNCE_CENTRE_2 = 0.54545456f;
        static constexpr float BOUNCE_CENTRE_3 = 0.8181818f;
        static constexpr float BOUNCE_CENTRE_4 = 0.95454544f;
        static constexpr float BOUNCE_LIFT_2 = 0.75f;
        static constexpr float BOUNCE_LIFT_3 = 0.9375f;
        static constexpr float BOUNCE_LIFT_4 = 0.984375f;
    };

    /// The eased value of `type` from `from` to `to` at progress t; a number outside the ease
    /// types (negative ones included) gives 0.
    static float Ease(EaseType type, float from, float to, float t);
    /// Linear, clamped to the ends.
    static float Lerp(float from, float to, float t);

    /// The ease of a type as a function of progress 0..1 to an eased fraction, for code that
    /// takes plain ease functions (the engine's tweens).
    static std::function<float(float)> Function(EaseType type);

    // The four shapes over a base curve f, with b the start, c the change and d the duration.
    static float In(Curve f, float t, float b, float c, float d = 1.0f);
    static float Out(Curve f, float t, float b, float c, float d = 1.0f);
    static float InOut(Curve f, float t, float b, float c, float d = 1.0f);
    static float OutIn(Curve f, float t, float b, float c, float d = 1.0f);

    // Base curves.
    static float Linear(float t, float d = 1.0f);
    static float Quad(float t, float d = 1.0f);
    static float Cubic(float t, float d = 1.0f);
    static float Quart(float t, float d = 1.0f);
    static float Quint(float t, float d = 1.0f);
    static float Sine(float t, float d = 1.0f);
    static float Expo(float t, float d = 1.0f);
    static float Circ(float t, float d = 1.0f);
    static float Elastic(float t, float d = 1.0f);
    static float Back(float t, float d = 1.0f);
    static float Bounce(float t, float d = 1.0f);

    /// The quadratic Bezier point at t (clamped to 0..1) from `start` through `control` to `end`.
    /// The argument order is end first, start last.
    static Engine::Vector2 Bezier(float t, Engine::Vector2 end, Engine::Vector2 control,
                                  Engine::Vector2 start);

    // One function per ease type, the same as Ease with that type.
    static float QuadIn(float from, float to, float t);
    static float QuadOut(float from, float to, float t);
    static float QuadInOut(float from, float to, float t);
    static float QuadOutIn(float from, float to, float t);
    static float CubicIn(float from, float to, float t);
    static float CubicOut(float from, float to, float t);
    static float CubicInOut(float from, float to, float t);
    static float CubicOutIn(float from, float to, float t);
    static float QuartIn(float from, float to, float t);
    static float QuartOut(float from, float to, float t);
    static float QuartInOut(float from, float to, float t);
    static float QuartOutIn(float from, float to, float t);
    static float QuintIn(float from, float to, float t);
    static float QuintOut(float from, float to, float t);
    static float QuintInOut(float from, float to, float t);
    static float QuintOutIn(float from, float to, float t);
    static float SineIn(float from, float to, float t);
    static float SineOut(float from, float to, float t);
    static float SineInOut(float from, float to, float t);
    static float SineOutIn(float from, float to, float t);
    static float ExpoIn(float from, float to, float t);
    static float ExpoOut(float from, float to, float t);
    static float ExpoInOut(float from, float to, float t);
    static float ExpoOutIn(float from, float to, float t);
    static float CircIn(float from, float to, float t);
    static float CircOut(float from, float to, float t);
    static float CircInOut(float from, float to, float t);
    static float CircOutIn(float from, float to, float t);
    static float ElasticIn(float from, float to, float t);
    static float ElasticOut(float from, float to, float t);
    static float ElasticInOut(float from, float to, float t);
    static float ElasticOutIn(float from, float to, float t);
    static float BackIn(float from, float to, float t);
    static float BackOut(float from, float to, float t);
    static float BackInOut(float from, float to, float t);
    static float BackOutIn(float from, float to, float t);
    static float BounceIn(float from, float to, float t);
    static float BounceOut(float from, float to, float t);
    static float BounceInOut(float from, float to, float t);
    static float BounceOutIn(float from, float to, float t);
};

} // namespace Tolv::UISystem
