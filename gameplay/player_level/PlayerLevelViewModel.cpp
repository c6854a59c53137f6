/*
 * Feeds the level bar's bound properties from two Meta entities, the one that holds PlayerLevel
 * and the one whose unique id is "xp". Initialize subscribes to both, then calls the two listener
 * methods by hand, so the first values take the same path as later events. Each listener method
 * stores what it is told and raises the property changes. Destroy takes the listeners off through
 * the stored handles.
 */
#include "gameplay/player_level/PlayerLevelViewModel.h"

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"
#include "gameplay/player_level/PlayerLevelUpSystem.h"

using namespace DataModel;

void PlayerLevelViewModel::Initialize(const std::any& /*argument*/) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    MetaEntity* levels = meta.playerLevelEntity();
    MetaEntity* xp = ContextsExtensions::GetEntityWithUniqueId(
        meta, PlayerLevelUpSystem::Constants::XP_CURRENCY);
    if (levels != nullptr) {
        levels->AddPlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
        levelEntity = levels;
    }
    if (xp != nullptr) {
        xp->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
        xpEntity = xp;
    }
    if (levels != nullptr) {
        OnPlayerLevel(*levels, levels->playerLevel().currentLevel);
    }
    if (xp != nullptr && xp->hasCurrency()) {
        OnCurrency(*xp, xp->currency().amount);
    }
}

void PlayerLevelViewModel::Destroy() {
    // The entity may have been destroyed since Initialize, or may have lost its listener
    // component, so both are checked before the removal.
    if (MetaEntity* levels = levelEntity.Get();
        levels != nullptr && levels->hasPlayerLevelListener()) {
        levels->RemovePlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
    }
    if (MetaEntity* xp = xpEntity.Get(); xp != nullptr && xp->hasCurrencyListener()) {
        xp->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
    }
    levelEntity.Reset();
    xpEntity.Reset();
}

// Sets the level alone; the xp requirement is read again in OnCurrency.
void PlayerLevelViewModel::OnPlayerLevel(MetaEntity& /*entity*/, std::int64_t currentLevel) {
    level = currentLevel;
    OnPropertyChanged("Level");
}

void PlayerLevelViewModel::OnCurrency(MetaEntity& /*entity*/, double amount) {
    xpAmount = amount;
    // The row of the level the player has now, which the level event may not have told yet.
    maxXpAmount =
        PlayerLevelExtensions::GetCurrentLevelData(Contexts::sharedInstance().meta()).requiredXp;
    OnPropertyChanged("XpAmount");
    OnPropertyChanged("MaxXpAmount");
    // Compared after the requirement is refreshed, and strictly: 100 xp of 100 gives false, 101 of
    // 100 gives true.
    isMaxedOut = xpAmount > maxXpAmount;
    OnPropertyChanged("IsMaxedOut");
}
