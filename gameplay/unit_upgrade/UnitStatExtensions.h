#pragma once
// A unit's stats (UnitStats: a base value and buffs by source per stat). The final value of a
// stat is mul x (add + base) over the untargeted buffs and those of each given target type. Each
// source is expected to give a stat at most one buff.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data_model/generated/components/UnitStatsComponent.h"
#include "data_model/types/StatAttribute.h"
#include "data_model/types/UnitStatData.h"

class ModifyStatTolvScriptFunction;

class UnitStatExtensions {
public:
    using Stats = Engine::OrderedMap<DataModel::StatAttribute, DataModel::UnitStatData>;
    using TraitFunction = std::pair<ModifyStatTolvScriptFunction*, std::string>;

    UnitStatExtensions() = delete;

    static void SetBaseValue(Stats& stats, DataModel::StatAttribute attribute, double value);
    static void AddBuff(Stats& stats, DataModel::StatAttribute attribute,
                        const DataModel::UnitStatData::Buff& buff, const std::string& source);
    // Removes the source's buff from every stat.
    static void RemoveBuff(Stats& stats, const std::string& source);
    // Replaces every stat's buffs by those the functions give (each filed under its own stat and
    // source); base values stay.
    static void UpdateStats(Stats& stats, std::span<const TraitFunction> traitFunctions);
    // 0 for a stat that has no data.
    static double GetStatFinalValue(const Stats& stats, DataModel::StatAttribute attribute,
                                    std::span<const std::string> targets = {});
};
