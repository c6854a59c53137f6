#pragma once
// Pays for skip requests: a SkipTimer naming an active timer whose skip price the player can
// afford spends the price (unreported) and sets the timer to its duration, so that TimerSystem,
// which runs next in the frame, expires it. An unaffordable request, or one for a timer without a
// skip price, does nothing. The request itself ends with the frame.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ReactiveSystem.h"

class SkipTimerSystem final : public Engine::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit SkipTimerSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void React(std::vector<GameEntity*>& entities) override;

private:
    MetaContext& metaContext;
};
