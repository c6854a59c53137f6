/*
 * Draws a float between two parameters, reading both anew on each run, so nested calls can move
 * the bounds.
 */
#include "framework/script/RandomNumberTolvScriptFunction.h"

#include "engine/random/Random.h"
#include "framework/script/RandomSeedScope.h"

using namespace Tolv::Framework::Utils::TolvScript;

ScriptResult RandomNumberTolvScriptFunction::Execute(FunctionData* functionData) {
    // Opened before the reads, so calls nested in min and max also run inside the seed bracket.
    const RandomSeedScope seeded(functionData);
    const float low = min.GetValue(functionData);
    const float high = max.GetValue(functionData);
    return Engine::Random::Range(low, high);
}

std::optional<std::vector<ScriptResult>> RandomNumberTolvScriptFunction::GetAllPossibleResults() {
    std::vector<ScriptResult> results;
    // A nested call that lists no results adds nothing.
    for (const float value : min.GetAllPossibleValues()) {
        results.emplace_back(value);
    }
    for (const float value : max.GetAllPossibleValues()) {
        results.emplace_back(value);
    }
    return results;
}
