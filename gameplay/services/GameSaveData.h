#pragma once
// The part every save record shares: the app version and the UTC time of the write, both stamped
// by the save service as it writes the record. A record lists these two first in its field table
// (TOLV_GAME_SAVE_DATA_FIELDS), so its JSON starts with "appVersion" and "date".

#include <string>

#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"

struct GameSaveData {
    std::string appVersion;
    Engine::DateTime date{};

    TOLV_FIELDS(GameSaveData, TOLV_FIELD(appVersion), TOLV_FIELD(date))
};

// The base record's fields, for the field table of a derived record.
#define TOLV_GAME_SAVE_DATA_FIELDS TOLV_FIELD(appVersion), TOLV_FIELD(date)
