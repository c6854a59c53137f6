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
    Tolv::EntityUtilities::ComponentRecords::RegisterAll<
        ActiveTownQuestComponent, CollectibleCurrencyComponent, ConfigIdComponent,
        CurrencyComponent, CurrencyQuestComponent, CurrencyRechargeComponent,
        ExtraEnergyRechargeComponent, ExtraRechargeLimitComponent, InfiniteCurrencyComponent,
        OrderComponent, PositionComponent, ProgressionQuestComponent, QuestChainComponent,
        QuestComponent, QuestInfoComponent, UniqueIdComponent, UnitComponent>();
}

inline Tolv::EntityUtilities::ComponentTypeList UnitTypes() {
    return {typeid(ConfigIdComponent), typeid(UniqueIdComponent), typeid(UnitComponent),
            typeid(PositionComponent)};
}
inline Tolv::EntityUtilities::ComponentTypeList CollectibleTypes() {
    return {typeid(ConfigIdComponent), typeid(UniqueIdComponent),
            typeid(CollectibleCurrencyComponent), typeid(PositionComponent)};
}
inline Tolv::EntityUtilities::ComponentTypeList OrderTypes() {
    return {typeid(QuestComponent),         typeid(QuestInfoComponent),
            typeid(UniqueIdComponent),      typeid(ActiveTownQuestComponent),
            typeid(CurrencyQuestComponent), typeid(QuestChainComponent),
            typeid(OrderComponent),         typeid(ProgressionQuestComponent)};
}
inline Tolv::EntityUtilities::ComponentTypeList CurrencyTypes() {
    return {typeid(CurrencyComponent),         typeid(CurrencyRechargeComponent),
            typeid(UniqueIdComponent),         typeid(ExtraEnergyRechargeComponent),
            typeid(InfiniteCurrencyComponent), typeid(ExtraRechargeLimitComponent)};
}

} // namespace SerializationTest
