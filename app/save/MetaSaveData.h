#pragma once
// The saved player ("meta_data"): currencies, granted products, timed offers, the shop and order
// metrics, unit levels, the castle and the player level, with the base record's app version and
// UTC date.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_model/types/PlayerMetricsData.h"
#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"
#include "engine/records/OrderedMap.h"
#include "framework/serialization/ComponentMap.h"
#include "gameplay/services/GameSaveData.h"

struct MetaSaveData : GameSaveData {
    Tolv::EntityUtilities::ComponentMapList currencies;
    std::optional<Engine::OrderedMap<std::string, std::vector<Engine::DateTime>>> purchasedProducts;
    Tolv::EntityUtilities::ComponentMapList offers;
    std::optional<DataModel::PlayerMetricsData> playerMetrics;
    Tolv::EntityUtilities::ComponentMapList units;
    Tolv::EntityUtilities::ComponentMap castle;
    std::int64_t playerLevel = 0;

    TOLV_FIELDS(MetaSaveData, TOLV_GAME_SAVE_DATA_FIELDS, TOLV_FIELD(currencies),
                TOLV_FIELD(purchasedProducts), TOLV_FIELD(offers), TOLV_FIELD(playerMetrics),
                TOLV_FIELD(units), TOLV_FIELD(castle), TOLV_FIELD(playerLevel))
};
