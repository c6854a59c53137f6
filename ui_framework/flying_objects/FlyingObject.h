#pragma once
// The base of every kind of flying object over its request type T: it activates the instance,
// runs the kind's Fly on the instance (so it stops with it) and deactivates it again.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvent.h"
#include "ui_framework/flying_objects/IFlyingObject.h"

namespace Tolv::UISystem {

template <class T>
class FlyingObject : public Engine::Component, public IFlyingObject {
public:
    /// Listeners wired in data, called when the object arrives.
    Engine::Ui::UiEvent reached;
    std::vector<Engine::Handle<Engine::SceneObject>> reachedTargets;

    Engine::Routine StartFlying(std::shared_ptr<FlyingObjectData> data,
                                std::function<void()> onReached) override {
        return Run(std::move(data), std::move(onReached));
    }

protected:
    virtual Engine::Routine Fly(std::shared_ptr<T> data, std::function<void()> onReached) = 0;

private:
    Engine::Routine Run(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
        GetSceneObject().SetActive(true);
        reached.BindTargets(reachedTargets);
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(data);
        if (typed) {
            auto arrived = [this, data, onReached] {
                reached.Invoke();
                if (onReached) {
                    onReached();
                }
                if (data->onReached) {
                    data->onReached();
                }
            };
            Engine::RoutineHandle flight = StartRoutine(Fly(typed, arrived));
            co_await flight;
        }
        GetSceneObject().SetActive(false);
    }
};

} // namespace Tolv::UISystem
