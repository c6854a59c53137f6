/*
 * Drives the bottom bar's upgrade badge and opens its popups. Appearing collects the currency ids,
 * subscribes to them and to unit levels, and evaluates the badge once; disappearing undoes the
 * subscriptions using the same saved ids. Both kinds of event lead to CurrencyUpdated, which
 * recomputes the badge from scratch and keeps no state between calls beyond the flag.
 */
#include "screens/bottom_panel/BottomPanel.h"

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/debug/Dbg.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "screens/ids/UIViews.h"

using namespace DataModel;
using Tolv::Framework::Utils::Dbg;

std::vector<std::string> BottomPanel::ListenedCurrencies() const {
    std::vector<std::string> ids = scrollIds;
    // Gold is appended to a copy, so scrollIds holds just the tagged currencies and repeated calls
    // do not pile up gold entries.
    ids.emplace_back(Constants::GOLD);
    return ids;
}

void BottomPanel::OnBeforeAppear() {
    Contexts& contexts = Contexts::sharedInstance();
    // Rebuilt on each appearance; without the clear, ids from the last showing would be listed
    // twice.
    scrollIds.clear();
    for (ConfigEntity* entry :
         ContextsExtensions::GetEntitiesWithTag(contexts.config(), Constants::SCROLL_TAG)) {
        if (entry->hasUniqueId()) {
            scrollIds.push_back(entry->uniqueId().id);
        }
    }
    for (const std::string& currencyId : ListenedCurrencies()) {
        if (MetaEntity* entity =
                ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), currencyId)) {
            entity->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
        } else {
            Dbg::LogWarning("The bottom bar finds no Meta entity of the currency " + currencyId);
        }
    }
    // The subscription to all unit levels sits on an entity of its own, so destroying that entity
    // on disappearing ends it.
    MetaEntity* listener = contexts.meta().CreateEntity();
    listener->AddAnyUnitLevelListener(static_cast<IAnyUnitLevelListener*>(this));
    metaListener = listener;
    // Sets the badge for the present state, since changes made while the bar was hidden were not
    // followed.
    CurrencyUpdated();
}

void BottomPanel::OnAfterDisappear() {
    MetaContext& meta = Contexts::sharedInstance().meta();
    for (const std::string& currencyId : ListenedCurrencies()) {
        MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta, currencyId);
        // The entity or its listener list may be gone by now, so both are checked before removal.
        if (entity != nullptr && entity->hasCurrencyListener()) {
            entity->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
        }
    }
    if (MetaEntity* listener = metaListener.Get()) {
        listener->Destroy();
    }
    metaListener.Reset();
}

void BottomPanel::CurrencyUpdated() {
    hasUpgradable = false;
    MetaContext& meta = Contexts::sharedInstance().meta();
    for (MetaEntity* unit : meta.GetGroup(MetaMatcher::UnitLevel()).GetEntities()) {
        const int level = unit->unitLevel().level;
        const ConfigEntity* config =
            unit->hasUniqueId() ? ConfigManager::GetConfig(unit->uniqueId().id) : nullptr;
        // The level test must come before the cast below: level 0 would give -1, which turns into
        // a huge unsigned index.
        if (level < 1 || config == nullptr || !config->hasUnitConfig()) {
            Dbg::Log("The bottom bar skips a unit without configuration or below level 1");
            continue;
        }
        const auto& costs = config->unitConfig().upgradeCosts;
        // Costs are indexed from level 1: with three costs, level 1 reads costs[0] and level 3
        // reads costs[2], while level 4 gives step 3, past the end, and the unit counts as having
        // no further upgrade.
        const auto step = static_cast<std::size_t>(level - 1);
        if (step >= costs.size()) {
            continue;
        }
        if (CurrencyExtensions::CanAfford(meta, config->unitConfig().costCurrency, costs[step])) {
            hasUpgradable = true;
            // One affordable upgrade is enough for the badge.
            break;
        }
    }
    // Announced on every evaluation, even when the flag has not changed.
    OnPropertyChanged("HasUpgradable");
}

void BottomPanel::OnCurrency(MetaEntity& /*entity*/, double /*amount*/) {
    CurrencyUpdated();
}

void BottomPanel::OnAnyUnitLevel(MetaEntity& /*entity*/, int /*level*/) {
    CurrencyUpdated();
}

void BottomPanel::OpenUnitUpgradePopup() {
    UIViews::Popup::UnitUpgrade.Show();
}

void BottomPanel::OpenShopPopup() {
    UIViews::Popup::Shop.Show();
}

void BottomPanel::OpenWarehousePopup() {
    UIViews::Popup::Warehouse.Show();
}

void BottomPanel::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<BottomPanel>("BottomPanel");
    RegisterFrameFields(builder);
    auto& methods = Engine::ComponentMethods::Instance();
    methods.Register<BottomPanel>("OpenUnitUpgradePopup", &BottomPanel::OpenUnitUpgradePopup);
    methods.Register<BottomPanel>("OpenShopPopup", &BottomPanel::OpenShopPopup);
    methods.Register<BottomPanel>("OpenWarehousePopup", &BottomPanel::OpenWarehousePopup);
}
