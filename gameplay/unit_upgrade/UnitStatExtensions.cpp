/*
 * Keeps the buffs of a unit's stats, filed by stat and then by source, and has a stat recompute
 * its final value after its buffs change. Buffs can be changed one at a time or rebuilt as a whole
 * from script functions.
 */
#include "gameplay/unit_upgrade/UnitStatExtensions.h"

#include "gameplay/unit_upgrade/ModifyStatTolvScriptFunction.h"

using namespace DataModel;

void UnitStatExtensions::SetBaseValue(Stats& stats, StatAttribute attribute, double value) {
    stats[attribute].baseValue = value;
}

void UnitStatExtensions::AddBuff(Stats& stats, StatAttribute attribute,
                                 const UnitStatData::Buff& buff, const std::string& source) {
    UnitStatData& stat = stats[attribute];
    // A second buff from the same source replaces the first instead of adding to it.
    stat.buffs[source] = buff;
    stat.UpdateFinal();
}

void UnitStatExtensions::RemoveBuff(Stats& stats, const std::string& source) {
    for (auto& [attribute, stat] : stats) {
        stat.buffs.erase(source);
        stat.UpdateFinal();
    }
}

void UnitStatExtensions::UpdateStats(Stats& stats, std::span<const TraitFunction> traitFunctions) {
    Engine::OrderedMap<StatAttribute, Engine::OrderedMap<std::string, UnitStatData::Buff>>
        collected;
    for (const auto& [function, source] : traitFunctions) {
        if (function == nullptr) {
            continue;
        }
        // When two functions share both stat and source, the later one wins.
        collected[function->stat.GetValue(nullptr)][source] = function->MakeBuff();
    }
    // Going through all attributes, not just the collected ones, strips old buffs from stats that
    // no function touches now. It also creates entries for stats that had none.
    for (const StatAttribute attribute : ALL_STAT_ATTRIBUTES) {
        UnitStatData& stat = stats[attribute];
        const auto found = collected.find(attribute);
        stat.buffs = found != collected.end()
                         ? found->second
                         : Engine::OrderedMap<std::string, UnitStatData::Buff>{};
        stat.UpdateFinal();
    }
}

double UnitStatExtensions::GetStatFinalValue(const Stats& stats, StatAttribute attribute,
                                             std::span<const std::string> targets) {
    const auto found = stats.find(attribute);
    return found != stats.end() ? found->second.GetFinalValue(targets) : 0.0;
}
