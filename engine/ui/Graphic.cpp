/*
 * Supplies what drawing and hit testing share: a graphic's colour from data, its nearest canvas,
 * its rectangle on the screen and the test of a screen point against it. The rectangle goes
 * through the canvas's own event camera, while the hit test uses the camera its caller passes in.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectLayout.h"

namespace Engine::Ui {

Color Graphic::ReadColor(const Json& json) {
    if (!json.is_object()) {
        return Color::White();
    }
    return {json.value("r", 1.0f), json.value("g", 1.0f), json.value("b", 1.0f),
            json.value("a", 1.0f)};
}

Canvas* Graphic::GetCanvas() const {
    return GetSceneObject().GetComponentAbove<Canvas>();
}

Rect Graphic::ScreenRect() const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return {};
    }
    const Canvas* canvas = GetCanvas();
    return RectLayout::ScreenRect(*rect, canvas != nullptr ? canvas->EventCamera() : nullptr);
}

bool Graphic::IsHitBy(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !RectLayout::ContainsScreenPoint(*rect, screenPoint, eventCamera)) {
        return false;
    }
    // The first enabled filter on the object that refuses the point ends the test; a disabled
    // filter has no say.
    for (Component* component : GetSceneObject().AllComponents()) {
        const auto* filter = dynamic_cast<const IRaycastFilter*>(component);
        if (filter != nullptr && component->IsEnabled() &&
            !filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
            return false;
        }
    }
    return true;
}

} // namespace Engine::Ui
