#pragma once
// What the automatic layout talks to. A layout element reports the sizes it wants on each axis
// (minimum, preferred, flexible share of what is left); a layout controller sets sizes and
// positions of rect transforms (a layout group its children, a content size fitter its own).
//
// Axis 0 is horizontal, 1 vertical. A layout pass asks every element under the root for its
// horizontal sizes (children first), lets every controller set widths (parents first), then does
// the same vertically, so a text that wraps knows its width before it reports its height.

namespace Engine {
class RectTransform;
} // namespace Engine

namespace Engine::Ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    /// -1 means "no opinion" for every size of an element.
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    /// Of several elements on one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// A controller that places its children (layout groups): the layout root is the top-most of a
/// chain of them.
class ILayoutGroup : public ILayoutController {};

/// An element that takes itself out of its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace Engine::Ui
