/*
 * Resizes the object's own rect transform, one axis per layout call, to the minimum or preferred
 * size reported by LayoutUtility. The result is written as the size relative to the anchors, so
 * stretched rectangles also end up at the wanted size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::Ui {

namespace {

ContentSizeFitter::FitMode ReadFitMode(const Json& v) {
    if (v.is_number_integer()) {
        // Numbers outside the enum are clamped to its ends: 7 reads as PreferredSize.
        return static_cast<ContentSizeFitter::FitMode>(std::clamp(v.get<int>(), 0, 2));
    }
    const std::string name = v.is_string() ? v.get<std::string>() : "";
    if (name == "MinSize") {
        return ContentSizeFitter::FitMode::MinSize;
    }
    if (name == "PreferredSize") {
        return ContentSizeFitter::FitMode::PreferredSize;
    }
    // Unknown names and other kinds of value leave the axis alone.
    return ContentSizeFitter::FitMode::Unconstrained;
}

} // namespace

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rect = GetRectTransform();
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (rect == nullptr || mode == FitMode::Unconstrained) {
        return;
    }
    const float wanted = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                  : LayoutUtility::GetPreferredSize(*rect, axis);
    // The size on top of the anchors' span that makes the whole rectangle `wanted`.
    const Rect now = rect->GetRect();
    if (axis == 0) {
        // With a width of 300 and size.x at 50, the anchors span 250; a wanted width of 400 then
        // sets size.x to 150.
        rect->size.x = wanted - (now.width - rect->size.x);
    } else {
        rect->size.y = wanted - (now.height - rect->size.y);
    }
}

void ContentSizeFitter::RegisterType() {
    using Read = std::function<void(ContentSizeFitter&, const Json&)>;
    ComponentRegistry::Instance()
        .Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit",
               Read([](ContentSizeFitter& f, const Json& v) { f.horizontalFit = ReadFitMode(v); }))
        .Field("verticalFit",
               Read([](ContentSizeFitter& f, const Json& v) { f.verticalFit = ReadFitMode(v); }));
}

} // namespace Engine::Ui
