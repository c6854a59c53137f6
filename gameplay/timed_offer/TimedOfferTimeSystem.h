#pragma once
// Counts every running timed offer down by the frame time, in place; an offer announces itself (a
// replace) when a whole second passes, and its entity is destroyed in the first frame its time is
// below zero (an offer at exactly zero lives one more frame).

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/ISystem.h"
#include "gameplay/services/ITimeService.h"

class TimedOfferTimeSystem final : public Engine::Ecs::IInitializeSystem,
                                   public Engine::Ecs::IExecuteSystem {
public:
    // Takes the time service of GameplayServices.
    explicit TimedOfferTimeSystem(Contexts& contexts);
    TimedOfferTimeSystem(Contexts& contexts, ITimeService& timeService);

    void Initialize() override;
    void Execute() override;

private:
    MetaContext& metaContext;
    ITimeService& time;
    Engine::Ecs::Group<MetaEntity>* offers = nullptr;
    std::vector<MetaEntity*> snapshot;
};
