#pragma once
// The base of the systems that read the touch events: each has its own collector over the Input
// entities (down, update, up, pinch), so every such system sees every Input entity exactly once.
// Each execute hands the collected entities, in the order collected, to one handler each (a pinch
// first, else down, update, up), clears the collector, and then calls OnExecute.

#include <memory>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/Collector.h"
#include "engine/ecs/ISystem.h"

class AbstractInputSystem : public Engine::Ecs::IInitializeSystem,
                            public Engine::Ecs::IExecuteSystem,
                            public Engine::Ecs::ITearDownSystem {
public:
    explicit AbstractInputSystem(Contexts& contexts);

    void Initialize() final;
    void Execute() final;
    void TearDown() final;

protected:
    virtual void OnInitialize() {}
    virtual void OnDown(InputEntity& /*inputEntity*/) {}
    virtual void OnUpdate(InputEntity& /*inputEntity*/) {}
    virtual void OnUp(InputEntity& /*inputEntity*/) {}
    virtual void OnPinch(InputEntity& /*inputEntity*/) {}
    virtual void OnExecute() {}

    InputContext& inputContext;

private:
    std::unique_ptr<Engine::Ecs::Collector<InputEntity>> collector;
    std::vector<InputEntity*> snapshot;
};
