#pragma once
// The shop metrics of the player (the PlayerMetrics of the Meta context), which the shop funnel
// events carry: changed through a function, the component made when missing.

#include <functional>

#include "data_model/types/PlayerMetricsData.h"

class ShopMetrics {
public:
    ShopMetrics() = delete;

    /// Replaces the record with the changed copy (so its change is announced).
    static void Change(const std::function<void(DataModel::PlayerMetricsData&)>& change);
    /// The current record, or a new one when the Meta context has none.
    static DataModel::PlayerMetricsData Get();
};
