#pragma once
// Layout groups place the active children of their object in a row (horizontal) or a column
// (vertical): inside the padding, `spacing` apart, the block aligned by `childAlignment` when the
// children leave room. With "control child size" on an axis the group sets the children's sizes
// from what they ask for (minimum, preferred, then a share of the rest by flexibility); with
// "force expand" every child takes a share of the room left. A group is itself a layout element:
// it asks for the room its children need, so a content size fitter or a parent group can size it.
//
// The group rebuilds its layout when its settings, its size or its children change (checked each
// frame) and at once through LayoutRebuilder::ForceRebuildLayoutImmediate.

#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::Ui {

/// Space kept free inside a rectangle's edges.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public LayoutComponent, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInputHorizontal() override { CalculateAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalculateAlongAxis(1); }
    float MinWidth() const override { return totalMin[0]; }
    float PreferredWidth() const override { return totalPreferred[0]; }
    float FlexibleWidth() const override { return totalFlexible[0]; }
    float MinHeight() const override { return totalMin[1]; }
    float PreferredHeight() const override { return totalPreferred[1]; }
    float FlexibleHeight() const override { return totalFlexible[1]; }
    int LayoutPriority() const override { return 0; }

    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

    /// Reads the group's settings from a field table.
    template <class T>
    static void RegisterGroupFields(ComponentRegistry::Builder<T>& builder);

protected:
    /// A row or a column.
    virtual bool IsVertical() const = 0;
    std::size_t Signature() const override;

private:
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    std::vector<RectTransform*> LayoutChildren() const;
    ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    void CalculateAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    float StartOffset(int axis, float requiredWithoutPadding) const;

    float totalMin[2] = {0.0f, 0.0f};
    float totalPreferred[2] = {0.0f, 0.0f};
    float totalFlexible[2] = {0.0f, 0.0f};
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    static void RegisterType();

protected:
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    static void RegisterType();

protected:
    bool IsVertical() const override { return true; }
};

template <class T>
void LayoutGroup::RegisterGroupFields(ComponentRegistry::Builder<T>& builder) {
    using Read = std::function<void(T&, const Json&)>;
    builder
        .Field("padding", Read([](T& g, const Json& v) {
                   if (v.is_object()) {
                       g.padding = {v.value("left", 0.0f), v.value("right", 0.0f),
                                    v.value("top", 0.0f), v.value("bottom", 0.0f)};
                   }
               }))
        .Field("spacing", Read([](T& g, const Json& v) { FromJson(v, g.spacing); }))
        .Field("childAlignment",
               Read([](T& g, const Json& v) { g.childAlignment = ReadAlignment(v); }))
        .Field("childControlWidth",
               Read([](T& g, const Json& v) { FromJson(v, g.childControlWidth); }))
        .Field("childControlHeight",
               Read([](T& g, const Json& v) { FromJson(v, g.childControlHeight); }))
        .Field("childForceExpandWidth",
               Read([](T& g, const Json& v) { FromJson(v, g.childForceExpandWidth); }))
        .Field("childForceExpandHeight",
               Read([](T& g, const Json& v) { FromJson(v, g.childForceExpandHeight); }));
}

} // namespace Engine::Ui
