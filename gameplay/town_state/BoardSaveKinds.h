/*
 * Holds one fixed list of component types for each kind of saved entity, built on the first call
 * and returned by reference from then on. The Town restore passes these lists to
 * SavedEntityReader, so a component missing here does not survive a save.
 */
#pragma once
// The component kinds of each list of the saved board ("board_data"): what the save writes and
// all that a restore reads back.

#include "data_model/generated/Contexts.h"
#include "framework/serialization/ComponentMap.h"

struct BoardSaveKinds {
    // Attack and Prefab are not listed: a unit comes back idle, and the restore gives it its
    // prefab again.
    static const Tolv::EntityUtilities::ComponentTypeList& Units() {
        static const Tolv::EntityUtilities::ComponentTypeList types{
            typeid(DataModel::ConfigIdComponent), typeid(DataModel::UniqueIdComponent),
            typeid(DataModel::UnitComponent), typeid(DataModel::PositionComponent)};
        return types;
    }
    static const Tolv::EntityUtilities::ComponentTypeList& Orders() {
        static const Tolv::EntityUtilities::ComponentTypeList types{
            typeid(DataModel::QuestComponent),
            typeid(DataModel::QuestInfoComponent),
            typeid(DataModel::UniqueIdComponent),
            typeid(DataModel::ActiveTownQuestComponent),
            typeid(DataModel::CurrencyQuestComponent),
            typeid(DataModel::QuestChainComponent),
            typeid(DataModel::OrderComponent),
            typeid(DataModel::ProgressionQuestComponent)};
        return types;
    }
    // ConfigId names the currency that a swipe credits, and CollectibleCurrency carries the
    // amount.
    static const Tolv::EntityUtilities::ComponentTypeList& Collectibles() {
        static const Tolv::EntityUtilities::ComponentTypeList types{
            typeid(DataModel::ConfigIdComponent), typeid(DataModel::UniqueIdComponent),
            typeid(DataModel::CollectibleCurrencyComponent), typeid(DataModel::PositionComponent)};
        return types;
    }
};
