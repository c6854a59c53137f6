/*
 * Handles upgrade requests as a purchase: it checks the level and the balance, takes the cost and
 * then raises the level. React passes each request to Upgrade, which returns early without changes
 * when a condition fails.
 */
#include "gameplay/unit_upgrade/UnitUpgradeSystem.h"

#include "data_model/generated/ContextsExtensions.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

UnitUpgradeSystem::UnitUpgradeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta(), {MetaMatcher::UnitUpgrade().Added()})
    , metaContext(contexts.meta())
    , configContext(contexts.config()) {
}

bool UnitUpgradeSystem::Filter(MetaEntity& entity) {
    return entity.IsEnabled() && entity.isUnitUpgrade();
}

void UnitUpgradeSystem::React(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* unit : entities) {
        Upgrade(*unit);
        // Clearing the flag after each attempt lets the next request count as newly added.
        unit->isUnitUpgrade(false);
    }
}

void UnitUpgradeSystem::Upgrade(MetaEntity& unit) {
    if (!unit.hasUnitLevel() || !unit.hasUniqueId()) {
        return;
    }
    const ConfigEntity* entry =
        ContextsExtensions::GetEntityWithUniqueId(configContext, unit.uniqueId().id);
    if (entry == nullptr || !entry->hasUnitConfig()) {
        return;
    }
    const UnitConfigComponent& config = entry->unitConfig();
    const int level = unit.unitLevel().level;
    // With three costs, levels 1 to 3 pay entries 0 to 2, and level 4 has nothing left to buy.
    if (level < 1 || static_cast<std::size_t>(level) > config.upgradeCosts.size()) {
        return;
    }
    const double cost = config.upgradeCosts[static_cast<std::size_t>(level - 1)];
    if (ContextsExtensions::GetEntityWithUniqueId(metaContext, config.costCurrency) == nullptr ||
        !CurrencyExtensions::CanAfford(metaContext, config.costCurrency, cost)) {
        return;
    }
    // The cost is taken before the level changes, so code that reacts to the new level finds the
    // reduced balance.
    CurrencyExtensions::SpendCurrency(metaContext, config.costCurrency, cost);
    unit.ReplaceUnitLevel(level + 1);
    if (ITutorialService* tutorial = GameplayServices::Tutorial()) {
        tutorial->SendEvent(ITutorialService::Events::UNIT_UPGRADED);
    }
    if (IAnalyticsHandlerService* analytics = GameplayServices::AnalyticsHandler()) {
        analytics->SendUpgradeUnitEvent(unit.uniqueId().id, level + 1);
    }
}
