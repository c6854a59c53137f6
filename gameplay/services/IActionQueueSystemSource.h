#pragma once
// Where the game root gets the last step of its frame, the system that updates the action
// queues: the queues belong to the game registry, which gameplay cannot name, so the registry
// sets a source here before the "_Game" object is made (the root builds its systems when it is
// created).

#include <memory>

#include "engine/ecs/ISystem.h"

class IActionQueueSystemSource {
public:
    virtual ~IActionQueueSystemSource() = default;
    // A new system that updates the running action of every action queue once per frame.
    virtual std::unique_ptr<Engine::Ecs::ISystem> CreateActionQueueSystem() = 0;
};
