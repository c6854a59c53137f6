/*
 * Tests the random helpers, which draw from one shared generator that can be seeded. The fixture
 * resets that generator around each test, and most tests then set a fixed seed so that their draws
 * repeat from run to run. Exact rules are checked by repeating a draw many times, and
 * distributions by counting results against a tolerance. Shuffle stands apart, as it must not
 * advance the shared generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/records/OrderedMap.h"
#include "framework/random_helpers/RandomUtils.h"

using Tolv::Framework::Utils::RandomUtils;

namespace {

// Moves the shared generator on by count draws, so two calls give equal lists only if the
// generator is seeded again in between.
std::vector<int> Draws(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(RandomUtils::Int());
    }
    return values;
}

/// The shared generator is seeded by most cases: each starts and ends with it reset.
class RandomUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtils::ResetGenerator(); }
    void TearDown() override { RandomUtils::ResetGenerator(); }
};

} // namespace

TEST_F(RandomUtilsTest, SeedingByLevelRepeatsTheSequence) {
    RandomUtils::ChangeSeedByLevel(3);
    const auto first = Draws(10);
    RandomUtils::ChangeSeed(826); // 3 * 229 + 139
    // Equal draws show that a level is merely turned into a seed, with no state of its own.
    EXPECT_EQ(Draws(10), first);
    RandomUtils::ChangeSeedByLevel(3);
    EXPECT_EQ(Draws(10), first);
    RandomUtils::ChangeSeedByLevel(4);
    EXPECT_NE(Draws(10), first);
}

TEST_F(RandomUtilsTest, WeightedIndexTable) {
    struct Case {
        std::vector<float> weights;
        int expected; // -2: anything but a zero-weight entry before the last
    };
    const Case cases[] = {
        {{0, 0, 0}, 2},    // all zero: the last index
        {{0, 1}, 1},       // a zero weight is never picked
        {{}, -1},          // nothing to pick
        {{5}, 0},          // one entry, whatever its weight
        {{0, 0, 2, 0}, 2}, // a trailing zero is only the fallback, never reached here
    };
    RandomUtils::ChangeSeed(11);
    for (const auto& c : cases) {
        // A single draw could hit the expected index by luck; 200 draws make a wrong pick very
        // likely to show.
        for (int i = 0; i < 200; ++i) {
            EXPECT_EQ(RandomUtils::WeightedRandom(c.weights), c.expected)
                << testing::PrintToString(c.weights);
        }
    }
    EXPECT_EQ(RandomUtils::GetWeightedRandomIndex(std::vector<float>{0, 3}), 1);
}

TEST_F(RandomUtilsTest, WeightedIndexFollowsTheWeights) {
    RandomUtils::ChangeSeed(12);
    // One counter per weight. The weights are not empty, so the result is never the -1 that would
    // break the cast below.
    std::vector<int> counts(3);
    const std::vector<float> weights{1, 0, 3};
    for (int i = 0; i < 4000; ++i) {
        ++counts[static_cast<std::size_t>(RandomUtils::WeightedRandom(weights))];
    }
    EXPECT_EQ(counts[1], 0);
    // Weight 3 out of a total of 4 gives 0.75. With 4000 draws the standard deviation is about
    // 0.007, so 0.04 leaves ample room.
    EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.04);
}

TEST_F(RandomUtilsTest, WeightedKeyTables) {
    RandomUtils::ChangeSeed(13);
    // With nothing but zero weights the last key is returned, just as the index version returns
    // the last index.
    const Engine::OrderedMap<std::string, float> zeros{{"a", 0}, {"b", 0}};
    const Engine::OrderedMap<std::string, float> oneWeighted{{"a", 0}, {"b", 2}, {"c", 0}};
    const Engine::OrderedMap<std::string, int> intZeros{{"x", 0}, {"y", 0}};
    const Engine::OrderedMap<std::string, int> intWeighted{{"x", 0}, {"y", 4}, {"z", 0}};
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomUtils::GetWeightedRandom(zeros), "b");
        EXPECT_EQ(RandomUtils::GetWeightedRandom(oneWeighted), "b");
        EXPECT_EQ(RandomUtils::GetWeightedRandom(intZeros), "y");
        EXPECT_EQ(RandomUtils::GetWeightedRandom(intWeighted), "y");
    }
    // An empty map has no key to return, so the result is an empty optional where the index
    // version gives -1.
    EXPECT_FALSE(
        RandomUtils::GetWeightedRandom(Engine::OrderedMap<std::string, float>{}).has_value());
    EXPECT_FALSE(RandomUtils::GetWeightedRandom(std::map<std::string, int>{}).has_value());
    // The weights add up to -2, and the call throws instead of choosing a key.
    EXPECT_THROW(RandomUtils::GetWeightedRandom(std::map<std::string, int>{{"a", -3}, {"b", 1}}),
                 std::out_of_range);
}

TEST_F(RandomUtilsTest, RangesAndMisuse) {
    RandomUtils::ChangeSeed(14);
    for (int i = 0; i < 500; ++i) {
        // The upper bound is excluded for integers, so this gives -3 to 1. The float range below
        // accepts both of its ends.
        const int n = RandomUtils::Int(-3, 2);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 2);
        const float f = RandomUtils::Float(2, 4);
        EXPECT_GE(f, 2);
        EXPECT_LE(f, 4);
        const int sign = RandomUtils::Sign();
        EXPECT_TRUE(sign == 1 || sign == -1);
        EXPECT_LT(RandomUtils::Int(), 2147483647);
    }
    // Equal bounds are allowed and return that bound, although the upper one is otherwise
    // excluded. Only reversed bounds, as in (3, 2), throw.
    EXPECT_EQ(RandomUtils::Int(5, 5), 5);
    EXPECT_EQ(RandomUtils::Int(0), 0);
    EXPECT_FALSE(RandomUtils::Bool(0.0f));
    EXPECT_THROW(RandomUtils::Int(3, 2), std::out_of_range);
    EXPECT_THROW(RandomUtils::Int(-1), std::out_of_range);
    std::vector<int> empty;
    // An empty list has no element to return, so both calls throw rather than give a default
    // value.
    EXPECT_THROW(RandomUtils::Element(empty), std::out_of_range);
    EXPECT_THROW(RandomUtils::RandomPop(empty), std::out_of_range);
}

TEST_F(RandomUtilsTest, PopAndElement) {
    std::vector<std::string> one{"only"};
    EXPECT_EQ(RandomUtils::RandomElement(one), "only");
    EXPECT_EQ(RandomUtils::RandomPop(one), "only");
    EXPECT_TRUE(one.empty());

    std::vector<int> many{1, 2, 3, 4};
    std::vector<int> popped;
    while (!many.empty()) {
        // The loop ends only because each pop shortens the list. Sorting the results then shows
        // that no element was lost or returned twice.
        popped.push_back(RandomUtils::RandomPop(many));
    }
    std::sort(popped.begin(), popped.end());
    EXPECT_EQ(popped, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RandomUtilsTest, ShuffleKeepsElementsAndLeavesSharedGeneratorAlone) {
    RandomUtils::ChangeSeed(15);
    // Notes the first float that seed 15 gives, then seeds again. If Shuffle took even one number
    // from the shared generator, the next float would be a later one.
    const float expectedNext = RandomUtils::Float();
    RandomUtils::ChangeSeed(15);

    std::vector<int> list(50);
    std::iota(list.begin(), list.end(), 0);
    RandomUtils::Shuffle(list);
    EXPECT_EQ(RandomUtils::Float(), expectedNext);

    auto sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> original(50);
    std::iota(original.begin(), original.end(), 0);
    // Sorting restores 0 to 49 only if the shuffle neither dropped nor doubled a value.
    EXPECT_EQ(sorted, original);
    EXPECT_NE(list, original); // one chance in 50! of a false alarm

    std::vector<int> single{7}, none;
    RandomUtils::Shuffle(single);
    RandomUtils::Shuffle(none);
    EXPECT_EQ(single, std::vector<int>{7});
}

TEST_F(RandomUtilsTest, ShuffleArrangementsAreEvenlySpread) {
    // Three elements have 3! = 6 arrangements, so 6000 shuffles should give about 1000 of each.
    // The standard deviation is about 29, which puts the limit of 150 at roughly five of them.
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list{1, 2, 3};
        RandomUtils::Shuffle(list);
        ++seen[list];
    }
    // An arrangement that never came up has no entry in the map, so the loop below could not
    // notice it.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [arrangement, count] : seen) {
        EXPECT_NEAR(count, 1000, 150);
    }
}
