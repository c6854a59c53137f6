/*
 * Makes a scene object a named destination: it gives the module a way to read its position, relays
 * arrivals meant for its id and, if dynamic, announces its moves. OnRegistered makes the
 * connections; the module then re-aims flights whenever OnPositionChanged is raised.
 */
#include "ui_framework/flying_objects/FlyingObjectTarget.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"

namespace Tolv::UISystem {

// Leaves out the subscription and last position, so a copy must be registered itself.
FlyingObjectTarget::FlyingObjectTarget(const FlyingObjectTarget& other)
    : Component(other)
    , id(other.id)
    , onReached(other.onReached)
    , onReachedTargets(other.onReachedTargets)
    , dynamic(other.dynamic) {
}

void FlyingObjectTarget::OnRegistered(FlyingObjectModule& module) {
    onReached.BindTargets(onReachedTargets);
    // The position function holds a handle rather than this, so it gives a zero vector once the
    // object is gone.
    Engine::Handle<Engine::SceneObject> self(&GetSceneObject());
    module.RegisterTarget(
        id, [self] { return self ? self->GetTransform().Position() : Engine::Vector3(); });
    reachedSubscription = module.OnFlyingObjectReached.Subscribe(
        [this](FlyingObjectModule& sender, FlyingObjectEventArgs& e) {
            OnFlyingObjectReached(sender, e);
        });
}

void FlyingObjectTarget::OnFlyingObjectReached(FlyingObjectModule&, FlyingObjectEventArgs& e) {
    // The empty check keeps flights to plain viewport points from matching a target without an id.
    if (e.data && !e.data->targetId.empty() && e.data->targetId == id) {
        onReached.Invoke();
    }
}

void FlyingObjectTarget::OnUpdate() {
    if (!dynamic) {
        return;
    }
    const Engine::Vector3 position = GetTransform().Position();
    // The first update only records the position; otherwise a target would report a move from the
    // default value.
    if (hasLastPosition && !(position == lastPosition)) {
        lastPosition = position;
        OnPositionChanged.Invoke(id);
        return;
    }
    lastPosition = position;
    hasLastPosition = true;
}

void FlyingObjectTarget::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<FlyingObjectTarget>("FlyingObjectTarget")
        .Field("id", &FlyingObjectTarget::id)
        .Field("dynamic", &FlyingObjectTarget::dynamic)
        .Field("onReached",
               std::function<void(FlyingObjectTarget&, const Engine::Json&)>(
                   [](FlyingObjectTarget& t, const Engine::Json& v) { t.onReached.ReadJson(v); }))
        .Reference("onReachedTargets", &FlyingObjectTarget::onReachedTargets);
}

} // namespace Tolv::UISystem
