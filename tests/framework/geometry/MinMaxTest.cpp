/*
 * Checks that a range clamps to its ends and draws repeatable random values within them.
 */
#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "framework/geometry/MinMax.h"

using namespace Tolv::Framework::Utils;

TEST(MinMax, ClampAndRandom) {
    const MinMax zoom(3, 9);
    EXPECT_EQ(zoom.Clamp(3), 3);
    EXPECT_EQ(zoom.Clamp(9), 9);
    EXPECT_EQ(zoom.Clamp(1), 3);
    EXPECT_EQ(zoom.Clamp(12), 9);
    EXPECT_EQ(zoom.Clamp(5.5f), 5.5f);
    // With the ends swapped the lower bound is tested first: 4 is below 5 and gives 5, while 7
    // passes that test and is cut to 1.
    const MinMax inverted(5, 1);
    EXPECT_EQ(inverted.Clamp(4), 5);
    EXPECT_EQ(inverted.Clamp(7), 1);

    Engine::Random::InitState(3);
    const float first = zoom.GetRandom();
    EXPECT_GE(first, 3);
    EXPECT_LE(first, 9);
    Engine::Random::InitState(3);
    EXPECT_EQ(zoom.GetRandom(), first); // draws from the engine's source
}
