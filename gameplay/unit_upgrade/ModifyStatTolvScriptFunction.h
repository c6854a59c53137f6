#pragma once
// "ModifyStat": describes one buff of a unit stat - its stat, its kind (ADD or MUL), its amount
// and the target types it applies to, separated by commas (only the first reaches the buff; none
// given: every target). Stats and kinds are written by their numbers (4 is HP, 1 is MUL).

#include <optional>
#include <string>
#include <vector>

#include "data_model/types/StatAttribute.h"
#include "data_model/types/StatModifierType.h"
#include "data_model/types/UnitStatData.h"
#include "engine/records/FieldTable.h"
#include "framework/script/AbstractTolvScriptFunction.h"
#include "framework/script/TolvScriptProperty.h"

class ModifyStatTolvScriptFunction
    : public Tolv::Framework::Utils::TolvScript::AbstractTolvScriptFunction {
public:
    static constexpr const char* FUNCTION_ID = "ModifyStat";

    Tolv::Framework::Utils::TolvScript::TolvScriptProperty<DataModel::StatAttribute> stat;
    Tolv::Framework::Utils::TolvScript::TolvScriptProperty<DataModel::StatModifierType> type;
    Tolv::Framework::Utils::TolvScript::TolvScriptProperty<float> amount;
    Tolv::Framework::Utils::TolvScript::TolvScriptProperty<std::string> targets;

    // The buff (a UnitStatData::Buff); the function data is not used.
    Tolv::Framework::Utils::TolvScript::ScriptResult
    Execute(Tolv::Framework::Utils::TolvScript::FunctionData* functionData) override;
    DataModel::UnitStatData::Buff MakeBuff();

    TOLV_FIELDS(ModifyStatTolvScriptFunction, TOLV_FIELD(stat), TOLV_FIELD(type),
                TOLV_FIELD(amount), TOLV_FIELD(targets))

private:
    std::optional<std::vector<std::string>> targetList;
};
