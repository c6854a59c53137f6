/*
 * Works out a currency's recharge limits by looking up the configuration entry with the same
 * unique id and adding the player's extras to its maximum. The duration is passed on unchecked, so
 * callers test it with IsValidDuration before dividing by it.
 */
#include "gameplay/currency/CurrencyRechargeExtensions.h"

#include <cmath>

#include "data_model/generated/ContextsExtensions.h"

using namespace DataModel;

std::optional<CurrencyRechargeLimits>
CurrencyRechargeExtensions::GetLimits(ConfigContext& configContext, const MetaEntity& currency) {
    if (!currency.hasUniqueId()) {
        return std::nullopt;
    }
    const ConfigEntity* entry =
        ContextsExtensions::GetEntityWithUniqueId(configContext, currency.uniqueId().id);
    if (entry == nullptr || !entry->hasCurrencyRechargeConfig()) {
        return std::nullopt;
    }
    CurrencyRechargeLimits limits{entry->currencyRechargeConfig().max,
                                  entry->currencyRechargeConfig().duration};
    // The two extras are independent and add up: a configured 5 with extras of 2 and 3 gives 10.
    if (currency.isExtraRechargeLimit() && entry->hasExtraRechargeLimitConfig()) {
        limits.max += entry->extraRechargeLimitConfig().value;
    }
    if (currency.hasExtraEnergyRecharge()) {
        limits.max += static_cast<float>(currency.extraEnergyRecharge().value);
    }
    return limits;
}

// Infinity is refused because no progress could ever reach it.
bool CurrencyRechargeExtensions::IsValidDuration(float duration) {
    return std::isfinite(duration) && duration > 0.0f;
}
