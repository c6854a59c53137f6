#pragma once
// A tween of one value read and written through a getter and a setter: it reads its start when
// its delay is over (unless given one) and sets start + (end - start) * eased on every step.
// Values: float, double, int (rounded to the nearest), Vector2, Vector3, Color.

#include <cmath>
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {

template <class T>
T TweenLerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
template <>
inline int TweenLerp<int>(const int& from, const int& to, float t) {
    return static_cast<int>(
        std::lround(static_cast<double>(from) + static_cast<double>(to - from) * t));
}
template <>
inline double TweenLerp<double>(const double& from, const double& to, float t) {
    return from + (to - from) * static_cast<double>(t);
}
template <>
inline Color TweenLerp<Color>(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getValue, Setter setValue, T endValue, float seconds)
        : getter(std::move(getValue))
        , setter(std::move(setValue))
        , end(endValue) {
        SetDuration(seconds);
    }

    /// Starts from `value` instead of the value read at the start.
    void SetFrom(T value) {
        start = value;
        hasFrom = true;
    }
    const T& End() const { return end; }

protected:
    void Begin() override {
        if (!hasFrom && getter) {
            start = getter();
        }
    }
    void Apply(float eased) override {
        if (setter) {
            setter(TweenLerp(start, end, eased));
        }
    }

private:
    Getter getter;
    Setter setter;
    T start{};
    T end{};
    bool hasFrom = false;
};

} // namespace Engine
