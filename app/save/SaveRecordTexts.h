#pragma once
// The save records as the save writes them: the fields of MetaSaveData and BoardSaveData, in their
// order and under their names, with the lists of entities printed straight from the contexts
// (framework/serialization/EntityText.h) rather than copied into component maps first. Their text
// is the text of the records SaveService::BuildMeta and BuildBoard make, and they are read back
// as those records.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_model/types/PlayerMetricsData.h"
#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"
#include "engine/records/OrderedMap.h"
#include "framework/serialization/EntityText.h"
#include "gameplay/services/GameSaveData.h"

struct MetaSaveText : GameSaveData {
    Tolv::EntityUtilities::EntityListText currencies;
    std::optional<Engine::OrderedMap<std::string, std::vector<Engine::DateTime>>> purchasedProducts;
    Tolv::EntityUtilities::EntityListText offers;
    std::optional<DataModel::PlayerMetricsData> playerMetrics;
    Tolv::EntityUtilities::EntityListText units;
    Tolv::EntityUtilities::EntityMapText castle;
    std::int64_t playerLevel = 0;

    TOLV_FIELDS(MetaSaveText, TOLV_GAME_SAVE_DATA_FIELDS, TOLV_FIELD(currencies),
                TOLV_FIELD(purchasedProducts), TOLV_FIELD(offers), TOLV_FIELD(playerMetrics),
                TOLV_FIELD(units), TOLV_FIELD(castle), TOLV_FIELD(playerLevel))
};

struct BoardSaveText : GameSaveData {
    Tolv::EntityUtilities::EntityListText units;
    Tolv::EntityUtilities::EntityListText orders;
    Tolv::EntityUtilities::EntityListText collectibles;

    TOLV_FIELDS(BoardSaveText, TOLV_GAME_SAVE_DATA_FIELDS, TOLV_FIELD(units), TOLV_FIELD(orders),
                TOLV_FIELD(collectibles))
};
