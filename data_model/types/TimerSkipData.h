#pragma once
// The price that completes a named timer at once.

#include <string>

#include "engine/records/FieldTable.h"

namespace DataModel {

struct TimerSkipData {
    std::string currencyId;
    double currencyAmount = 0.0;

    bool operator==(const TimerSkipData&) const = default;

    TOLV_FIELDS(TimerSkipData, TOLV_FIELD(currencyId), TOLV_FIELD(currencyAmount))
};

} // namespace DataModel
