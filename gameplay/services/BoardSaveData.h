#pragma once
// The saved town board ("board_data"): the idle units, the open orders and the currency drops, each
// as a list of entities in the save format, with the base record's version and UTC date. The save
// service writes and reads it; the Town state restores it when it enters.

#include "engine/records/FieldTable.h"
#include "framework/serialization/ComponentMap.h"
#include "gameplay/services/GameSaveData.h"

struct BoardSaveData : GameSaveData {
    Tolv::EntityUtilities::ComponentMapList units;
    Tolv::EntityUtilities::ComponentMapList orders;
    Tolv::EntityUtilities::ComponentMapList collectibles;

    TOLV_FIELDS(BoardSaveData, TOLV_GAME_SAVE_DATA_FIELDS, TOLV_FIELD(units), TOLV_FIELD(orders),
                TOLV_FIELD(collectibles))
};
