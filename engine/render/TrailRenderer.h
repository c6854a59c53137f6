#pragma once
// A trail left behind a moving object: while emitting, the object's world position is recorded
// every `minVertexDistance` world units; each point lives `time` seconds of game time. Width and
// colour change along the trail, from its head (0, at the object) to its tail (1, the oldest
// point). Switching emitting off and on again starts a new stretch, so a jump while off is not
// joined by a line. Drawn as a band of quads through its points, tinted by its colour, on the
// drawable's sorting layer and order. Under a UI canvas the canvas draws it and its points,
// distances and widths are in canvas units (EffectSpace).

#include <cstddef>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ColorGradient.h"
#include "engine/anim/TimeMode.h"
#include "engine/math/Vector3.h"
#include "engine/records/FieldTable.h"
#include "engine/render/Drawable.h"
#include "engine/render/EffectSpace.h"

namespace Engine {

class TrailRenderer : public Drawable {
public:
    struct Point {
        Vector3 position;
        double birth = 0;
        /// The first point of a stretch: not joined to the point before it.
        bool startsStretch = false;
    };

    /// Seconds a point lives.
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    /// Width along the trail (0 head, 1 tail), times `widthMultiplier`; empty: 1.
    AnimationCurve widthCurve;
    float widthMultiplier = 0.2f;
    /// Colour along the trail (0 head, 1 tail).
    ColorGradient colorGradient;
    TimeMode timeMode = TimeMode::Scaled;

    TOLV_FIELDS(TrailRenderer, TOLV_FIELD(time), TOLV_FIELD(minVertexDistance),
                TOLV_FIELD(widthCurve), TOLV_FIELD(widthMultiplier), TOLV_FIELD(colorGradient),
                TOLV_FIELD(timeMode), TOLV_FIELD_NAMED(emitting, "emitting"))

    static void RegisterType();

    bool Emitting() const { return emitting; }
    void SetEmitting(bool value);
    /// Points that have not expired yet (the "still has points" test of callers that wait).
    bool HasPoints() const { return !points.empty(); }
    std::size_t PositionCount() const { return points.size(); }
    /// Oldest first; in world units, or in the units of the host that draws the trail.
    const std::vector<Point>& Points() const { return points; }
    void Clear();

    float WidthAt(float alongTrail) const;
    Color ColorAt(float alongTrail) const;

    /// One step of `seconds`: expire old points and, while emitting, record the object's place.
    void Simulate(float seconds);

    void Draw(RenderContext& context) override;
    Bounds GetBounds() const override;
    bool DrawnByHost() const override { return EffectSpace::HostOf(GetSceneObject()) != nullptr; }

protected:
    void OnUpdate() override;
    void OnEnabled() override;

private:
    bool emitting = true;
    bool newStretch = true;
    double clock = 0;
    std::vector<Point> points;
    EffectSpace space;
};

} // namespace Engine
