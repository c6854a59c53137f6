#pragma once
// One value of the QuestsConfig component's rewards map (QuestsConfigComponent::Data).

#include <string>

#include "engine/records/FieldTable.h"

namespace DataModel {

struct QuestsConfigData {
    std::string rewardCurrencyId;
    double rewardAmount = 0.0;
    std::string sprite;

    TOLV_FIELDS(QuestsConfigData, TOLV_FIELD(rewardCurrencyId), TOLV_FIELD(rewardAmount),
                TOLV_FIELD(sprite))
};

} // namespace DataModel
