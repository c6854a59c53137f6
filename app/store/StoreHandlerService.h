#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/analytics_handler/AnalyticsHandlerService.h"
#include "app/effects/EffectHandlerService.h"
#include "app/services/GameServiceInterfaces.h"
#include "gameplay/services/ITimeService.h"

namespace DataModel {
class ConfigEntity;
}

/// Grants a shop product the player chose: ends its timed offer, records the grant time, plays
/// the purchase effect, runs the product's reward script (source "shop") and reports the grant in
/// the shop funnel.
class StoreHandlerService final : public IStoreHandlerService {
public:
    /// By currency id, in the order the reward script gave them.
    using Rewards = Engine::OrderedMap<std::string, std::int32_t>;

    /// Registers the reward script functions. The services are borrowed; the effects may be
    /// absent.
    StoreHandlerService(AnalyticsHandlerService& analyticsHandler, EffectHandlerService* effects,
                        ITimeService& timeService);
    /// The same with services found when first needed (the game registry makes them after this
    /// one); the effects getter may give null.
    StoreHandlerService(std::function<AnalyticsHandlerService&()> analyticsHandler,
                        std::function<EffectHandlerService*()> effects, ITimeService& timeService);

    void OnInit() override {}
    void OnDestroy() override {}

    /// Grants the product; what its reward script gave (empty for an unknown product).
    Rewards GrantProduct(const std::string& productId);
    /// Runs the entry's reward script; the whole amounts it gave by currency id (infinite time
    /// under "<id>_infinite", in seconds).
    Rewards ExecuteRewardScript(DataModel::ConfigEntity& configEntity);
    /// Puts the reward text on the player metrics, reports the shop step "success" through
    /// `analyticsHandler` when something was granted, then clears the visit's metrics.
    static void SendIAPFunnelEvent(AnalyticsHandlerService& analyticsHandler,
                                   const Rewards& rewards, bool granted);

private:
    std::function<AnalyticsHandlerService&()> analyticsHandler;
    std::function<EffectHandlerService*()> effects;
    ITimeService& timeService;
};
