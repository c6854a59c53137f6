#pragma once
// "WeightedRandom": one key of `elements` (text -> weight, in the order the script lists them),
// weighted, drawn from the engine's random source inside the seed bracket; no result when the
// map is empty. A script without `elements` fails when the function runs.

#include <optional>
#include <string>
#include <vector>

#include "engine/records/OrderedMap.h"
#include "framework/script/AbstractTolvScriptFunction.h"
#include "framework/script/TolvScriptProperty.h"

class WeightedRandomTolvScriptFunction
    : public Tolv::Framework::Utils::TolvScript::AbstractTolvScriptFunction {
public:
    std::optional<Engine::OrderedMap<std::string, float>> elements;

    Tolv::Framework::Utils::TolvScript::ScriptResult
    Execute(Tolv::Framework::Utils::TolvScript::FunctionData* functionData) override;
    // Every key, in order.
    std::optional<std::vector<Tolv::Framework::Utils::TolvScript::ScriptResult>>
    GetAllPossibleResults() override;

    TOLV_FIELDS(WeightedRandomTolvScriptFunction, TOLV_FIELD(elements))
};
