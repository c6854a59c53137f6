/*
 * Sizes and places the children of a group in a row or column, one axis at a time.
 * CalculateAlongAxis gathers the children's sizes into the totals of an axis, and
 * SetChildrenAlongAxis reads those totals to share out the real size, so it has to run second.
 * Both take their children and sizes from the same two helpers, which keeps the totals and the
 * placement in agreement.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::Ui {

namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Places a child by its top-left corner at `pos` from the parent's top-left corner along the
// axis (downwards for the vertical one), optionally with a new size.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, const float* newSize) {
    if (axis == 0) {
        child.lowerAnchor.x = child.upperAnchor.x = 0.0f;
        if (newSize != nullptr) {
            child.size.x = *newSize;
        }
        // Uses the size just written, so the resize has to come first. With pos 10, width 100 and
        // pivot 0.5 the pivot lands at 60.
        child.anchoredPosition.x = pos + child.size.x * child.pivot.x;
    } else {
        child.lowerAnchor.y = child.upperAnchor.y = 1.0f;
        if (newSize != nullptr) {
            child.size.y = *newSize;
        }
        // Y grows upwards, hence the negative sign. With pos 10, height 40 and pivot 0.5 the
        // result is -30.
        child.anchoredPosition.y = -pos - child.size.y * (1.0f - child.pivot.y);
    }
}

} // namespace

std::size_t LayoutGroup::Signature() const {
    LayoutSignature s;
    s.Add(padding.left);
    s.Add(padding.right);
    s.Add(padding.top);
    s.Add(padding.bottom);
    s.Add(spacing);
    s.Add(static_cast<int>(childAlignment));
    s.Add(childControlWidth);
    s.Add(childControlHeight);
    s.Add(childForceExpandWidth);
    s.Add(childForceExpandHeight);
    // The group's own size is hashed because the space shared among the children depends on it.
    if (const RectTransform* rect = GetRectTransform()) {
        const Rect own = rect->GetRect();
        s.Add(own.width);
        s.Add(own.height);
    }
    for (SceneObject* child : GetSceneObject().Children()) {
        s.Add(child->IsActiveSelf());
        if (const RectTransform* r = child->GetRectTransform()) {
            s.Add(r->size.x);
            s.Add(r->size.y);
            s.Add(LayoutUtility::IsIgnored(*child));
        }
    }
    return s.Value();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (SceneObject* child : GetSceneObject().Children()) {
        if (child->IsActiveInHierarchy() && child->GetRectTransform() != nullptr &&
            !LayoutUtility::IsIgnored(*child)) {
            children.push_back(child->GetRectTransform());
        }
    }
    return children;
}

LayoutGroup::ChildSizes LayoutGroup::GetChildSizes(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes sizes;
    if (control) {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // Equal minimum and preferred sizes keep an uncontrolled child's slot from shrinking below
        // its current size.
        sizes.min = sizes.preferred = Along(child.size, axis);
    }
    if (expand) {
        // Forced expansion gives at least one share of the spare space; a larger flexible value is
        // kept.
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

void LayoutGroup::CalculateAlongAxis(int axis) {
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    // True for the axis at right angles to the group's direction, such as the width of a vertical
    // group. There the largest child decides the total; along the direction the children add up.
    const bool across = IsVertical() != (axis == 1);
    float min = pad;
    float preferred = pad;
    float flexible = 0.0f;
    const auto children = LayoutChildren();
    for (const RectTransform* child : children) {
        const ChildSizes s = GetChildSizes(*child, axis);
        if (across) {
            min = std::max(s.min + pad, min);
            preferred = std::max(s.preferred + pad, preferred);
            flexible = std::max(s.flexible, flexible);
        } else {
            min += s.min + spacing;
            preferred += s.preferred + spacing;
            flexible += s.flexible;
        }
    }
    if (!across && !children.empty()) {
        // The loop added a spacing after every child, but there is one gap fewer than children.
        // Three children of 50 with spacing 10 give 180, then 170.
        min -= spacing;
        preferred -= spacing;
    }
    totalMin[axis] = min;
    totalPreferred[axis] = std::max(min, preferred);
    totalFlexible[axis] = flexible;
}

// The caller must have checked that the group has a RectTransform. With 200 available, padding 10
// on both sides, 100 required and an alignment of 0.5, the surplus of 80 gives a start of 50.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const float available = Along(GetRectTransform()->GetRect().Size(), axis);
    const float surplus = available - (requiredWithoutPadding + pad);
    return (axis == 0 ? padding.left : padding.top) +
           surplus * AlignmentOnAxis(childAlignment, axis);
}

void LayoutGroup::SetChildrenAlongAxis(int axis) {
    const RectTransform* own = GetRectTransform();
    if (own == nullptr) {
        return;
    }
    const float size = Along(own->GetRect().Size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(childAlignment, axis);
    const bool across = IsVertical() != (axis == 1);
    const auto children = LayoutChildren();
    if (across) {
        const float inner = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (RectTransform* child : children) {
            const ChildSizes s = GetChildSizes(*child, axis);
            // A flexible child fills the inner size, others stop at their preferred size, and the
            // minimum holds even when it overflows. With size 200, inner 180, minimum 50 and
            // preferred 100, the result is 180 if flexible, else 100.
            const float required = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, &required);
            } else {
                // The child keeps its size and is aligned inside its slot: a width of 100 in a
                // slot of 180 moves by 40 at alignment 0.5.
                const float offset = (required - Along(child->size, axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offset, nullptr);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred[axis];
    if (surplus > 0.0f) {
        if (totalFlexible[axis] == 0.0f) {
            // Nobody takes the surplus, so the whole block is aligned instead. Padding is removed
            // here because StartOffset adds it back.
            pos = StartOffset(axis, totalPreferred[axis] -
                                        (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        } else {
            // A surplus of 60 over flexible values 1 and 2 gives 20 per unit, so the children grow
            // by 20 and 40.
            flexibleMultiplier = surplus / totalFlexible[axis];
        }
    }
    float lerp = 0.0f;
    // Equal totals would divide by zero below. Otherwise a minimum of 100, a preferred size of 200
    // and a size of 150 give 0.5, placing each child halfway between its own two sizes.
    if (totalMin[axis] != totalPreferred[axis]) {
        lerp = std::clamp((size - totalMin[axis]) / (totalPreferred[axis] - totalMin[axis]), 0.0f,
                          1.0f);
    }
    for (RectTransform* child : children) {
        const ChildSizes s = GetChildSizes(*child, axis);
        const float childSize =
            s.min + (s.preferred - s.min) * lerp + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, &childSize);
        } else {
            const float offset = (childSize - Along(child->size, axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offset, nullptr);
        }
        // Advances by the slot and not by the child's own size, so uncontrolled children still
        // spread over the shared space.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::RegisterType() {
    auto builder =
        ComponentRegistry::Instance().Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterGroupFields(builder);
}

void VerticalLayoutGroup::RegisterType() {
    auto builder =
        ComponentRegistry::Instance().Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    RegisterGroupFields(builder);
}

} // namespace Engine::Ui
