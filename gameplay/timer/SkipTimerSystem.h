#pragma once
// Pays for skip requests: a SkipTimer naming an active timer whose skip price the player can
// afford spends the price (unreported) and sets the timer to its duration, so that TimerSystem,
// which runs next in the frame, expires it. An unaffordable request, or one for a timer without a
// skip price, does nothing. The request itself ends with the frame.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ReactiveSystem.h"

class SkipTimerSystem final : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    explicit SkipTimerSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;

private:
    DataModel::MetaContext& metaContext;
};
