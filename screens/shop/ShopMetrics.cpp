/*
 * Edits a copy of the player's metrics and writes it back whole, starting from a default record
 * when there is none. Changing the result of Get alone stores nothing.
 */
#include "screens/shop/ShopMetrics.h"

#include "data_model/generated/Contexts.h"

using namespace DataModel;

void ShopMetrics::Change(const std::function<void(PlayerMetricsData&)>& change) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    PlayerMetricsData data = Get();
    change(data);
    if (meta.hasPlayerMetrics()) {
        meta.ReplacePlayerMetrics(data);
    } else {
        meta.SetPlayerMetrics(data);
    }
}

PlayerMetricsData ShopMetrics::Get() {
    MetaContext& meta = Contexts::sharedInstance().meta();
    return meta.hasPlayerMetrics() ? meta.playerMetrics()->data : PlayerMetricsData{};
}
