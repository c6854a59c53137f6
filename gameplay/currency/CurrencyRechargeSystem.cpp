/*
 * Turns elapsed time into currency. Each step checks the stored duration, adds the frame time and,
 * once an interval is complete, looks up the limits, pays the earned units and either keeps the
 * remainder or removes the recharge. Removal takes the currency out of the group this system works
 * on.
 */
#include "gameplay/currency/CurrencyRechargeSystem.h"

#include <algorithm>
#include <cmath>

#include "framework/debug/Dbg.h"
#include "gameplay/currency/CurrencyRechargeExtensions.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;

CurrencyRechargeSystem::CurrencyRechargeSystem(Contexts& contexts)
    : CurrencyRechargeSystem(contexts, GameplayServices::Time()) {
}

CurrencyRechargeSystem::CurrencyRechargeSystem(Contexts& contexts, ITimeService& timeService)
    : TimedGroupSystem(
          contexts.meta(),
          MetaMatcher::AllOf({MetaMatcher::Currency(), MetaMatcher::CurrencyRecharge()}),
          timeService)
    , configContext(contexts.config()) {
}

void CurrencyRechargeSystem::Advance(MetaEntity& currency, float deltaTime) {
    CurrencyRechargeComponent& recharge = currency.currencyRecharge();
    const float duration = recharge.duration;
    if (!CurrencyRechargeExtensions::IsValidDuration(duration)) {
        Drop(currency, "its duration " + std::to_string(duration) + " is not above zero");
        return;
    }
    const bool secondChanged = StepSeconds(recharge.current, deltaTime);
    // The copy keeps the steps below independent of what the replace does to the component behind
    // the reference.
    const float current = recharge.current;
    if (secondChanged) {
        currency.ReplaceCurrencyRecharge(current, duration);
    }
    if (current < duration) {
        return;
    }

    const auto limits = CurrencyRechargeExtensions::GetLimits(configContext, currency);
    if (!limits) {
        Drop(currency, "its configuration has no recharge record");
        return;
    }
    // With a duration of 30, a progress of 95 and 2 owned, this gives 3 units and a remainder of
    // 5. A maximum of 10 leads to 5 owned and a recharge going on from 5; a maximum of 4 leads to
    // 4 owned, and the remainder is discarded with the recharge.
    const double units = std::floor(static_cast<double>(current) / duration);
    const float remainder = std::fmod(current, duration);
    const double owned = currency.currency().amount;
    // Recharging only fills up: an amount above the maximum (a reward) is never lowered.
    const double recharged =
        std::max(owned, std::min(owned + units, static_cast<double>(limits->max)));
    currency.ReplaceCurrency(recharged);
    if (static_cast<double>(limits->max) > recharged) {
        currency.ReplaceCurrencyRecharge(remainder, duration);
    } else {
        currency.RemoveCurrencyRecharge();
    }
}

void CurrencyRechargeSystem::Drop(MetaEntity& currency, const std::string& reason) {
    const std::string id = currency.hasUniqueId() ? currency.uniqueId().id : std::string();
    if (reportedCurrencies.insert(id).second) {
        Dbg::LogWarning("The recharge of currency \"" + id + "\" is removed: " + reason);
    }
    currency.RemoveCurrencyRecharge();
}
