#pragma once
// Counts every running timed offer down by the frame time, in place; an offer announces itself (a
// replace) when a whole second passes, and its entity is destroyed in the first frame its time is
// below zero (an offer at exactly zero lives one more frame).

#include "data_model/generated/Contexts.h"
#include "gameplay/services/TimedGroupSystem.h"

class TimedOfferTimeSystem final : public TimedGroupSystem<DataModel::MetaEntity> {
public:
    // Takes the time service of GameplayServices.
    explicit TimedOfferTimeSystem(DataModel::Contexts& contexts);
    TimedOfferTimeSystem(DataModel::Contexts& contexts, ITimeService& timeService);

protected:
    void Advance(DataModel::MetaEntity& offer, float deltaTime) override;
};
