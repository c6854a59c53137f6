#pragma once
// The analytics counters of the shop and of completed orders, held whole by the Meta context's
// unique PlayerMetrics component and stored as "playerMetrics" in the "meta_data" save record.

#include <string>

#include "engine/records/FieldTable.h"

namespace DataModel {

struct PlayerMetricsData {
    int shopOpenIndex = 0;             // raised each time the shop popup is about to appear
    float shopDuration = 0.0f;         // seconds the shop has been open
    std::string shopLastSelectedItem;  // id of the shop product last chosen
    std::string shopPurchasedPayloads; // reward text of the last granted product
    std::string shopSource;            // where the shop was opened from
    int completedOrderAmount = 0;      // raised by one per completed order
    int completedFarmOrderAmount = 0;  // carried and saved; nothing changes it

    bool operator==(const PlayerMetricsData&) const = default;

    TOLV_FIELDS(PlayerMetricsData, TOLV_FIELD(shopOpenIndex), TOLV_FIELD(shopDuration),
                TOLV_FIELD(shopLastSelectedItem), TOLV_FIELD(shopPurchasedPayloads),
                TOLV_FIELD(shopSource), TOLV_FIELD(completedOrderAmount),
                TOLV_FIELD(completedFarmOrderAmount))
};

} // namespace DataModel
