/*
 * Combines the group settings that apply to an object by walking from it towards the root. The
 * three queries share one walk and differ in what they gather: alpha multiplies through it, while
 * the two flags end it at the first false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace Engine::Ui {

namespace {

// Visits the live groups from `object` up to the first that ignores its parents.
template <class Visit>
void VisitGroups(const SceneObject& object, Visit&& visit) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        // Applied only after all groups on this object are visited, so one that ignores its
        // parents does not hide others beside it.
        bool stop = false;
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled()) {
                continue;
            }
            if (!visit(*group)) {
                return;
            }
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) {
            return;
        }
    }
}

} // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1.0f;
    VisitGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool result = true;
    VisitGroups(object, [&](const CanvasGroup& g) {
        // The result also tells the walk whether to continue; without any enabled group it stays
        // true.
        result = g.interactable;
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool result = true;
    VisitGroups(object, [&](const CanvasGroup& g) {
        result = g.blocksRaycasts;
        return result;
    });
    return result;
}

} // namespace Engine::Ui
