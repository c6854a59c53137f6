#pragma once
// The game's analytics event sender, as gameplay calls it; the application's analytics handler
// implements it and turns each call into a named event.

#include <cstdint>
#include <string>

#include "framework/services/IService.h"

class IAnalyticsHandlerService : public Tolv::Framework::Services::IService {
public:
    // "econ_earn": a currency gained from a reported source.
    virtual void SendEconEarnEvent(const std::string& currency, const std::string& type,
                                   std::int32_t amount, const std::string& itemId) = 0;
    // "econ_spend": a currency spent on a reported purpose.
    virtual void SendEconSpendEvent(const std::string& currency, const std::string& type,
                                    std::int32_t amount, const std::string& itemId) = 0;
    // Registers the game's payload values ("order_count", "p_level", "gold_amt",
    // "castle_level") with analytics, so that every later event carries them.
    virtual void SetPayloads() = 0;
    // "level_up": the player rose a level.
    virtual void SendLevelUp() {}
    // "order_complete": an order was collected; `type` is "normal" for town orders.
    virtual void SendOrderComplete(const std::string& type) { (void)type; }
    // "upgrade_unit": a unit kind rose to `level`.
    virtual void SendUpgradeUnitEvent(const std::string& unitId, std::int32_t level) {
        (void)unitId;
        (void)level;
    }
};
