#pragma once
// Sizes set by hand for the layout group above: each of minimum, preferred and flexible width and
// height overrides what the object's other elements ask for when it is 0 or more (-1 leaves it to
// them); `ignoreLayout` takes the object out of the group's row or column.

#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::Ui {

class LayoutElement : public LayoutComponent, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
    bool IgnoreLayout() const override { return ignoreLayout; }

    static void RegisterType();

protected:
    std::size_t Signature() const override;
};

} // namespace Engine::Ui
