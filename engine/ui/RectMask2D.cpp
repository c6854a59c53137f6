/*
 * Tests screen points against the mask's own screen rectangle and registers the component by name.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"

namespace Engine::Ui {

bool RectMask2D::IsInside(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rect = GetRectTransform();
    // Without a rect transform, no point counts as inside.
    return rect != nullptr && RectLayout::ContainsScreenPoint(*rect, screenPoint, eventCamera);
}

void RectMask2D::RegisterType() {
    ComponentRegistry::Instance().Register<RectMask2D>("RectMask2D");
}

} // namespace Engine::Ui
