#pragma once
// The rectangle of a UI object inside its parent's rectangle: two anchors as fractions of the
// parent's rectangle, the pivot as a fraction of its own, the pivot's offset from the anchors and
// the size added to the anchors' span.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class SceneObject;

class RectTransform {
public:
    explicit RectTransform(SceneObject& object) : owner(&object) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    SceneObject& Owner() const { return *owner; }

    Vector2 lowerAnchor{0.5f, 0.5f};
    Vector2 upperAnchor{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the point between the anchors chosen by the pivot.
    Vector2 anchoredPosition;
    /// Added to the anchors' span in the parent: the whole size when both anchors coincide.
    Vector2 size{100.0f, 100.0f};

    /// The rectangle in the object's own space, relative to its pivot.
    Rect GetRect() const;
    /// Where the pivot sits in the parent's space (the object's local x, y).
    Vector2 PivotInParent() const;
    void SetPivotInParent(Vector2 localXY);

    void CopyFrom(const RectTransform& other);

private:
    Vector2 ParentSize() const;
    Vector2 ParentMin() const;
    SceneObject* owner;
};

} // namespace Engine
