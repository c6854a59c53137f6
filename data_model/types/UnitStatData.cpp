/*
 * Combines a stat's base value with its buffs. UpdateFinal folds the buffs into one sum and one
 * product per target type, and GetFinalValue reads those two maps, never the buffs, so UpdateFinal
 * must run after a change to the buffs.
 */
#include "data_model/types/UnitStatData.h"

namespace DataModel {

void UnitStatData::UpdateFinal() {
    finalAddByTargetType.clear();
    finalMulByTargetType.clear();
    for (const auto& [source, buff] : buffs) {
        const std::string key = buff.target.empty() ? std::string(DEFAULT_TARGET) : buff.target;
        if (buff.type == StatModifierType::MUL) {
            // The first factor for a key is stored as it is, since a new map entry of 0 would turn
            // the product into 0.
            auto [it, added] = finalMulByTargetType.try_emplace(key, buff.value);
            if (!added) {
                it->second *= buff.value;
            }
        } else {
            auto [it, added] = finalAddByTargetType.try_emplace(key, buff.value);
            if (!added) {
                it->second += buff.value;
            }
        }
    }
}

double UnitStatData::GetFinalValue(std::span<const std::string> targets) const {
    const auto addDefault = finalAddByTargetType.find(DEFAULT_TARGET);
    const auto mulDefault = finalMulByTargetType.find(DEFAULT_TARGET);
    double add = addDefault == finalAddByTargetType.end() ? 0.0 : addDefault->second;
    double mul = mulDefault == finalMulByTargetType.end() ? 1.0 : mulDefault->second;
    for (const std::string& target : targets) {
        if (const auto it = finalAddByTargetType.find(target); it != finalAddByTargetType.end()) {
            add += it->second;
        }
        if (const auto it = finalMulByTargetType.find(target); it != finalMulByTargetType.end()) {
            mul *= it->second;
        }
    }
    // With baseValue 10, an untargeted ADD of 5 and a MUL of 2 for a listed target, this gives 2 *
    // (5 + 10) = 30.
    return mul * (add + baseValue);
}

} // namespace DataModel
