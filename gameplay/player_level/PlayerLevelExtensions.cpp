/*
 * Turns a player level into a row of the level table and answers what follows from it: whether the
 * level is maxed and which units are unlocked. Levels count from 1 and rows from 0, and the
 * lookups clamp a level to the table instead of failing. Rows is the single way to the table for
 * these lookups and throws when it is empty, so callers that cannot be sure of the data ask
 * HasLevelTable first.
 */
#include "gameplay/player_level/PlayerLevelExtensions.h"

#include <algorithm>
#include <stdexcept>

using namespace DataModel;

const std::vector<PlayerLevelConfigData>&
PlayerLevelExtensions::Rows(ConfigContext& configContext) {
    const PlayerLevelConfigComponent* table = configContext.playerLevelConfig();
    if (table == nullptr || table->levels.empty()) {
        throw std::logic_error("The player level table (PlayerLevelConfig) has no rows");
    }
    return table->levels;
}

bool PlayerLevelExtensions::HasLevelTable(ConfigContext& configContext) {
    const PlayerLevelConfigComponent* table = configContext.playerLevelConfig();
    return table != nullptr && !table->levels.empty();
}

const PlayerLevelConfigData& PlayerLevelExtensions::GetCurrentLevelData(std::int64_t level) {
    return GetCurrentLevelData(Contexts::sharedInstance().config(), level);
}

const PlayerLevelConfigData&
PlayerLevelExtensions::GetCurrentLevelData(ConfigContext& configContext, std::int64_t level) {
    const std::vector<PlayerLevelConfigData>& rows = Rows(configContext);
    // A level below 1 has no row of its own and reads as the first; it is refused before any
    // arithmetic, so even the lowest 64-bit level cannot wrap.
    if (level < 1) {
        return rows.front();
    }
    // Rows is never empty, so last is at least 0. With 10 rows, level 3 reads index 2 and level 12
    // is held at index 9.
    const auto last = static_cast<std::int64_t>(rows.size()) - 1;
    const std::int64_t index = std::min<std::int64_t>(level - 1, last);
    return rows[static_cast<std::size_t>(index)];
}

// The level comes from the given context, but the table is that of the shared contexts.
const PlayerLevelConfigData& PlayerLevelExtensions::GetCurrentLevelData(MetaContext& metaContext) {
    return GetCurrentLevelData(GetCurrentLevel(metaContext));
}

std::int64_t PlayerLevelExtensions::GetCurrentLevel(MetaContext& metaContext) {
    const PlayerLevelComponent* level = metaContext.playerLevel();
    return level != nullptr ? level->currentLevel : 1;
}

bool PlayerLevelExtensions::IsLevelMaxed() {
    return IsLevelMaxed(Contexts::sharedInstance().meta());
}

bool PlayerLevelExtensions::IsLevelMaxed(MetaContext& metaContext) {
    // With 10 rows, level 10 is not maxed yet and level 11 is.
    const auto rows = static_cast<std::int64_t>(Rows(Contexts::sharedInstance().config()).size());
    // Compared without subtracting, so the lowest 64-bit level cannot wrap.
    return GetCurrentLevel(metaContext) > rows;
}

std::vector<std::string>&
PlayerLevelExtensions::GetUnlockedUnitIds(MetaContext& metaContext,
                                          std::vector<std::string>& buffer) {
    const std::vector<PlayerLevelConfigData>& rows = Rows(Contexts::sharedInstance().config());
    // A level below 1 reads as the first row, as in GetCurrentLevelData.
    const std::int64_t level = std::max<std::int64_t>(GetCurrentLevel(metaContext), 1);
    // The level is raised to at least 1 before this cast, since a negative value would turn into a
    // huge count and unlock every row.
    const std::size_t count = std::min(rows.size(), static_cast<std::size_t>(level));
    for (std::size_t i = 0; i < count; ++i) {
        if (!rows[i].unitId.empty()) {
            // The buffer is not cleared, so ids already in it stay in front.
            buffer.push_back(rows[i].unitId);
        }
    }
    return buffer;
}

std::vector<std::string> PlayerLevelExtensions::GetUnlockedUnitIds(MetaContext& metaContext) {
    std::vector<std::string> ids;
    GetUnlockedUnitIds(metaContext, ids);
    return ids;
}
