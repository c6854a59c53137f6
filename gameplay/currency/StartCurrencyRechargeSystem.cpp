/*
 * Decides whether a currency should be recharging by comparing its amount with its limits. The
 * first pass and the reactions share one matcher and one decision, StartOrStop, which only adds or
 * removes the CurrencyRecharge component; CurrencyRechargeSystem does the timing and payment.
 */
#include "gameplay/currency/StartCurrencyRechargeSystem.h"

#include "framework/debug/Dbg.h"
#include "gameplay/currency/CurrencyRechargeExtensions.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;

namespace {

Engine::Ecs::Matcher RechargeableCurrency() {
    return MetaMatcher::AllOf({MetaMatcher::Currency(), MetaMatcher::CurrencyRechargable()});
}

} // namespace

StartCurrencyRechargeSystem::StartCurrencyRechargeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta(), {RechargeableCurrency().Added()})
    , configContext(contexts.config())
    , metaContext(contexts.meta()) {
}

void StartCurrencyRechargeSystem::Initialize() {
    // Adding or removing CurrencyRecharge inside the loop does not change the membership of this
    // group, whose matcher does not name it.
    for (MetaEntity* currency : metaContext.GetGroup(RechargeableCurrency()).GetEntities()) {
        StartOrStop(*currency);
    }
}

// The entity may have lost a component since it was collected, and StartOrStop reads currency()
// without testing.
bool StartCurrencyRechargeSystem::Filter(MetaEntity& entity) {
    return entity.hasCurrency() && entity.isCurrencyRechargable();
}

void StartCurrencyRechargeSystem::React(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* currency : entities) {
        StartOrStop(*currency);
    }
}

void StartCurrencyRechargeSystem::StartOrStop(MetaEntity& currency) {
    const auto limits = CurrencyRechargeExtensions::GetLimits(configContext, currency);
    if (!limits) {
        ReportNotRechargeable(currency, "its configuration has no recharge record");
    } else if (!CurrencyRechargeExtensions::IsValidDuration(limits->duration)) {
        ReportNotRechargeable(currency, "its recharge duration " +
                                            std::to_string(limits->duration) +
                                            " is not above zero");
    } else if (currency.currency().amount < limits->max) {
        // A running recharge keeps its progress and the duration it was started with, so a changed
        // configured duration applies from the next start.
        if (!currency.hasCurrencyRecharge()) {
            currency.AddCurrencyRecharge(0.0f, limits->duration);
        }
        return;
    }
    // Reached when there are no limits, the duration is unusable or the amount is not below the
    // maximum, such as 5 owned of 5.
    if (currency.hasCurrencyRecharge()) {
        currency.RemoveCurrencyRecharge();
    }
}

void StartCurrencyRechargeSystem::ReportNotRechargeable(const MetaEntity& currency,
                                                        const std::string& reason) {
    const std::string id = currency.hasUniqueId() ? currency.uniqueId().id : std::string();
    if (reportedCurrencies.insert(id).second) {
        Dbg::LogWarning("Currency \"" + id + "\" does not recharge: " + reason);
    }
}
