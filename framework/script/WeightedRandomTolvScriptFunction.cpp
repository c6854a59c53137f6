/*
 * Draws one key by adding up the weights in list order until the running sum passes a random
 * number between zero and their total. Execute opens the seed scope before the draw and holds it
 * until it returns, while GetAllPossibleResults lists the keys without drawing.
 */
#include "framework/script/WeightedRandomTolvScriptFunction.h"

#include "engine/random/Random.h"
#include "framework/script/RandomSeedScope.h"

using namespace Tolv::Framework::Utils::TolvScript;

ScriptResult WeightedRandomTolvScriptFunction::Execute(FunctionData* functionData) {
    const RandomSeedScope seeded(functionData);
    if (!elements) {
        throw TolvScriptException("WeightedRandom has no elements: the script does not give them");
    }
    if (elements->empty()) {
        return {};
    }
    float total = 0;
    for (const auto& [key, weight] : *elements) {
        total += weight;
    }
    const float r = Engine::Random::Range(0.0f, total);
    float running = 0;
    for (const auto& [key, weight] : *elements) {
        running += weight;
        // Strictly greater, so a zero weight is never picked here, even at r = 0: weights 0, 2, 3
        // with r = 2 give sums 0, 2, 5 and the third key.
        if (running > r) {
            return key;
        }
    }
    // All weights zero, or a draw equal to the total.
    return (elements->end() - 1)->first;
}

std::optional<std::vector<ScriptResult>> WeightedRandomTolvScriptFunction::GetAllPossibleResults() {
    std::vector<ScriptResult> results;
    if (elements) {
        for (const auto& [key, weight] : *elements) {
            results.emplace_back(key);
        }
    }
    return results;
}
