/*
 * Works out how long one pass of a clip lasts and puts its events in time order after reading.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace Engine {

float AnimationClip::Length() const {
    if (length > 0.0f) {
        return length;
    }
    // With a last key at 0.5 and an event at 0.6 the result is 0.6; an empty clip gives 0.
    float last = 0.0f;
    for (const CurveBinding& binding : curves) {
        last = std::max(last, binding.curve.LastKeyTime());
    }
    for (const AnimationEvent& event : events) {
        last = std::max(last, event.time);
    }
    return last;
}

void AnimationClip::OnAfterRead() {
    // Stable, so events at the same time keep their listed order.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

} // namespace Engine
