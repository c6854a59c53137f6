#pragma once
// The seed bracket of the random script functions: with a seed in the run's data, the engine's
// random source is saved, initialised with the seed, and put back when the scope ends, also when
// the work inside throws. Without one the source simply advances.

#include <optional>

#include "engine/random/Random.h"
#include "framework/script/FunctionData.h"

namespace Tolv::Framework::Utils::TolvScript {

class RandomSeedScope {
public:
    explicit RandomSeedScope(const FunctionData* functionData) {
        if (functionData && functionData->seed) {
            saved = Engine::Random::GetState();
            Engine::Random::InitState(*functionData->seed);
        }
    }
    ~RandomSeedScope() {
        if (saved) {
            Engine::Random::SetState(*saved);
        }
    }
    RandomSeedScope(const RandomSeedScope&) = delete;
    RandomSeedScope& operator=(const RandomSeedScope&) = delete;

private:
    std::optional<Engine::Random::State> saved;
};

} // namespace Tolv::Framework::Utils::TolvScript
