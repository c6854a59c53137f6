#pragma once
// Runs swiped units to the castle. A unit that gains Attack leaves the idle units (its Unit flag is
// cleared) and gets a target beside the castle; each frame every running unit steps towards its
// target at 10 world units a second of scaled frame time. On arrival it lands on the target, drops
// a collectible of the currency its kind produces, worth the kind's current unit level, is flagged
// UnitReached and Destroyed, and strikes the castle once (CastleProgression.damaged + 1).
//
// A kind without UnitConfig, or without a Meta entity holding its level, drops nothing (with a log
// line); the unit still strikes the castle.

#include <memory>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/Collector.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/ISystem.h"

class UnitAttackSystem final : public Engine::Ecs::IInitializeSystem,
                               public Engine::Ecs::IExecuteSystem,
                               public Engine::Ecs::ITearDownSystem {
public:
    class Constants {
    public:
        static constexpr float RUN_SPEED = 10.0f;
        // Below this distance a unit has no direction left.
        static constexpr float MIN_DISTANCE = 0.00001f;
    };

    explicit UnitAttackSystem(DataModel::Contexts& contexts);

    void Initialize() override;
    void Execute() override;
    void TearDown() override;

private:
    void Arrive(DataModel::GameEntity& unit);

    DataModel::GameContext& gameContext;
    DataModel::ConfigContext& configContext;
    DataModel::MetaContext& metaContext;
    std::unique_ptr<Engine::Ecs::Collector<DataModel::GameEntity>> attackCollector;
    Engine::Ecs::Group<DataModel::GameEntity>* attacking = nullptr;
    std::vector<DataModel::GameEntity*> snapshot;
};
