#pragma once
// The engine's shared, seedable random source. Its whole state can be read and put back, so a
// caller can draw a repeatable sequence from a seed and then leave the source as it found it
// (the seeded script functions do exactly that). Main thread only.
//
// Float ranges include both ends; integer ranges include the lower end and exclude the upper one.

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/records/FieldTable.h"

namespace Engine {

class Random {
public:
    // The generator's complete state (xoshiro128** over four 32-bit words).
    struct State {
        std::uint32_t s0 = 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        std::uint32_t s3 = 0;

        bool operator==(const State&) const = default;

        TOLV_FIELDS(State, TOLV_FIELD(s0), TOLV_FIELD(s1), TOLV_FIELD(s2), TOLV_FIELD(s3))
    };

    Random() = delete;

    // Restarts the sequence from a seed: the same seed always gives the same draws. The state is
    // process-wide: a test that depends on the draws seeds it first, which is its reset.
    static void InitState(int seed);
    static State GetState();
    // A state of four zero words cannot advance; it is replaced by the state of seed 0.
    static void SetState(const State& state);

    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform between the two bounds, both included; with min above max, a value between them.
    static float Range(float min, float max);
    // Uniform in [min, max); min when the two are equal. Throws std::invalid_argument when max < min.
    static int Range(int min, int max);
    // The next raw 32 bits.
    static std::uint32_t NextUInt();
    // A point uniform over the unit disc (a uniform angle and the square root of a uniform
    // radius), from exactly two draws.
    static Vector2 InsideUnitCircle();
};

} // namespace Engine
