#pragma once
// What a currency's recharge is: its configured interval and the maximum it recharges to, read
// from the currency's configuration entry and the extra limits the player has.

#include <optional>

#include "data_model/generated/Config/ConfigContext.h"
#include "data_model/generated/Meta/MetaEntity.h"

struct CurrencyRechargeLimits {
    float max = 0.0f;      // the effective maximum: the configured one plus the extra limits
    float duration = 0.0f; // seconds per unit, as configured (not checked)
};

class CurrencyRechargeExtensions {
public:
    CurrencyRechargeExtensions() = delete;

    // The limits of a currency whose configuration entry (same unique id) has a
    // CurrencyRechargeConfig; none otherwise. The maximum adds the entry's ExtraRechargeLimitConfig
    // value while the currency has the flag ExtraRechargeLimit, and the value of the currency's
    // ExtraEnergyRecharge.
    static std::optional<CurrencyRechargeLimits> GetLimits(DataModel::ConfigContext& configContext,
                                                           const DataModel::MetaEntity& currency);

    // Whether a duration can time a recharge: finite and above zero.
    static bool IsValidDuration(float duration);
};
