/*
 * Builds the list of currency ids produced by the player's units. Each show walks the entities
 * that have a unit level, finds each one's configuration by its unique id and adds the currency
 * named there, then notifies the layout once.
 */
#include "screens/popups/WarehousePopup.h"

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/debug/Dbg.h"
#include "gameplay/config/ConfigManager.h"

using namespace DataModel;

Tolv::UISystem::Binding::BoundList WarehousePopup::Currencies() const {
    return Tolv::UISystem::Binding::BoundList(currencies.begin(), currencies.end());
}

void WarehousePopup::OnBeforeAppear() {
    currencies.clear();
    MetaContext& meta = Contexts::sharedInstance().meta();
    // Having a unit level is what marks an entity as owned here.
    for (const MetaEntity* unit : meta.GetGroup(MetaMatcher::UnitLevel()).GetEntities()) {
        const ConfigEntity* config =
            unit->hasUniqueId() ? ConfigManager::GetConfig(unit->uniqueId().id) : nullptr;
        // A unit without an id lands here too, because its configuration stays null. Of three
        // owned units with one unknown, two counters remain.
        if (config == nullptr || !config->hasUnitConfig()) {
            // A saved unit whose kind left the configuration has nothing to show.
            Tolv::Framework::Utils::Dbg::LogWarning(
                "The warehouse skips an owned unit without configuration: " +
                (unit->hasUniqueId() ? unit->uniqueId().id : std::string("(no id)")));
            continue;
        }
        currencies.push_back(config->unitConfig().producedCurrencyId);
    }
    // Raised after the loop, so the layout never reads a half-filled list.
    OnPropertyChanged("Currencies");
}

void WarehousePopup::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<WarehousePopup>("WarehousePopup");
    RegisterFrameFields(builder);
    Engine::ComponentMethods::Instance().Register<WarehousePopup>("Close", &WarehousePopup::Close);
}
