/*
 * Checks component-wise absolute values and the test for whether a move has reached its target,
 * including overflow and overshoot.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "framework/geometry/VectorExtensions.h"

using namespace Tolv::Framework::Utils;

TEST(VectorExtensions, AbsAndIsReached) {
    EXPECT_EQ(VectorExtensions::Abs(Engine::Vector2(-1, 2)), Engine::Vector2(1, 2));
    EXPECT_EQ(VectorExtensions::Abs(Engine::Vector3(-1, -2, 3)), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(VectorExtensions::Abs(Engine::Vector2Int(-4, 0)), Engine::Vector2Int(4, 0));
    EXPECT_EQ(VectorExtensions::Abs(Engine::Vector3Int(1, -1, -9)), Engine::Vector3Int(1, 1, 9));
    // The smallest int has no positive counterpart, so Abs throws instead of overflowing.
    EXPECT_THROW(VectorExtensions::Abs(Engine::Vector2Int(std::numeric_limits<int>::min(), 0)),
                 std::overflow_error);

    const Engine::Vector2 target(10, 0);
    EXPECT_TRUE(VectorExtensions::IsReached(target, {3, 3}, target));  // already there, any step
    EXPECT_TRUE(VectorExtensions::IsReached({0, 0}, {10, 0}, target)); // lands on it
    EXPECT_TRUE(VectorExtensions::IsReached({0, 0}, {12, 0}, target)); // passes it
    // Stopping at 9 leaves the target at 10 still ahead, unlike the moves to 10 and 12 above.
    EXPECT_FALSE(VectorExtensions::IsReached({0, 0}, {9, 0}, target));
    // The move ends 0.000001 away from the target in y and still counts, so the comparison is not
    // exact.
    EXPECT_TRUE(VectorExtensions::IsReached({0, 0}, {0.001f, 0}, {0.001f, 0.000001f}));
}
