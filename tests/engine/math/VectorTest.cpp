/*
 * Checks the vector types with sums small enough to follow by hand: arithmetic, lengths, stepping,
 * conversions and hashing.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Engine::Vector3Int;

TEST(Vector, ArithmeticAndLengths) {
    EXPECT_EQ(Vector2(1, 2) + Vector2(3, 4), Vector2(4, 6));
    EXPECT_EQ(Vector3(1, 2, 3) - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(2.0f * Vector2(1, -2), Vector2(2, -4));
    EXPECT_FLOAT_EQ(Vector2(3, 4).Magnitude(), 5.0f);
    EXPECT_EQ(Vector2Int(3, 4).SqrMagnitude(), 25);
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero()); // no division by zero
    // 3/5 and 4/5 have no exact float form, so this comparison allows for rounding.
    EXPECT_TRUE(Vector2::Approximately(Vector2(0.6f, 0.8f), Vector2(3, 4).Normalized()));
}

TEST(Vector, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 3), Vector2(3, 0));
    // The step of 3 exceeds the distance of 1, so the result is the target and not (3, 0).
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {1, 0}, 3), Vector2(1, 0));
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(1, 1, 1));
}

TEST(Vector, ConversionsBetweenKinds) {
    const Vector3 lifted = Vector2(1, 2);
    EXPECT_EQ(lifted, Vector3(1, 2, 0));
    EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
    const Vector2 widened = Vector2Int(-3, 4);
    EXPECT_EQ(widened, Vector2(-3, 4));
    // Floor goes down, not towards zero: -0.5 gives -1, where a plain cast to int would give 0.
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.5f}), Vector2Int(-1, 1));
    // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(Vector3Int::RoundToInt({2.5f, 3.5f, -0.4f}), Vector3Int(2, 4, 0));
}

TEST(Vector, HashesDistinguishCells) {
    std::unordered_set<Vector2Int> cells;
    for (int x = -5; x <= 5; ++x) {
        for (int y = -5; y <= 5; ++y) {
            cells.insert({x, y});
        }
    }
    // 11 values of x times 11 of y, with no two merged.
    EXPECT_EQ(cells.size(), 121u);
    EXPECT_TRUE(cells.contains({-5, 5}));
}
