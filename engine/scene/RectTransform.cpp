/*
 * Works out a UI rectangle from its parent's on each call and caches nothing, so a read climbs
 * recursively until it meets an object whose parent is missing or has no RectTransform, which
 * counts as a zero-size parent at the origin.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Vector2 RectTransform::ParentSize() const {
    const SceneObject* p = owner->Parent();
    const RectTransform* pr = p != nullptr ? p->GetRectTransform() : nullptr;
    return pr != nullptr ? pr->GetRect().Size() : Vector2{};
}

Vector2 RectTransform::ParentMin() const {
    const SceneObject* p = owner->Parent();
    const RectTransform* pr = p != nullptr ? p->GetRectTransform() : nullptr;
    return pr != nullptr ? pr->GetRect().Min() : Vector2{};
}

Rect RectTransform::GetRect() const {
    const Vector2 span = Vector2::Scale(upperAnchor - lowerAnchor, ParentSize());
    // Anchors at 0 and 1 in a parent 200 wide with size -20 give 180; a pivot of 0.5 then puts the
    // left edge at -90.
    const Vector2 full = span + size;
    return {-pivot.x * full.x, -pivot.y * full.y, full.x, full.y};
}

Vector2 RectTransform::PivotInParent() const {
    const Vector2 parentSize = ParentSize();
    const Vector2 lower = ParentMin() + Vector2::Scale(lowerAnchor, parentSize);
    const Vector2 upper = ParentMin() + Vector2::Scale(upperAnchor, parentSize);
    return lower + Vector2::Scale(upper - lower, pivot) + anchoredPosition;
}

void RectTransform::SetPivotInParent(Vector2 localXY) {
    // The pivot moves one for one with anchoredPosition, so adding the remaining gap is enough.
    anchoredPosition += localXY - PivotInParent();
}

void RectTransform::CopyFrom(const RectTransform& other) {
    lowerAnchor = other.lowerAnchor;
    upperAnchor = other.upperAnchor;
    pivot = other.pivot;
    anchoredPosition = other.anchoredPosition;
    size = other.size;
}

} // namespace Engine
