/*
 * Raises the player's level when enough XP is owned. A change of the XP currency triggers React,
 * which spends the XP the current row asks, stores the next level, creates the unit that level
 * unlocks, and then tells the popup and analytics. The two static methods read and set the level
 * directly in the shared contexts, without any of these effects.
 */
#include "gameplay/player_level/PlayerLevelUpSystem.h"

#include "data_model/generated/ContextsExtensions.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

PlayerLevelUpSystem::PlayerLevelUpSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta(), {MetaMatcher::Currency().Added()})
    , metaContext(contexts.meta())
    , configContext(contexts.config()) {
}

bool PlayerLevelUpSystem::Filter(MetaEntity& entity) {
    return entity.hasUniqueId() && entity.uniqueId().id == Constants::XP_CURRENCY;
}

void PlayerLevelUpSystem::React(std::vector<MetaEntity*>& /*entities*/) {
    const std::int64_t level = PlayerLevelExtensions::GetCurrentLevel(metaContext);
    const double required =
        PlayerLevelExtensions::GetCurrentLevelData(configContext, level).requiredXp;
    // One run raises the level by one at most. With 50 required and 70 owned, 20 XP remain towards
    // the next level.
    if (!CurrencyExtensions::CanAfford(metaContext, Constants::XP_CURRENCY, required)) {
        return;
    }
    CurrencyExtensions::SpendCurrency(metaContext, Constants::XP_CURRENCY, required);
    if (metaContext.playerLevel() != nullptr) {
        metaContext.ReplacePlayerLevel(level + 1);
    } else {
        metaContext.SetPlayerLevel(level + 1);
    }

    const std::string& unitId =
        PlayerLevelExtensions::GetCurrentLevelData(configContext, level + 1).unitId;
    // Levels past the table read its last row again, so this check keeps the same unit from being
    // created twice.
    if (!unitId.empty() &&
        ContextsExtensions::GetEntityWithUniqueId(metaContext, unitId) == nullptr) {
        MetaEntity* unit = metaContext.CreateEntity();
        unit->AddUniqueId(unitId);
        unit->AddUnitLevel(1);
    }
    if (IGameplayScreens* screens = GameplayServices::Screens()) {
        screens->ShowPopup(IGameplayScreens::Ids::LEVEL_UP_POPUP);
    }
    if (IAnalyticsHandlerService* analytics = GameplayServices::AnalyticsHandler()) {
        analytics->SendLevelUp();
    }
}

std::int64_t PlayerLevelUpSystem::PlayerLevel() {
    return PlayerLevelExtensions::GetCurrentLevel(Contexts::sharedInstance().meta());
}

// Spends no XP and unlocks no unit, and the level is stored unchecked; the table lookups clamp it
// when they read.
void PlayerLevelUpSystem::SetPlayerLevel(std::int64_t level) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    if (meta.playerLevel() != nullptr) {
        meta.ReplacePlayerLevel(level);
    } else {
        meta.SetPlayerLevel(level);
    }
}
