/*
 * Forwards both bounds unchanged, keeping the engine's random header out of MinMax.h.
 */
#include "framework/geometry/MinMax.h"

#include "engine/random/Random.h"

namespace Tolv::Framework::Utils {

float MinMax::GetRandom() const {
    return Engine::Random::Range(min, max);
}

} // namespace Tolv::Framework::Utils
