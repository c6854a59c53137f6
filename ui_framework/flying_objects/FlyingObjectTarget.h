#pragma once
// A named point flights can start at or fly to, placed on a UI element under the flying-object
// module's target root. A dynamic target tells the module when it moves, so flights follow it.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"
#include "ui_framework/flying_objects/FlyingObjectData.h"

namespace Tolv::UISystem {

class FlyingObjectModule;

class FlyingObjectTarget : public Engine::Component {
public:
    std::string id;
    /// Listeners wired in data, called when a flight to this target arrives.
    Engine::Ui::UiEvent onReached;
    std::vector<Engine::Handle<Engine::SceneObject>> onReachedTargets;
    bool dynamic = false;
    /// Raised with the target's id when a dynamic target has moved.
    Engine::Event<const std::string&> OnPositionChanged;

    FlyingObjectTarget() = default;
    FlyingObjectTarget(const FlyingObjectTarget& other);

    bool IsDynamic() const { return dynamic; }
    /// Registers the id with the module and listens for flights reaching it.
    void OnRegistered(FlyingObjectModule& module);
    void OnFlyingObjectReached(FlyingObjectModule& sender, FlyingObjectEventArgs& e);

    static void RegisterType();

protected:
    void OnUpdate() override;

private:
    Engine::Subscription reachedSubscription;
    Engine::Vector3 lastPosition;
    bool hasLastPosition = false;
};

} // namespace Tolv::UISystem
