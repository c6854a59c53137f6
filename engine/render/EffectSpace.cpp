/*
 * Finds the nearest effect host at or above an object and converts points between a host's local
 * units and world units, where a null object stands for world units.
 */
#include "engine/render/EffectSpace.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

SceneObject* EffectSpace::HostOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o->GetComponent<IEffectHost>() != nullptr) {
            return const_cast<SceneObject*>(o);
        }
    }
    return nullptr;
}

Vector3 EffectSpace::Move(Vector3 point, const SceneObject* from, const SceneObject* to) {
    // Going through world space lets one path serve moves into, out of and between hosts.
    const Vector3 world = from != nullptr ? from->GetTransform().TransformPoint(point) : point;
    return to != nullptr ? to->GetTransform().InverseTransformPoint(world) : world;
}

Vector3 EffectSpace::PositionOf(const SceneObject& effect) const {
    const Vector3 world = effect.GetTransform().Position();
    const SceneObject* now = host.Get();
    return now != nullptr ? now->GetTransform().InverseTransformPoint(world) : world;
}

} // namespace Engine
