/*
 * Lists the component types that make up a saved unit, collectible, order or currency, and
 * registers their union with ComponentRecords. A test registers first, then hands one of the lists
 * to ToComponentMapList with a group of entities: the group decides which entities are written,
 * the list which of their components are. Reading back through DeserializeGroup takes no such
 * list. The registration and the lists are kept in step by hand, so a kind added to a list belongs
 * in both.
 */
#pragma once

#include "data_model/generated/components/ActiveTownQuestComponent.h"
#include "data_model/generated/components/CollectibleCurrencyComponent.h"
#include "data_model/generated/components/ConfigIdComponent.h"
#include "data_model/generated/components/CurrencyComponent.h"
#include "data_model/generated/components/CurrencyQuestComponent.h"
#include "data_model/generated/components/CurrencyRechargeComponent.h"
#include "data_model/generated/components/ExtraEnergyRechargeComponent.h"
#include "data_model/generated/components/ExtraRechargeLimitComponent.h"
#include "data_model/generated/components/InfiniteCurrencyComponent.h"
#include "data_model/generated/components/OrderComponent.h"
#include "data_model/generated/components/PositionComponent.h"
#include "data_model/generated/components/ProgressionQuestComponent.h"
#include "data_model/generated/components/QuestChainComponent.h"
#include "data_model/generated/components/QuestComponent.h"
#include "data_model/generated/components/QuestInfoComponent.h"
#include "data_model/generated/components/UniqueIdComponent.h"
#include "data_model/generated/components/UnitComponent.h"
#include "framework/serialization/ComponentMap.h"
#include "framework/serialization/ComponentRecords.h"

// The component kinds of the save records' entity lists, and their registration for the save
// format (the data model's own registration takes this place once it registers its records).
namespace SerializationTest {

inline void RegisterSavedComponents() {
    // The seventeen types are exactly those the four lists below name, each once, although
    // UniqueIdComponent stands in all four. The fixture calls this ahead of each of its tests, so
    // it can run several times in one process.
    Tolv::EntityUtilities::ComponentRecords::RegisterAll<
        DataModel::ActiveTownQuestComponent, DataModel::CollectibleCurrencyComponent,
        DataModel::ConfigIdComponent, DataModel::CurrencyComponent,
        DataModel::CurrencyQuestComponent, DataModel::CurrencyRechargeComponent,
        DataModel::ExtraEnergyRechargeComponent, DataModel::ExtraRechargeLimitComponent,
        DataModel::InfiniteCurrencyComponent, DataModel::OrderComponent,
        DataModel::PositionComponent, DataModel::ProgressionQuestComponent,
        DataModel::QuestChainComponent, DataModel::QuestComponent, DataModel::QuestInfoComponent,
        DataModel::UniqueIdComponent, DataModel::UnitComponent>();
}

// The order here does not reach the text: Position stands last, yet a unit prints as ConfigId,
// Position, UniqueId, Unit.
inline Tolv::EntityUtilities::ComponentTypeList UnitTypes() {
    return {typeid(DataModel::ConfigIdComponent), typeid(DataModel::UniqueIdComponent),
            typeid(DataModel::UnitComponent), typeid(DataModel::PositionComponent)};
}
// Differs from UnitTypes in one kind, CollectibleCurrency for Unit, which is also the kind whose
// group selects the entities.
inline Tolv::EntityUtilities::ComponentTypeList CollectibleTypes() {
    return {typeid(DataModel::ConfigIdComponent), typeid(DataModel::UniqueIdComponent),
            typeid(DataModel::CollectibleCurrencyComponent), typeid(DataModel::PositionComponent)};
}
// Quest selects the entities; the other kinds may be absent, as CurrencyQuest is from the earlier
// board's order.
inline Tolv::EntityUtilities::ComponentTypeList OrderTypes() {
    return {
        typeid(DataModel::QuestComponent),         typeid(DataModel::QuestInfoComponent),
        typeid(DataModel::UniqueIdComponent),      typeid(DataModel::ActiveTownQuestComponent),
        typeid(DataModel::CurrencyQuestComponent), typeid(DataModel::QuestChainComponent),
        typeid(DataModel::OrderComponent),         typeid(DataModel::ProgressionQuestComponent)};
}
// An entity need not have them all: the tests' energy currency has no CurrencyRecharge or
// InfiniteCurrency.
inline Tolv::EntityUtilities::ComponentTypeList CurrencyTypes() {
    return {typeid(DataModel::CurrencyComponent),
            typeid(DataModel::CurrencyRechargeComponent),
            typeid(DataModel::UniqueIdComponent),
            typeid(DataModel::ExtraEnergyRechargeComponent),
            typeid(DataModel::InfiniteCurrencyComponent),
            typeid(DataModel::ExtraRechargeLimitComponent)};
}

} // namespace SerializationTest
