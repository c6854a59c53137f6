#pragma once
// One named timer of a Game entity's Timer component.

#include <optional>

#include "data_model/types/TimerSkipData.h"
#include "engine/records/FieldTable.h"

namespace DataModel {

struct TimerData {
    float current = 0.0f;                  // seconds run
    float duration = 0.0f;                 // seconds until it expires
    bool offline = false;                  // carried with the timer; no rule reads it
    std::optional<TimerSkipData> skipData; // the price of finishing it at once, if any

    bool operator==(const TimerData&) const = default;

    TOLV_FIELDS(TimerData, TOLV_FIELD(current), TOLV_FIELD(duration), TOLV_FIELD(offline),
                TOLV_FIELD(skipData))
};

} // namespace DataModel
