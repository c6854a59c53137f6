#pragma once
// A reward visual that brings a container in from a world position: after a delay it moves to
// its place in 0.25 s, shown from the moment it starts moving.

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class HeroUnlockReward final : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr float MOVE_SECONDS = 0.25f;
    };

    /// Scene data.
    Engine::Handle<Engine::SceneObject> container;

    HeroUnlockReward() = default;
    HeroUnlockReward(const HeroUnlockReward& other)
        : Component(other)
        , container(other.container) {}

    /// `onComplete` runs once the container has arrived (when set).
    void Show(Engine::Vector3 startPosition, float delay, std::function<void()> onComplete = {});

    static void RegisterType();
};
