/*
 * Fixes which components of an entity go into the player record, one list for each group of
 * entities and one for the single castle entity. MetaRecord in SaveService.cpp passes the same
 * lists for the component-map form and for the text form, so a kind added or dropped here changes
 * both together.
 */
#pragma once
// The component kinds of each list of the saved player ("meta_data"): what the save writes and
// all that a restore reads back.

#include "data_model/generated/Contexts.h"
#include "framework/serialization/ComponentMap.h"

struct MetaSaveKinds {
    // The list is built on the first call and lives until the program ends, so the returned
    // reference stays valid for whoever keeps it. CurrencyRechargeComponent and
    // InfiniteCurrencyComponent hold the counters AddPlayerOfflineTime changes, and their place
    // here carries those changes into the next save.
    static const Tolv::EntityUtilities::ComponentTypeList& Currencies() {
        static const Tolv::EntityUtilities::ComponentTypeList types{
            typeid(DataModel::CurrencyComponent),
            typeid(DataModel::CurrencyRechargeComponent),
            typeid(DataModel::UniqueIdComponent),
            typeid(DataModel::ExtraEnergyRechargeComponent),
            typeid(DataModel::InfiniteCurrencyComponent),
            typeid(DataModel::ExtraRechargeLimitComponent)};
        return types;
    }
    static const Tolv::EntityUtilities::ComponentTypeList& Offers() {
        static const Tolv::EntityUtilities::ComponentTypeList types{
            typeid(DataModel::TimedOfferComponent), typeid(DataModel::UniqueIdComponent)};
        return types;
    }
    static const Tolv::EntityUtilities::ComponentTypeList& Units() {
        static const Tolv::EntityUtilities::ComponentTypeList types{
            typeid(DataModel::UniqueIdComponent), typeid(DataModel::UnitLevelComponent)};
        return types;
    }
    static const Tolv::EntityUtilities::ComponentTypeList& Castle() {
        static const Tolv::EntityUtilities::ComponentTypeList types{
            typeid(DataModel::CastleLevelComponent), typeid(DataModel::CastleProgressionComponent)};
        return types;
    }
};
