/*
 * Produces random numbers from one process-wide state of four words. A seed is spread over the
 * four words by a mixing function, NextUInt advances them, and the float, integer and disc draws
 * are all built on NextUInt. Any draw therefore shifts the results of those after it, and changing
 * how many words a method takes changes seeded sequences.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Advances x in the caller as well, so successive calls on one variable give different words.
std::uint32_t SplitMix32(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

Random::State StateFromSeed(std::uint32_t seed) {
    Random::State state;
    state.s0 = SplitMix32(seed);
    state.s1 = SplitMix32(seed);
    state.s2 = SplitMix32(seed);
    state.s3 = SplitMix32(seed);
    // The generator only shifts, rotates and combines its words, so four zeros would stay zeros
    // forever.
    if (state == Random::State{}) {
        state.s0 = 1;
    }
    return state;
}

Random::State& Shared() {
    // Until someone seeds it, every run starts somewhere else.
    static Random::State state = [] {
        std::random_device device;
        // The clock is mixed in so that runs differ even where random_device repeats its values.
        const auto clock =
            static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return StateFromSeed(device() ^ clock);
    }();
    return state;
}

// k must be from 1 to 31; a shift by 32 bits is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

} // namespace

void Random::InitState(int seed) {
    Shared() = StateFromSeed(static_cast<std::uint32_t>(seed));
}

Random::State Random::GetState() {
    return Shared();
}

void Random::SetState(const State& state) {
    Shared() = state == State{} ? StateFromSeed(0) : state;
}

std::uint32_t Random::NextUInt() {
    State& s = Shared();
    // The result and t both use s1 as it was before the update, so they come first. From the state
    // 1, 2, 3, 4: 2 * 5 = 10, rotated by 7 is 1280, times 9 is 11520.
    const std::uint32_t result = Rotl(s.s1 * 5u, 7) * 9u;
    const std::uint32_t t = s.s1 << 9;
    s.s2 ^= s.s0;
    s.s3 ^= s.s1;
    s.s1 ^= s.s2;
    s.s0 ^= s.s3;
    s.s2 ^= t;
    s.s3 = Rotl(s.s3, 11);
    return result;
}

float Random::Value() {
    // 2^23 + 1 evenly spaced values from 0 to 1, so both ends can come out.
    constexpr std::uint32_t steps = 1u << 23;
    std::uint32_t draw = 0;
    do {
        // Draws above 2^23 are thrown away, since folding them back would favour some values. Each
        // one still advances the shared state.
        draw = NextUInt() >> 8; // 24 bits; about half of them fall in 0 .. 2^23
    } while (draw > steps);
    return static_cast<float>(draw) / static_cast<float>(steps);
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Rounding must not step outside the bounds.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max < min) {
        throw std::invalid_argument("Random::Range: max " + std::to_string(max) + " is below min " +
                                    std::to_string(min));
    }
    // Returns without a draw, so the sequence does not move.
    if (max == min) {
        return min;
    }
    // Widened to 64 bits first, because max - min can overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Unbiased draw below span (Lemire's multiply-and-reject).
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // The threshold is 2^32 mod span, the number of draws that would make some results
        // likelier. For 1 to 7 the span is 6 and the threshold 4; a draw of 0x90000000 has the
        // high half 3 and gives 4. The division is needed only when low is below span.
        const auto threshold = static_cast<std::uint32_t>((0x1'0000'0000ull - span) % span);
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 6.2831855f);
    // Area grows with the square of the radius, so a plain uniform radius would crowd points near
    // the centre; the root sends 0.25 to 0.5.
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

} // namespace Engine
