/*
 * Computes eased values by combining a curve family with a shape. Ease splits the ease number into
 * the two; the shape handles the ends, then scales, mirrors or halves the time before calling the
 * curve. Curves are written in their ease-in form and rely on the shapes to pass a time strictly
 * between 0 and d. The named functions generated at the end all go through Ease.
 */
#include "ui_framework/easing/Easing.h"

#include <array>
#include <cmath>
#include <optional>

namespace Tolv::UISystem {

namespace {

using Shape = float (*)(Easing::Curve, float, float, float, float);

// The ten families in the order of their ease numbers (1 + 4k onwards).
constexpr std::array<Easing::Curve, 10> FAMILIES = {
    &Easing::Quad, &Easing::Cubic, &Easing::Quart,   &Easing::Quint, &Easing::Sine,
    &Easing::Expo, &Easing::Circ,  &Easing::Elastic, &Easing::Back,  &Easing::Bounce,
};
// Every shape gives exactly the end from t = d on and exactly the start up to t = 0.
std::optional<float> AtEnds(float t, float b, float c, float d) {
    // Tested first, so a zero d yields the end value and no curve divides by it.
    if (t >= d) {
        return b + c;
    }
    if (t <= 0.0f) {
        return b;
    }
    return std::nullopt;
}

// The order must match the ease numbers within a family, as Ease indexes this by remainder.
constexpr std::array<Shape, 4> SHAPES = {&Easing::In, &Easing::Out, &Easing::InOut, &Easing::OutIn};

} // namespace

float Easing::Ease(EaseType type, float from, float to, float t) {
    const int number = static_cast<int>(type);
    // An unknown number gives 0, whatever from and to are.
    if (number < 0 || number >= DataModel::EASE_TYPE_COUNT) {
        return 0.0f;
    }
    const float change = to - from;
    if (number == 0) {
        return In(&Linear, t, from, change, 1.0f);
    }
    // Number 7 gives index 6: shape 6 % 4 = 2 is InOut, family 6 / 4 = 1 is Cubic. EASE_TYPE_COUNT
    // may not exceed 41, or the family index would leave the array.
    const int index = number - 1;
    return SHAPES[static_cast<std::size_t>(index % 4)](
        FAMILIES[static_cast<std::size_t>(index / 4)], t, from, change, 1.0f);
}

float Easing::Lerp(float from, float to, float t) {
    return Ease(EaseType::Lerp, from, to, t);
}

std::function<float(float)> Easing::Function(EaseType type) {
    return [type](float progress) { return Ease(type, 0.0f, 1.0f, progress); };
}

float Easing::In(Curve f, float t, float b, float c, float d) {
    if (const auto end = AtEnds(t, b, c, d)) {
        return *end;
    }
    return b + c * f(t, d);
}

float Easing::Out(Curve f, float t, float b, float c, float d) {
    if (const auto end = AtEnds(t, b, c, d)) {
        return *end;
    }
    // Plays the curve backwards from the end: Quad at a quarter gives 1 - 0.75 * 0.75 = 0.4375,
    // where In gives 0.0625.
    return (b + c) - c * f(d - t, d);
}

float Easing::InOut(Curve f, float t, float b, float c, float d) {
    if (const auto end = AtEnds(t, b, c, d)) {
        return *end;
    }
    // Each half runs a full curve at double speed over half the change: Quad gives 0.125 at t =
    // 0.25 and 0.875 at t = 0.75.
    if (t < d / 2.0f) {
        return In(f, t * 2.0f, b, c / 2.0f, d);
    }
    return Out(f, t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

float Easing::OutIn(Curve f, float t, float b, float c, float d) {
    if (const auto end = AtEnds(t, b, c, d)) {
        return *end;
    }
    // The halves are swapped, so the motion slows towards the middle: Quad gives 0.375 at t =
    // 0.25.
    if (t < d / 2.0f) {
        return Out(f, t * 2.0f, b, c / 2.0f, d);
    }
    return In(f, t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

float Easing::Linear(float t, float d) {
    return t / d;
}

float Easing::Quad(float t, float d) {
    const float x = t / d;
    return x * x;
}

float Easing::Cubic(float t, float d) {
    const float x = t / d;
    return x * x * x;
}

float Easing::Quart(float t, float d) {
    const float x = t / d;
    return x * x * x * x;
}

float Easing::Quint(float t, float d) {
    const float x = t / d;
    return x * x * x * x * x;
}

float Easing::Sine(float t, float d) {
    const float x = t / d;
    return 1.0f - std::cos(x * Constants::HALF_PI);
}

float Easing::Expo(float t, float d) {
    const float x = t / d;
    // At t = 0 this would be 2^-10, not 0; the shapes' end check supplies the exact start.
    return std::pow(2.0f, 10.0f * (x - 1.0f));
}

float Easing::Circ(float t, float d) {
    const float x = t / d;
    // Needs x no greater than 1, or the root is not a number.
    return 1.0f - std::sqrt(1.0f - x * x);
}

float Easing::Elastic(float t, float d) {
    const float x = t / d;
    const float p = Constants::ELASTIC_PERIOD * d;
    // The quarter-period shift makes the sine -1 at t = d, so the curve ends at exactly 1 before
    // rounding.
    const float s = p / 4.0f;
    return -(std::pow(2.0f, 10.0f * (x - 1.0f)) *
             std::sin(((x - 1.0f) * d - s) * Constants::TWO_PI / p));
}

float Easing::Back(float t, float d) {
    const float x = t / d;
    // Negative while x is below BACK_OVERSHOOT / BACK_SCALE, which is the pull back before the
    // start. It reaches 1 at the end only if BACK_SCALE is BACK_OVERSHOOT + 1.
    return x * x * (Constants::BACK_SCALE * x - Constants::BACK_OVERSHOOT);
}

float Easing::Bounce(float t, float d) {
    // Time is reversed and the result flipped by 1 - g, turning a bounce at the end into the
    // ease-in form the shapes expect.
    const float u = (d - t) / d;
    float g;
    if (u < Constants::BOUNCE_LIMIT_1) {
        g = Constants::BOUNCE_SCALE * u * u;
    } else if (u < Constants::BOUNCE_LIMIT_2) {
        const float v = u - Constants::BOUNCE_CENTRE_2;
        g = Constants::BOUNCE_SCALE * v * v + Constants::BOUNCE_LIFT_2;
    } else if (u < Constants::BOUNCE_LIMIT_3) {
        const float v = u - Constants::BOUNCE_CENTRE_3;
        g = Constants::BOUNCE_SCALE * v * v + Constants::BOUNCE_LIFT_3;
    } else {
        const float v = u - Constants::BOUNCE_CENTRE_4;
        g = Constants::BOUNCE_SCALE * v * v + Constants::BOUNCE_LIFT_4;
    }
    return 1.0f - g;
}

// Note the order: end comes before control and start.
Engine::Vector2 Easing::Bezier(float t, Engine::Vector2 end, Engine::Vector2 control,
                               Engine::Vector2 start) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // Interpolates along both legs, then between the two points: for start 0, control 10, end 10
    // and t = 0.5, p is 5, q is 10 and the result 7.5.
    const Engine::Vector2 p = start + (control - start) * t;
    const Engine::Vector2 q = control + (end - control) * t;
    return p + (q - p) * t;
}

// The name serves as both function and EaseType enumerator, so the two must be spelled alike.
#define TOLV_EASE_FUNCTION(name)                                                                   \
    float Easing::name(float from, float to, float t) {                                            \
        return Ease(EaseType::name, from, to, t);                                                  \
    }
#define TOLV_EASE_FAMILY(family)                                                                   \
    TOLV_EASE_FUNCTION(family##In)                                                                 \
    TOLV_EASE_FUNCTION(family##Out)                                                                \
    TOLV_EASE_FUNCTION(family##InOut)                                                              \
    TOLV_EASE_FUNCTION(family##OutIn)

TOLV_EASE_FAMILY(Quad)
TOLV_EASE_FAMILY(Cubic)
TOLV_EASE_FAMILY(Quart)
TOLV_EASE_FAMILY(Quint)
TOLV_EASE_FAMILY(Sine)
TOLV_EASE_FAMILY(Expo)
TOLV_EASE_FAMILY(Circ)
TOLV_EASE_FAMILY(Elastic)
TOLV_EASE_FAMILY(Back)
TOLV_EASE_FAMILY(Bounce)

#undef TOLV_EASE_FAMILY
#undef TOLV_EASE_FUNCTION

} // namespace Tolv::UISystem
