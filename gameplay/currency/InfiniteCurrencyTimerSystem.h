#pragma once
// Counts every running infinite-use time down by the frame time, in place; it announces itself (a
// replace) when a whole second passes and is removed once it reaches zero or below.

#include "data_model/generated/Contexts.h"
#include "gameplay/services/TimedGroupSystem.h"

class InfiniteCurrencyTimerSystem final : public TimedGroupSystem<MetaEntity> {
public:
    // Takes the time service of GameplayServices.
    explicit InfiniteCurrencyTimerSystem(Contexts& contexts);
    InfiniteCurrencyTimerSystem(Contexts& contexts, ITimeService& timeService);

protected:
    void Advance(MetaEntity& currency, float deltaTime) override;
};
