#pragma once
// Puts hero units on the board: one per full 5 seconds of scaled frame time while the board holds
// fewer idle units than the current level row's boardLimit. A full board resets the timer, so no
// time is banked; a large banked timer (offline time, a new player's 100 s) fills the board in one
// frame and the rest is dropped. The spawner's component is replaced every frame while the board
// has room, which drives the board's countdown.
//
// The kind of each unit is a weighted draw over the unlocked unit kinds (their UnitConfig
// dropWeight). A kind without UnitConfig is left out of the draw, and with no kind left the spawn
// is skipped; both with a log line.

#include <optional>
#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/ISystem.h"
#include "engine/records/OrderedMap.h"

class UnitSpawnSystem final : public Engine::Ecs::IInitializeSystem,
                              public Engine::Ecs::IExecuteSystem {
public:
    class Constants {
    public:
        static constexpr float SPAWN_INTERVAL = 5.0f;
    };

    explicit UnitSpawnSystem(DataModel::Contexts& contexts);

    void Initialize() override;
    void Execute() override;

    // The kind of the next unit, or none when no unlocked kind has a configuration.
    std::optional<std::string> GetRandomUnit();

private:
    DataModel::GameContext& gameContext;
    DataModel::ConfigContext& configContext;
    DataModel::MetaContext& metaContext;
    Engine::Ecs::Group<DataModel::GameEntity>* units = nullptr;
    Engine::OrderedMap<std::string, float> weights;
    std::vector<std::string> unlocked;
    bool reportedNoTable = false;
};
