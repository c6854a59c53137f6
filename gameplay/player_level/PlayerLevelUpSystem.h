#pragma once
// Levels the player up when the "xp" currency suffices: it spends the current row's requiredXp,
// raises PlayerLevel by one, unlocks the new row's unit kind (a Meta entity with UnitLevel 1,
// unless the player owns it already), shows the level-up popup and reports "level_up".
//
// One run raises at most one level. The spend itself changes "xp", which this system sees again
// in the next pass, so experience worth several levels raises one level per pass.

#include <cstdint>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ReactiveSystem.h"

class PlayerLevelUpSystem final : public Engine::Ecs::ReactiveSystem<DataModel::MetaEntity> {
public:
    class Constants {
    public:
        static constexpr const char* XP_CURRENCY = "xp";
        // The developer-console property of the level.
        static constexpr const char* PLAYER_LEVEL_PROPERTY = "player_level";
    };

    explicit PlayerLevelUpSystem(DataModel::Contexts& contexts);

    // The console property "player_level" on the shared contexts: reads the current level;
    // setting replaces PlayerLevel and does nothing else (no unlock, no popup).
    static std::int64_t PlayerLevel();
    static void SetPlayerLevel(std::int64_t level);

protected:
    bool Filter(DataModel::MetaEntity& entity) override;
    void React(std::vector<DataModel::MetaEntity*>& entities) override;

private:
    DataModel::MetaContext& metaContext;
    DataModel::ConfigContext& configContext;
};
