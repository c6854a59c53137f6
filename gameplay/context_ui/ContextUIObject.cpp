/*
 * Ties a pooled widget to its owner and turns viewport points into positions within the nearest
 * rect transform above it. The widget must already be under its final parent when Show runs,
 * because RePosition relies on the parent found there.
 */
#include "gameplay/context_ui/ContextUIObject.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"

using namespace DataModel;

void ContextUIObject::Show(GameEntity& shownFor) {
    // A pooled widget may still hold the parent of its previous use.
    contextParent.Reset();
    for (Engine::SceneObject* above = GetSceneObject().Parent(); above != nullptr;
         above = above->Parent()) {
        if (above->GetRectTransform() != nullptr) {
            contextParent = above;
            break;
        }
    }
    gameEntity = &shownFor;
    GetSceneObject().SetActive(true);
    OnShow();
}

void ContextUIObject::RePosition(Engine::Vector2 viewportPoint) {
    const Engine::SceneObject* parent = contextParent.Get();
    Engine::RectTransform* own = GetRectTransform();
    if (parent == nullptr || own == nullptr) {
        return;
    }
    const Engine::Vector2 size = parent->GetRectTransform()->size;
    // Viewport (0.5, 0.5) maps to zero. With a 1000 x 600 parent, (0.75, 0.5) gives (250, 0).
    own->anchoredPosition = {(viewportPoint.x - 0.5f) * size.x, (viewportPoint.y - 0.5f) * size.y};
    Engine::Vector3 local = GetTransform().LocalPosition();
    local.z = 0.0f;
    GetTransform().SetLocalPosition(local);
}

void ContextUIObject::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<ContextUIObject>("ContextUIObject");
}
