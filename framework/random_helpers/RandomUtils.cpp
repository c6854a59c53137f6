/*
 * Draws numbers, chances, signs and weighted indices from one lazily created generator. They all
 * advance the same sequence, so after a seed is set, the order and number of calls decide what
 * later calls return. Shuffle seeds come straight from the clock and leave that sequence
 * untouched.
 */
#include "framework/random_helpers/RandomUtils.h"

#include <atomic>
#include <chrono>
#include <memory>

namespace Tolv::Framework::Utils {

namespace {

std::unique_ptr<RandomUtils::Generator>& SharedGenerator() {
    static std::unique_ptr<RandomUtils::Generator> generator;
    return generator;
}

std::uint32_t ClockSeed() {
    // Two seeds taken in the same clock tick still differ.
    static std::atomic<std::uint32_t> counter{0};
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The tick count's high half is folded into the low half so both affect the 32-bit seed.
    // Multiplying by an odd number maps different counter values to different products, which
    // keeps seeds from equal ticks apart.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32)) ^ (counter.fetch_add(1) * 0x9E3779B9u);
}

} // namespace

RandomUtils::Generator& RandomUtils::Random() {
    auto& generator = SharedGenerator();
    if (!generator) {
        generator = std::make_unique<Generator>(ClockSeed());
    }
    return *generator;
}

void RandomUtils::ChangeSeed(int seed) {
    SharedGenerator() = std::make_unique<Generator>(static_cast<std::uint32_t>(seed));
}

void RandomUtils::ResetGenerator() {
    SharedGenerator().reset();
}

void RandomUtils::ChangeSeedByLevel(int level) {
    ChangeSeed(level * 229 + 139);
}

float RandomUtils::Float() {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    return static_cast<float>(unit(Random()));
}

float RandomUtils::Float(float minValue, float maxValue) {
    return (maxValue - minValue) * Float() + minValue;
}

bool RandomUtils::Bool(float chance) {
    return Float() < chance;
}

int RandomUtils::Sign() {
    return Float() < 0.5f ? 1 : -1;
}

int RandomUtils::Int() {
    std::uniform_int_distribution<int> draw(0, std::numeric_limits<int>::max() - 1);
    return draw(Random());
}

int RandomUtils::Int(int maxValue) {
    if (maxValue < 0) {
        throw std::out_of_range("RandomUtils::Int: maxValue " + std::to_string(maxValue) +
                                " is negative");
    }
    return Int(0, maxValue);
}

int RandomUtils::Int(int minValue, int maxValue) {
    if (maxValue < minValue) {
        throw std::out_of_range("RandomUtils::Int: maxValue " + std::to_string(maxValue) +
                                " is below minValue " + std::to_string(minValue));
    }
    // Returning early avoids a distribution with inverted bounds, minValue to minValue - 1, and
    // leaves the generator unadvanced.
    if (maxValue == minValue) {
        return minValue;
    }
    std::uniform_int_distribution<int> draw(minValue, maxValue - 1);
    return draw(Random());
}

int RandomUtils::WeightedRandom(std::span<const float> weights) {
    float sum = 0;
    for (const float weight : weights) {
        sum += weight;
    }
    const float r = sum * Float();
    float running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // The comparison is strict so that zero weights are passed over: for weights 1, 0, 3 and a
        // draw of 0.25, r is 1, which is not below the running totals 1 and 1 but is below 4,
        // giving index 2.
        if (r < running) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(weights.size()) - 1;
}

std::uint32_t RandomUtils::ShuffleSeed() {
    return ClockSeed();
}

} // namespace Tolv::Framework::Utils
