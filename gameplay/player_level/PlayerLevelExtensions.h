#pragma once
// Lookups in the player-level table (the PlayerLevelConfig of the configuration entry
// "player_level_data"): row k belongs to level k. The board, the spawner, the orders and the
// level views read their numbers from the row of the player's current level.
//
// Levels beyond the table read its last row; a level below 1 (reachable only through the console)
// reads the first. A table without rows is an error of the configuration data: the lookups throw
// std::logic_error.

#include <cstdint>
#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "data_model/types/PlayerLevelConfigData.h"

class PlayerLevelExtensions {
public:
    PlayerLevelExtensions() = delete;

    // The configuration has a level table with at least one row.
    static bool HasLevelTable(DataModel::ConfigContext& configContext);

    // The row of `level` in the table of the shared contexts.
    static const DataModel::PlayerLevelConfigData& GetCurrentLevelData(std::int64_t level);
    static const DataModel::PlayerLevelConfigData&
    GetCurrentLevelData(DataModel::ConfigContext& configContext, std::int64_t level);
    // The row of the player's current level.
    static const DataModel::PlayerLevelConfigData&
    GetCurrentLevelData(DataModel::MetaContext& metaContext);

    // The player's current level (1 while the Meta context has no level yet).
    static std::int64_t GetCurrentLevel(DataModel::MetaContext& metaContext);

    // The player has passed the last row (level - 1 >= number of rows).
    static bool IsLevelMaxed();
    static bool IsLevelMaxed(DataModel::MetaContext& metaContext);

    // Appends to `buffer` the unit ids of rows 1 to min(level, rows), in row order, skipping
    // empty ids; returns the buffer.
    static std::vector<std::string>& GetUnlockedUnitIds(DataModel::MetaContext& metaContext,
                                                        std::vector<std::string>& buffer);
    static std::vector<std::string> GetUnlockedUnitIds(DataModel::MetaContext& metaContext);

private:
    static const std::vector<DataModel::PlayerLevelConfigData>&
    Rows(DataModel::ConfigContext& configContext);
};
