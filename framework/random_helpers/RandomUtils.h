#pragma once
// One shared pseudo-random generator for all game code and the choices built on it: ranges,
// coins, signs, random elements, shuffles and weighted choices by index or by key.
//
// Ranges of integers exclude their upper end. Weighted choices never pick an entry of weight 0
// except the last one as the fallback (all weights zero, or a draw that reaches the total).
// Misuse throws std::out_of_range with a clear message: an empty list to pick from, an inverted
// integer range, integer weights summing below zero. Main thread only.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tolv::Framework::Utils {

class RandomUtils {
public:
    using Generator = std::mt19937;

    RandomUtils() = delete;

    // The shared generator, made on first use from a clock seed (so two runs differ).
    static Generator& Random();
    static void ChangeSeed(int seed);
    // Drops the shared generator, so the next use makes one from a clock seed as at start. Test
    // fixtures that seed it call this in TearDown (a seed is the reset of a test that wants one).
    static void ResetGenerator();
    // Seeds with level * 229 + 139, so a level always gives the same sequence.
    static void ChangeSeedByLevel(int level);

    // The next double in [0, 1) narrowed to single precision (which can round up to 1).
    static float Float();
    static float Float(float minValue, float maxValue);
    static bool Bool(float chance);
    // 1 or -1.
    static int Sign();
    // 0 <= n < 2147483647.
    static int Int();
    // 0 <= n < maxValue; 0 when maxValue is 0.
    static int Int(int maxValue);
    // minValue <= n < maxValue; minValue when the two are equal.
    static int Int(int minValue, int maxValue);

    template <class List>
    static decltype(auto) Element(List& elements) {
        const int count = static_cast<int>(std::size(elements));
        if (count == 0) {
            throw std::out_of_range("RandomUtils: cannot pick an element of an empty list");
        }
        return elements[static_cast<std::size_t>(Int(0, count))];
    }
    template <class List>
    static decltype(auto) RandomElement(List& elements) {
        return Element(elements);
    }

    // Removes a random element from the list and returns it.
    template <class List>
    static auto RandomPop(List& list) {
        const int count = static_cast<int>(std::size(list));
        if (count == 0) {
            throw std::out_of_range("RandomUtils: cannot pop an element of an empty list");
        }
        const auto index = static_cast<std::ptrdiff_t>(Int(0, count));
        auto it = std::begin(list) + index;
        auto value = std::move(*it);
        list.erase(it);
        return value;
    }

    // Shuffles in place with a generator of its own: the shared generator is neither used nor
    // advanced. Every arrangement is equally likely.
    template <class List>
    static void Shuffle(List& list) {
        Generator generator(ShuffleSeed());
        std::size_t n = std::size(list);
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            const std::size_t k = pick(generator);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // An index into the weights; the last index when no weight qualifies; -1 for no weights.
    static int WeightedRandom(std::span<const float> weights);
    static int GetWeightedRandomIndex(std::span<const float> weights) {
        return WeightedRandom(weights);
    }

    // A key of a map (walked in its own order: use an insertion-ordered map where the order
    // written matters) weighted by its float or integer values; nothing for an empty map.
    template <class Map>
    static std::optional<typename Map::key_type> GetWeightedRandom(const Map& dict) {
        using Weight = typename Map::mapped_type;
        if (dict.begin() == dict.end()) {
            return std::nullopt;
        }
        if constexpr (std::is_integral_v<Weight>) {
            std::int64_t sum = 0;
            for (const auto& entry : dict) {
                sum += entry.second;
            }
            if (sum < 0) {
                throw std::out_of_range("RandomUtils: integer weights sum to " +
                                        std::to_string(sum) + ", below zero");
            }
            if (sum > std::numeric_limits<int>::max()) {
                throw std::out_of_range(
                    "RandomUtils: integer weights sum beyond the integer range");
            }
            const std::int64_t r = Int(0, static_cast<int>(sum));
            std::int64_t running = 0;
            for (const auto& entry : dict) {
                running += entry.second;
                if (r < running) {
                    return entry.first;
                }
            }
        } else {
            float sum = 0;
            for (const auto& entry : dict) {
                sum += static_cast<float>(entry.second);
            }
            const float r = Float(0, sum);
            float running = 0;
            for (const auto& entry : dict) {
                running += static_cast<float>(entry.second);
                if (r < running) {
                    return entry.first;
                }
            }
        }
        auto last = dict.begin();
        for (auto it = dict.begin(); it != dict.end(); ++it) {
            last = it;
        }
        return last->first;
    }

private:
    static std::uint32_t ShuffleSeed();
};

} // namespace Tolv::Framework::Utils
