#pragma once

#include <map>
#include <string>

#include "app/action_queue/ActionQueue.h"
#include "app/action_queue/Actions.h"
#include "app/services/GameServiceInterfaces.h"
#include "engine/ecs/ISystem.h"

/// Named action queues, made on first use.
class ActionQueueService final : public IActionQueueService {
public:
    struct Constants {
        static constexpr const char* DEFAULT_QUEUE = "default";
    };

    void OnInit() override {}
    void OnDestroy() override {}

    ActionQueue& Item(const std::string& key) { return queues[key]; }
    ActionQueue& DefaultQueue() { return Item(Constants::DEFAULT_QUEUE); }
    /// The running action of every running queue.
    void Update();

    /// What the block and unblock actions act on: the UI scene's input blocker, or null while
    /// no UI scene is loaded.
    IInputBlocker* InputBlocker() const { return inputBlocker; }
    void SetInputBlocker(IInputBlocker* blocker) { inputBlocker = blocker; }

private:
    std::map<std::string, ActionQueue> queues;
    IInputBlocker* inputBlocker = nullptr;
};

/// The last step of the game's frame: updates the action queues.
class ActionQueueSystem final : public Engine::Ecs::IExecuteSystem {
public:
    explicit ActionQueueSystem(ActionQueueService& actionQueueService)
        : service(actionQueueService) {}
    void Execute() override { service.Update(); }

private:
    ActionQueueService& service;
};
