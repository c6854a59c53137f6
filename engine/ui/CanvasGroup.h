#pragma once
// Settings for a whole subtree of UI: its alpha (multiplied down the tree), whether its controls
// take input, and whether its graphics stop pointer rays. A group that ignores the groups above it
// starts the product again.

#include "engine/scene/Component.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Engine::Ui {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// The product of the alphas of the live groups from `object` up.
    static float AlphaAt(const SceneObject& object);
    /// False when a live group from `object` up is not interactable.
    static bool InteractableAt(const SceneObject& object);
    /// False when a live group from `object` up does not block raycasts.
    static bool BlocksRaycastsAt(const SceneObject& object);
};

} // namespace Engine::Ui
