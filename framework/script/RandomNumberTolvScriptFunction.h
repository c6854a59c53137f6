#pragma once
// "RandomNumber": a float drawn between `min` and `max`, both included, from the engine's random
// source (inside the seed bracket when the run carries a seed).

#include <optional>
#include <vector>

#include "framework/script/AbstractTolvScriptFunction.h"
#include "framework/script/TolvScriptProperty.h"

class RandomNumberTolvScriptFunction
    : public Tolv::Framework::Utils::TolvScript::AbstractTolvScriptFunction {
public:
    Tolv::Framework::Utils::TolvScript::TolvScriptProperty<float> min;
    Tolv::Framework::Utils::TolvScript::TolvScriptProperty<float> max;

    Tolv::Framework::Utils::TolvScript::ScriptResult
    Execute(Tolv::Framework::Utils::TolvScript::FunctionData* functionData) override;
    // The possible values of `min`, then those of `max`.
    std::optional<std::vector<Tolv::Framework::Utils::TolvScript::ScriptResult>>
    GetAllPossibleResults() override;

    TOLV_FIELDS(RandomNumberTolvScriptFunction, TOLV_FIELD(min), TOLV_FIELD(max))
};
