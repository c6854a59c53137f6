#include "engine/render/TrailRenderer.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"
#include "engine/render/WhitePixel.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void TrailRenderer::RegisterType() {
    auto builder = ComponentRegistry::Instance().Register<TrailRenderer>("TrailRenderer");
    RegisterSortingFields(builder);
}

namespace {
const bool registered = (TrailRenderer::RegisterType(), true);
} // namespace

void TrailRenderer::SetEmitting(bool value) {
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
    space.Refresh(GetSceneObject(), points);
    const double oldest = clock - time;
    const auto expired = std::find_if(points.begin(), points.end(),
                                      [oldest](const Point& p) { return p.birth > oldest; });
    points.erase(points.begin(), expired);
    if (!points.empty()) {
        // The stretch that lost its first point starts at what is left of it.
        points.front().startsStretch = true;
    }
    if (!emitting) {
        return;
    }
    const Vector3 here = space.PositionOf(GetSceneObject());
    const bool farEnough =
        points.empty() || newStretch ||
        (here - points.back().position).SqrMagnitude() >= minVertexDistance * minVertexDistance;
    if (farEnough) {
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

Bounds TrailRenderer::GetBounds() const {
    Bounds bounds = Bounds::AtPoint(space.PositionOf(GetSceneObject()));
    for (const Point& p : points) {
        bounds.Encapsulate(p.position);
    }
    const float half = widthMultiplier * 0.5f;
    bounds.min -= Vector3{half, half, 0};
    bounds.max += Vector3{half, half, 0};
    return bounds;
}

void TrailRenderer::Draw(RenderContext& context) {
    if (points.size() < 2) {
        return;
    }
    // Newest point first: the head (0) is at the object, the tail (1) the oldest point.
    const std::size_t count = points.size();
    const float last = static_cast<float>(count - 1);
    const float fade = context.Alpha();
    // One smooth strip per stretch, from the head back to the tail; a point that starts a
    // stretch is not joined to the older point before it.
    std::vector<WhitePixel::StripPoint> strip;
    strip.reserve(count);
    for (std::size_t k = count; k-- > 0;) {
        const Point& point = points[k];
        const float along = static_cast<float>(count - 1 - k) / last;
        Color color = ColorAt(along);
        color.a *= fade;
        strip.push_back({point.position, WidthAt(along), color});
        if (point.startsStretch || k == 0) {
            WhitePixel::DrawStrip(context, strip);
            strip.clear();
        }
    }
}

} // namespace Engine
