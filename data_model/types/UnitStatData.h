#pragma once
// One stat of a unit: a base value plus buffs by source, from which the additive and
// multiplicative totals per target type are derived. Held per StatAttribute in UnitStats.

#include <optional>
#include <span>
#include <string>

#include "data_model/types/StatModifierType.h"
#include "engine/records/FieldTable.h"
#include "engine/records/OrderedMap.h"

namespace DataModel {

struct UnitStatData {
    // One modifier of a stat.
    struct Buff {
        StatModifierType type = StatModifierType::ADD;
        std::string target; // a target type, or empty for every target
        double value = 0.0;

        bool operator==(const Buff&) const = default;

        TOLV_FIELDS(Buff, TOLV_FIELD(type), TOLV_FIELD(target), TOLV_FIELD(value))
    };

    // The final maps' key for buffs without a target.
    static constexpr const char* DEFAULT_TARGET = "Default";

    double baseValue = 0.0;
    Engine::OrderedMap<std::string, double> finalAddByTargetType;
    Engine::OrderedMap<std::string, double> finalMulByTargetType;
    Engine::OrderedMap<std::string, Buff> buffs; // by source

    // Rebuilds both final maps from the buffs.
    void UpdateFinal();
    // mul * (add + baseValue) over the untargeted totals and those of each listed target.
    double GetFinalValue(std::span<const std::string> targets) const;

    bool operator==(const UnitStatData&) const = default;

    TOLV_FIELDS(UnitStatData, TOLV_FIELD(baseValue), TOLV_FIELD(finalAddByTargetType),
                TOLV_FIELD(finalMulByTargetType), TOLV_FIELD(buffs))
};

} // namespace DataModel
