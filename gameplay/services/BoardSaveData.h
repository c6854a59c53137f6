#pragma once
// The saved town board ("board_data"): the idle units, the open orders and the currency drops, each
// as a list of entities in the save format, with the base record's version and UTC date. The save
// service writes and reads it; the Town state restores it when it enters.

#include <string>

#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"
#include "framework/serialization/ComponentMap.h"

struct BoardSaveData {
    std::string appVersion;
    Engine::DateTime date{};
    Tolv::EntityUtilities::ComponentMapList units;
    Tolv::EntityUtilities::ComponentMapList orders;
    Tolv::EntityUtilities::ComponentMapList collectibles;

    TOLV_FIELDS(BoardSaveData, TOLV_FIELD(appVersion), TOLV_FIELD(date), TOLV_FIELD(units),
                TOLV_FIELD(orders), TOLV_FIELD(collectibles))
};
