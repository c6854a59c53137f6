/*
 * Evaluates a keyframed curve at any time. OnAfterRead sorts the keys and derives their tangents,
 * and it must run after every change to the keys because Evaluate relies on both; the constructor
 * and AddKey call it themselves. Evaluate first lets Wrap bring the time into the keyed range,
 * then finds the two keys around it and blends them with a cubic.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Keys at the same time give 0 in place of a division by zero.
float Slope(const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}

// A Constant key at either end holds the left value over the whole segment, and so does an
// infinite tangent facing into it.
bool HoldsSegment(const Keyframe& left, const Keyframe& right) {
    return left.tangentMode == TangentMode::Constant ||
           right.tangentMode == TangentMode::Constant || std::isinf(left.outTangent) ||
           std::isinf(right.inTangent);
}

// A non-negative remainder of value / period.
float Repeat(float value, float period) {
    // fmod keeps the sign of the value: -0.25 with period 1 stays -0.25 and becomes 0.75 here.
    const float r = std::fmod(value, period);
    return r < 0.0f ? r + period : r;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
    OnAfterRead();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve(
        {{t0, v0, 0, 0, TangentMode::Linear}, {t1, v1, 0, 0, TangentMode::Linear}});
}

// Both keys lack a neighbor on one side, so OnAfterRead gives them flat tangents, which makes the
// ease at each end.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve(
        {{t0, v0, 0, 0, TangentMode::Smooth}, {t1, v1, 0, 0, TangentMode::Smooth}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve(
        {{t0, value, 0, 0, TangentMode::Constant}, {t1, value, 0, 0, TangentMode::Constant}});
}

void AnimationCurve::AddKey(Keyframe key) {
    keys.push_back(key);
    OnAfterRead();
}

void AnimationCurve::OnAfterRead() {
    // Stable, so keys at the same time keep their order, which decides the value on each side of a
    // jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    const std::size_t n = keys.size();
    for (std::size_t i = 0; i < n; ++i) {
        Keyframe& key = keys[i];
        const Keyframe* previous = i > 0 ? &keys[i - 1] : nullptr;
        const Keyframe* next = i + 1 < n ? &keys[i + 1] : nullptr;
        switch (key.tangentMode) {
        // An inner key takes the slope between its neighbors: with (0, 0), (1, 1), (2, 4) the
        // middle one gets 4 / 2 = 2. The first and last keys stay flat.
        case TangentMode::Smooth: {
            float slope = 0.0f;
            if (previous != nullptr && next != nullptr) {
                slope = Slope(*previous, *next);
            }
            key.inTangent = slope;
            key.outTangent = slope;
            break;
        }
        case TangentMode::Linear:
            // Each side points straight at its neighbor; an end key uses its one segment's slope
            // for both sides.
            key.inTangent = previous != nullptr ? Slope(*previous, key)
                                                : (next != nullptr ? Slope(key, *next) : 0.0f);
            key.outTangent = next != nullptr ? Slope(key, *next) : key.inTangent;
            break;
        case TangentMode::Constant:
            key.inTangent = 0.0f;
            key.outTangent = 0.0f;
            break;
        // Free keys keep the tangents they were given.
        case TangentMode::Free:
            break;
        }
    }
}

// Needs at least one key, which Evaluate checks first. Times within the range, both ends included,
// come back unchanged.
float AnimationCurve::Wrap(float time) const {
    const float first = keys.front().time;
    const float last = keys.back().time;
    const float length = last - first;
    if (length <= 0.0f || (time >= first && time <= last)) {
        return time;
    }
    const WrapMode mode = time < first ? preWrapMode : postWrapMode;
    switch (mode) {
    case WrapMode::Loop:
        return first + Repeat(time - first, length);
    case WrapMode::PingPong: {
        // One period runs there and back. With keys from 0 to 2, time 3 gives u = 3 and so 4 - 3 =
        // 1.
        const float u = Repeat(time - first, 2.0f * length);
        return first + (u > length ? 2.0f * length - u : u);
    }
    case WrapMode::Clamp:
        break;
    }
    return time < first ? first : last;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (keys.size() == 1) {
        return keys.front().value;
    }
    time = Wrap(time);
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The time now lies strictly between the first and last key, so the search finds a key that
    // has one before it. As k0.time <= time < k1.time, dt is above zero.
    const auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    if (HoldsSegment(k0, k1)) {
        return k0.value;
    }
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite weights; the tangents are slopes per unit of time, so they are scaled by dt.
    // For EaseInOut(0, 0, 1, 1) at 0.25 only h01 counts: -2 x 0.015625 + 3 x 0.0625 = 0.15625.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace Engine
