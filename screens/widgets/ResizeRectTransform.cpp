/*
 * Writes one side of the rect's size and leaves the other as it was, reaching the rect through a
 * pointer cached on first use.
 */
#include "screens/widgets/ResizeRectTransform.h"

#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

Engine::RectTransform* ResizeRectTransform::Rect() {
    // The lookup is repeated while it yields null, and the resize methods then do nothing.
    if (t == nullptr) {
        t = GetSceneObject().GetRectTransform();
    }
    return t;
}

void ResizeRectTransform::ResizeX(float newSize) {
    if (Engine::RectTransform* rect = Rect()) {
        rect->size.x = newSize;
    }
}

void ResizeRectTransform::ResizeY(float newSize) {
    if (Engine::RectTransform* rect = Rect()) {
        rect->size.y = newSize;
    }
}

void ResizeRectTransform::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<ResizeRectTransform>("ResizeRectTransform");
}
