#pragma once
// Counts every running infinite-use time down by the frame time, in place; it announces itself (a
// replace) when a whole second passes and is removed once it reaches zero or below.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/ISystem.h"
#include "gameplay/services/ITimeService.h"

class InfiniteCurrencyTimerSystem final : public Engine::Ecs::IInitializeSystem,
                                          public Engine::Ecs::IExecuteSystem {
public:
    // Takes the time service of GameplayServices.
    explicit InfiniteCurrencyTimerSystem(Contexts& contexts);
    InfiniteCurrencyTimerSystem(Contexts& contexts, ITimeService& timeService);

    void Initialize() override;
    void Execute() override;

private:
    MetaContext& metaContext;
    ITimeService& time;
    Engine::Ecs::Group<MetaEntity>* timers = nullptr;
    std::vector<MetaEntity*> snapshot;
};
