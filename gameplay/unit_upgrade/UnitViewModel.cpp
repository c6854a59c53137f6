/*
 * Presents one unit kind to a view and passes on its upgrade requests. Initialize takes the kind's
 * id, reads its configuration and subscribes to the kind's level, its cost currency and the level
 * changes of all kinds. The callbacks then refresh the affected properties through UpdateLevel and
 * UpdateStatus. Upgrade only sets a request flag, so a new level comes back through the listener.
 * The subscriptions hold pointers to this object, so Destroy has to run before it goes away.
 */
#include "gameplay/unit_upgrade/UnitViewModel.h"

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/render/SpriteAtlas.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

namespace {

ConfigEntity* Entry(const std::string& id) {
    return ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), id);
}

} // namespace

// Null means the player does not have the kind, which is what isUnlocked is based on.
MetaEntity* UnitViewModel::Owned() const {
    return ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), unitId);
}

const UnitConfigComponent* UnitViewModel::Config() const {
    const ConfigEntity* entry = Entry(unitId);
    return entry != nullptr && entry->hasUnitConfig() ? &entry->unitConfig() : nullptr;
}

double UnitViewModel::CurrentCost() const {
    const UnitConfigComponent* config = Config();
    // With costs 10 and 25, level 2 gives 25, while level 3 is past the end and gives 0.
    if (config == nullptr || level < 1 ||
        static_cast<std::size_t>(level) > config->upgradeCosts.size()) {
        return 0.0;
    }
    return config->upgradeCosts[static_cast<std::size_t>(level - 1)];
}

void UnitViewModel::Initialize(const std::any& argument) {
    // The argument must hold exactly a std::string; with another type the model stays unset and
    // subscribes to nothing.
    const std::string* id = std::any_cast<std::string>(&argument);
    if (id == nullptr) {
        return;
    }
    Contexts& contexts = Contexts::sharedInstance();
    unitId = *id;
    const ConfigEntity* entry = Entry(unitId);
    name = entry != nullptr && entry->hasInfo() ? entry->info().name : std::string();
    const UnitConfigComponent* config = Config();
    productSprite = nullptr;
    if (config != nullptr) {
        const ConfigEntity* product = Entry(config->producedCurrencyId);
        if (product != nullptr && product->hasInfo()) {
            productSprite = Engine::SpriteAtlas::FindSprite(product->info().image);
        }
    }
    OnPropertyChanged("Name");
    OnPropertyChanged("ID");
    OnPropertyChanged("ProductSprite");
    if (MetaEntity* unit = Owned()) {
        unit->AddUnitLevelListener(static_cast<IUnitLevelListener*>(this));
        // The entity is remembered so that Destroy removes the listener from the one it was added
        // to.
        owned = unit;
    }
    if (config != nullptr) {
        if (MetaEntity* currency =
                ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), config->costCurrency)) {
            currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
            costCurrency = currency;
        }
    }
    isUnlocked = Owned() != nullptr;
    OnPropertyChanged("IsUnlocked");
    if (const PlayerLevelConfigComponent* table = contexts.config().playerLevelConfig()) {
        // Rows count from 0 and levels from 1, so a unit in the third row unlocks at level 3. The
        // first matching row wins, and without a match unlockLevel keeps its value.
        for (std::size_t row = 0; row < table->levels.size(); ++row) {
            if (table->levels[row].unitId == unitId) {
                unlockLevel = static_cast<int>(row) + 1;
                break;
            }
        }
    }
    OnPropertyChanged("UnlockLevel");
    UpdateLevel();
    // The subscription for all kinds gets an entity of its own, so destroying that entity is
    // enough to end it.
    MetaEntity* subscriber = contexts.meta().CreateEntity();
    subscriber->AddAnyUnitLevelListener(static_cast<IAnyUnitLevelListener*>(this));
    listener = subscriber;
}

void UnitViewModel::UpdateLevel() {
    const MetaEntity* unit = Owned();
    const UnitConfigComponent* config = Config();
    if (unit == nullptr || !unit->hasUnitLevel() || config == nullptr) {
        return;
    }
    // The level must be stored before CurrentCost is called, since the cost is looked up by it.
    level = unit->unitLevel().level;
    // With two costs, level 2 can still be upgraded and level 3 is maxed.
    isMaxed = static_cast<int>(config->upgradeCosts.size()) < level;
    if (!isMaxed) {
        upgradeCost =
            GameplayServices::TextFormat().FormatCurrency(config->costCurrency, CurrentCost());
    }
    OnPropertyChanged("Level");
    OnPropertyChanged("IsMaxed");
    OnPropertyChanged("UpgradeCost");
    UpdateStatus();
}

void UnitViewModel::UpdateStatus() {
    const UnitConfigComponent* config = Config();
    // A maxed kind has to stop here: its CurrentCost is 0, which would pass for an affordable
    // price.
    if (!isUnlocked || isMaxed || config == nullptr) {
        return;
    }
    MetaContext& meta = Contexts::sharedInstance().meta();
    canUpgrade = ContextsExtensions::GetEntityWithUniqueId(meta, config->costCurrency) != nullptr &&
                 CurrencyExtensions::CanAfford(meta, config->costCurrency, CurrentCost());
    OnPropertyChanged("CanUpgrade");
}

void UnitViewModel::OnCurrency(MetaEntity& /*entity*/, double /*amount*/) {
    // A new balance affects only whether the upgrade can be paid, so the level and the cost text
    // are left alone.
    UpdateStatus();
}

void UnitViewModel::OnUnitLevel(MetaEntity& /*entity*/, int /*unitLevel*/) {
    UpdateLevel();
}

void UnitViewModel::OnAnyUnitLevel(MetaEntity& /*entity*/, int /*unitLevel*/) {
    // The change may belong to another kind, so ownership is looked up again instead of being
    // taken from the event.
    isUnlocked = Owned() != nullptr;
    OnPropertyChanged("IsUnlocked");
}

void UnitViewModel::Upgrade() {
    // Nothing is checked or paid here; UnitUpgradeSystem tests level and balance when it handles
    // the request.
    if (MetaEntity* unit = Owned()) {
        unit->isUnitUpgrade(true);
    }
}

void UnitViewModel::Destroy() {
    // Each remembered entity may be gone by now, so it is tested before use. The handles are then
    // reset, so a repeated call finds nothing to undo.
    if (MetaEntity* subscriber = listener.Get()) {
        subscriber->Destroy();
    }
    listener.Reset();
    if (MetaEntity* currency = costCurrency.Get();
        currency != nullptr && currency->hasCurrencyListener()) {
        currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
    }
    costCurrency.Reset();
    if (MetaEntity* unit = owned.Get(); unit != nullptr && unit->hasUnitLevelListener()) {
        unit->RemoveUnitLevelListener(static_cast<IUnitLevelListener*>(this));
    }
    owned.Reset();
}
