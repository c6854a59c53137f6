#pragma once
// Base of the components a camera draws (sprite renderers, world texts, and the UI toolkit's
// canvases): a sorting layer and an order inside it, world bounds, and the drawing itself.
//
// Inside one camera, drawables are drawn by sorting layer, then by order, then in hierarchy order
// (the scene's depth-first order); a SortingGroup above them makes its whole subtree one item at
// the group's layer and order, sorted the same way inside.

#include <string>

#include <functional>

#include "engine/render/Bounds.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

class RenderContext;

class Drawable : public Component {
public:
    std::string sortingLayerName{SortingLayers::Constants::DEFAULT};
    int sortingOrder = 0;

    /// Draws into the context's target through its camera.
    virtual void Draw(RenderContext& context) = 0;
    /// World-space box covered; drawables outside the camera's view are skipped.
    virtual Bounds GetBounds() const = 0;
    /// False for drawables the camera must not cull by bounds (screen-space canvases).
    virtual bool CullByBounds() const { return true; }
    /// True when a host above draws it as part of itself (an effect under a UI canvas, see
    /// EffectSpace): cameras skip it.
    virtual bool DrawnByHost() const { return false; }
    /// What a camera does with it: draws it unless culled by bounds that the context's camera
    /// cannot see. True when it was drawn (asked to draw, whether or not that left pixels).
    /// Drawables that work out their bounds and their drawing from the same points override it
    /// to work them out once.
    virtual bool DrawIfSeen(RenderContext& context);
};

/// Draws the subtree below its object as one item at its own sorting layer and order.
class SortingGroup : public Component {
public:
    std::string sortingLayerName{SortingLayers::Constants::DEFAULT};
    int sortingOrder = 0;
};

/// Reads "sortingLayerName" and "sortingOrder" of a registered drawable type (or sorting group)
/// from templates; the members may belong to a base class, so they are read through T.
template <class T>
void RegisterSortingFields(ComponentRegistry::Builder<T>& builder) {
    builder
        .Field("sortingLayerName", std::function<void(T&, const Json&)>([](T& c, const Json& v) {
                   FromJson(v, c.sortingLayerName);
               }))
        .Field("sortingOrder", std::function<void(T&, const Json&)>(
                                   [](T& c, const Json& v) { FromJson(v, c.sortingOrder); }));
}

} // namespace Engine
