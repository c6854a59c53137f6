#pragma once
// Advances the named timers of every Game entity that is not Blocked. A timer announces itself (a
// replace of Timer) when a whole second passes; once it runs past its duration it moves to the
// expired timers, where the event listeners of that frame see it. At the end of the frame the
// expired timers are dropped, and an entity left without active timers loses its Timer.

#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/ISystem.h"
#include "gameplay/services/ITimeService.h"

class TimerSystem final : public Engine::Ecs::IInitializeSystem,
                          public Engine::Ecs::IExecuteSystem,
                          public Engine::Ecs::ICleanupSystem {
public:
    // Takes the time service of GameplayServices.
    explicit TimerSystem(Contexts& contexts);
    TimerSystem(Contexts& contexts, ITimeService& timeService);

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;

private:
    void Advance(GameEntity& entity, float deltaTime);

    GameContext& gameContext;
    ITimeService& time;
    Engine::Ecs::Group<GameEntity>* timers = nullptr;
    std::vector<GameEntity*> snapshot;
    // Refilled for each entity, so that timers can move between the maps while they are walked.
    std::vector<std::string> timerIds;
    std::vector<TimerData> timerData;
};
