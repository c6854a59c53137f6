/*
 * Keeps a trail as a list of timestamped points, oldest first, and samples width and colour along
 * it. Each update feeds a scaled or unscaled delta to Simulate, which advances a private clock,
 * drops expired points and then, while emitting, may append the current position. The newStretch
 * flag carries a break in the trail over to the next point added.
 */
#include "engine/effects/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void TrailRenderer::RegisterType() {
    ComponentRegistry::Instance().Register<TrailRenderer>("TrailRenderer");
}

namespace {
const bool registered = (TrailRenderer::RegisterType(), true);
} // namespace

void TrailRenderer::SetEmitting(bool value) {
    // Only a change from off to on breaks the trail; setting true again leaves the running stretch
    // alone.
    if (value && !emitting) {
        newStretch = true;
    }
    emitting = value;
}

void TrailRenderer::Clear() {
    points.clear();
    newStretch = true;
}

float TrailRenderer::WidthAt(float alongTrail) const {
    const float shape = widthCurve.Empty() ? 1.0f : widthCurve.Evaluate(alongTrail);
    return shape * widthMultiplier;
}

Color TrailRenderer::ColorAt(float alongTrail) const {
    return colorGradient.Evaluate(alongTrail);
}

void TrailRenderer::Simulate(float seconds) {
    clock += seconds > 0 ? seconds : 0;
    // With clock at 5 and time at 2, points born at 3 or earlier go. Births never decrease along
    // the list, so the first survivor ends the expired range.
    const double oldest = clock - time;
    const auto expired = std::find_if(points.begin(), points.end(),
                                      [oldest](const Point& p) { return p.birth > oldest; });
    points.erase(points.begin(), expired);
    if (!points.empty()) {
        // The stretch that lost its first point starts at what is left of it.
        points.front().startsStretch = true;
    }
    // Expiry has already run, so a trail that stopped emitting still shortens.
    if (!emitting) {
        return;
    }
    const Vector3 here = GetTransform().Position();
    const bool farEnough =
        points.empty() || newStretch ||
        (here - points.back().position).SqrMagnitude() >= minVertexDistance * minVertexDistance;
    if (farEnough) {
        // An empty list also starts a stretch, as when every earlier point has expired.
        points.push_back({here, clock, newStretch || points.empty()});
        newStretch = false;
    }
}

void TrailRenderer::OnEnabled() {
    // An object shown again starts its trail afresh where it is.
    Clear();
}

void TrailRenderer::OnUpdate() {
    const double delta =
        timeMode == TimeMode::Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Simulate(static_cast<float>(delta));
}

} // namespace Engine
