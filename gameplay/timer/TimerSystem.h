#pragma once
// Advances the named timers of every Game entity that is not Blocked. A timer announces itself (a
// replace of Timer) when a whole second passes; once it runs past its duration it moves to the
// expired timers, where the event listeners of that frame see it. At the end of the frame the
// expired timers are dropped, and an entity left without active timers loses its Timer.

#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ISystem.h"
#include "gameplay/services/TimedGroupSystem.h"

class TimerSystem final : public TimedGroupSystem<DataModel::GameEntity>,
                          public Engine::Ecs::ICleanupSystem {
public:
    // Takes the time service of GameplayServices.
    explicit TimerSystem(DataModel::Contexts& contexts);
    TimerSystem(DataModel::Contexts& contexts, ITimeService& timeService);

    void Cleanup() override;

protected:
    void Advance(DataModel::GameEntity& entity, float deltaTime) override;

private:
    // Refilled for each entity, so that timers can move between the maps while they are walked.
    std::vector<std::string> timerIds;
    std::vector<DataModel::TimerData> timerData;
};
