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
    explicit AbstractInputSystem(DataModel::Contexts& contexts);

    void Initialize() final;
    void Execute() final;
    void TearDown() final;

protected:
    virtual void OnInitialize() {}
    virtual void OnDown(DataModel::InputEntity& /*inputEntity*/) {}
    virtual void OnUpdate(DataModel::InputEntity& /*inputEntity*/) {}
    virtual void OnUp(DataModel::InputEntity& /*inputEntity*/) {}
    virtual void OnPinch(DataModel::InputEntity& /*inputEntity*/) {}
    virtual void OnExecute() {}

    DataModel::InputContext& inputContext;

private:
    std::unique_ptr<Engine::Ecs::Collector<DataModel::InputEntity>> collector;
    std::vector<DataModel::InputEntity*> snapshot;
};
