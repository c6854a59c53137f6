/*
 * Turns script properties into a buff value. Execute only wraps MakeBuff, which code can also call
 * directly for the typed result. The stat is not part of the buff, so the caller reads it
 * separately to know where to file the result.
 */
#include "gameplay/unit_upgrade/ModifyStatTolvScriptFunction.h"

using namespace DataModel;

using namespace Tolv::Framework::Utils::TolvScript;

ScriptResult ModifyStatTolvScriptFunction::Execute(FunctionData* /*functionData*/) {
    return MakeBuff();
}

UnitStatData::Buff ModifyStatTolvScriptFunction::MakeBuff() {
    // The split list is kept for later calls, while type and amount are read again each time.
    if (!targetList && targets.IsSet()) {
        // Split at commas, without trimming, empty parts kept.
        const std::string text = targets.GetValue(nullptr);
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = text.find(',', start);
            parts.push_back(
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
        targetList = std::move(parts);
    }
    UnitStatData::Buff buff;
    buff.target = targetList && !targetList->empty() ? targetList->front() : std::string();
    buff.type = type.GetValue(nullptr);
    buff.value = amount.GetValue(nullptr);
    return buff;
}
