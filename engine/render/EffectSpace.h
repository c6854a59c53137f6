#pragma once
// Particle systems and trails under a host that draws them as part of itself (a UI canvas) keep
// their points in the host object's own units, so their sizes and speeds are in those units
// (canvas units for a canvas) and cameras leave them to the host. Elsewhere they keep world units
// and cameras draw them.

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"

namespace Engine {

class SceneObject;

/// Marks a component that draws the effects on its object and below it (a UI canvas).
class IEffectHost {
public:
    virtual ~IEffectHost() = default;
};

/// The units one effect keeps its points in, followed as its object moves in or out of a host.
class EffectSpace {
public:
    /// The object of the host on `object` or nearest above it; null when there is none.
    static SceneObject* HostOf(const SceneObject& object);

    /// Looks up the host of `effect` again; when it changed, moves the `position` of every point
    /// kept so far (particles, trail points) into the new units.
    template <class Points>
    void Refresh(const SceneObject& effect, Points& points) {
        SceneObject* now = HostOf(effect);
        if (now == host.Get() && (now != nullptr) == hosted) {
            return;
        }
        const SceneObject* before = host.Get();
        host = now;
        hosted = now != nullptr;
        for (auto& point : points) {
            point.position = Move(point.position, before, now);
        }
    }
    /// The host seen by the last refresh (null: world units).
    SceneObject* Host() const { return host.Get(); }
    /// Where `effect`'s object is, in the units of the last refresh.
    Vector3 PositionOf(const SceneObject& effect) const;

private:
    static Vector3 Move(Vector3 point, const SceneObject* from, const SceneObject* to);

    Handle<SceneObject> host;
    bool hosted = false;
};

} // namespace Engine
