/*
 * Keeps the list of enabled raycasters and, for the canvas of one of them, walks the object tree
 * depth first to append a hit for each graphic under a screen point. The depth counter is shared
 * by the whole walk, while layer and order are passed by value, so a nested canvas's sorting holds
 * for its own subtree only.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/render/SortingLayers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace Engine::Ui {

namespace {

std::vector<GraphicRaycaster*>& Registry() {
    // Being local to the function, the list is built on first use, whatever the order of static
    // initialisation.
    static std::vector<GraphicRaycaster*> raycasters;
    return raycasters;
}

// The canvas whose sorting places `canvas`'s graphics: itself when drawn on its own, else the
// nearest such canvas above.
const Canvas& SortingCanvas(const Canvas& canvas) {
    const Canvas* c = &canvas;
    while (!c->IsDrawnOnItsOwn()) {
        // The search goes on from the parent, since a search from the canvas's own object would
        // find the same canvas again. The chain must hold a canvas drawn on its own, which is what
        // ends the loop.
        c = c->GetSceneObject().Parent()->GetComponentAbove<Canvas>();
    }
    return *c;
}

} // namespace

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() {
    return Registry();
}

void GraphicRaycaster::OnEnabled() {
    Registry().push_back(this);
}

void GraphicRaycaster::OnDisabled() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetSceneObject().GetComponentAbove<Canvas>();
}

const Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr || !canvas->IsLive()) {
        return;
    }
    canvas->RootCanvas().UpdatePlacement();
    int depth = 0;
    const Canvas& sorting = SortingCanvas(*canvas);
    Collect(canvas->GetSceneObject(), screenPoint, canvas->EventCamera(),
            SortingLayers::Rank(sorting.sortingLayerName), sorting.sortingOrder, depth, results,
            true);
}

void GraphicRaycaster::Collect(SceneObject& object, Vector2 screenPoint, const Camera* camera,
                               int layer, int order, int& depth,
                               std::vector<RaycastResult>& results, bool top) const {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    // One look at each component: this runs for every object of the canvas on every move.
    const Canvas* nested = nullptr;
    const RectMask2D* mask = nullptr;
    std::vector<Graphic*> graphics;
    for (Component* c : object.AllComponents()) {
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            graphics.push_back(g);
        } else if (auto* canvasHere = dynamic_cast<const Canvas*>(c)) {
            nested = canvasHere;
        } else if (auto* maskHere = dynamic_cast<const RectMask2D*>(c)) {
            mask = maskHere;
        }
    }
    // The walk starts on the raycaster's own canvas, so without the test of top it would meet its
    // own raycaster here and return at once.
    if (!top && nested != nullptr && nested->IsEnabled()) {
        if (object.GetComponent<GraphicRaycaster>() != nullptr) {
            return; // its own raycaster answers for it
        }
        if (nested->overrideSorting) {
            layer = SortingLayers::Rank(nested->sortingLayerName);
            order = nested->sortingOrder;
        }
    }
    // The test comes before the object's own graphics are looked at, so the mask clips those as
    // well as the children.
    if (mask != nullptr && mask->IsLive() && !mask->IsInside(screenPoint, camera)) {
        return; // clipped away: nothing under the mask is hit outside it
    }
    for (Graphic* graphic : graphics) {
        // Counted before the tests, so the depth is the place in the walk and not the number of
        // hits: the third graphic has depth 3 even if the first two were missed. Parents come
        // before their children, and so get lower depths.
        ++depth;
        if (!graphic->IsLive() || !graphic->raycastTarget ||
            !graphic->IsHitBy(screenPoint, camera) || !CanvasGroup::BlocksRaycastsAt(object)) {
            continue;
        }
        RaycastResult hit;
        hit.object = Handle<SceneObject>(&object);
        hit.graphic = graphic;
        hit.module = this;
        hit.eventCamera = camera;
        hit.sortingLayer = layer;
        hit.sortingOrder = order;
        hit.depth = depth;
        hit.screenPosition = screenPoint;
        results.push_back(hit);
    }
    for (SceneObject* child : object.Children()) {
        Collect(*child, screenPoint, camera, layer, order, depth, results, false);
    }
}

void GraphicRaycaster::RegisterType() {
    ComponentRegistry::Instance().Register<GraphicRaycaster>("GraphicRaycaster");
}

} // namespace Engine::Ui
