#pragma once
// Counts every running infinite-use time down by the frame time, in place; it announces itself (a
// replace) when a whole second passes and is removed once it reaches zero or below.

#include "data_model/generated/Contexts.h"
#include "gameplay/services/TimedGroupSystem.h"

class InfiniteCurrencyTimerSystem final : public TimedGroupSystem<DataModel::MetaEntity> {
public:
    // Takes the time service of GameplayServices.
    explicit InfiniteCurrencyTimerSystem(DataModel::Contexts& contexts);
    InfiniteCurrencyTimerSystem(DataModel::Contexts& contexts, ITimeService& timeService);

protected:
    void Advance(DataModel::MetaEntity& currency, float deltaTime) override;
};
