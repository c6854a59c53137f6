/*
 * Converts between a rect transform's stored form (anchored position, size, pivot) and the edges,
 * corners and screen rectangles derived from it. The offset setters and getters are inverses built
 * on the same pivot weighting. The screen queries build on one another: corners in world space,
 * their screen points, the box around those, and last the containment test.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Ui {

// The pivot splits the size around the position: width 100, pivot 0.5 and position 10 put the
// edges at -40 and 60.
Vector2 RectLayout::OffsetMin(const RectTransform& rect) {
    return rect.anchoredPosition - Vector2::Scale(rect.size, rect.pivot);
}

Vector2 RectLayout::OffsetMax(const RectTransform& rect) {
    return rect.anchoredPosition + Vector2::Scale(rect.size, Vector2{1, 1} - rect.pivot);
}

void RectLayout::SetOffsetMin(RectTransform& rect, Vector2 value) {
    const Vector2 shift = value - OffsetMin(rect);
    rect.size = rect.size - shift;
    // The position moves by the part of the shift beyond the pivot, which holds the opposite edge
    // still. With width 100 and pivot 0.5, a shift of 10 gives width 90 and position +5, so the
    // right edge stays at 50.
    rect.anchoredPosition += Vector2::Scale(shift, Vector2{1, 1} - rect.pivot);
}

void RectLayout::SetOffsetMax(RectTransform& rect, Vector2 value) {
    const Vector2 shift = value - OffsetMax(rect);
    rect.size = rect.size + shift;
    rect.anchoredPosition += Vector2::Scale(shift, rect.pivot);
}

void RectLayout::Stretch(RectTransform& rect, Vector2 lowerAnchor, Vector2 upperAnchor,
                         Vector2 offsetMin, Vector2 offsetMax) {
    // Offsets that inset the edges give a negative size: 10 and -10 make -20. The pivot is read,
    // not changed.
    rect.lowerAnchor = lowerAnchor;
    rect.upperAnchor = upperAnchor;
    // With both offsets known the size and position follow directly.
    rect.size = offsetMax - offsetMin;
    rect.anchoredPosition = offsetMin + Vector2::Scale(rect.size, rect.pivot);
}

Rect RectLayout::RectInParent(const RectTransform& rect) {
    const Rect own = rect.GetRect();
    const Vector2 pivot = rect.PivotInParent();
    return {pivot.x + own.x, pivot.y + own.y, own.width, own.height};
}

std::array<Vector3, 4> RectLayout::WorldCorners(const RectTransform& rect) {
    const Rect r = rect.GetRect();
    const Transform& transform = rect.Owner().GetTransform();
    return {transform.TransformPoint({r.x, r.y, 0}),
            transform.TransformPoint({r.x, r.y + r.height, 0}),
            transform.TransformPoint({r.x + r.width, r.y + r.height, 0}),
            transform.TransformPoint({r.x + r.width, r.y, 0})};
}

Vector2 RectLayout::ScreenPoint(Vector3 world, const Camera* camera) {
    return camera != nullptr ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

Rect RectLayout::ScreenRect(const RectTransform& rect, const Camera* camera) {
    const auto corners = WorldCorners(rect);
    Vector2 lo;
    Vector2 hi;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2 p = ScreenPoint(corners[i], camera);
        // The first corner seeds both bounds; starting from zero would stretch the box to the
        // screen origin.
        lo = i == 0 ? Vector2{p.x, p.y} : Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = i == 0 ? Vector2{p.x, p.y} : Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectLayout::ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                     const Camera* camera) {
    // Tests the bounding box with edges included, so for a rotated rectangle the box, not the
    // outline, decides.
    const Rect r = ScreenRect(rect, camera);
    return screenPoint.x >= r.x && screenPoint.x <= r.x + r.width && screenPoint.y >= r.y &&
           screenPoint.y <= r.y + r.height;
}

} // namespace Engine::Ui
