/*
 * Checks that a rectangle built from edges equals one built from corners, and checks the values
 * derived from it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/geometry/TolvRect.h"

using namespace Tolv::Framework::Utils;

TEST(TolvRect, DerivedValuesEqualityAndHash) {
    const TolvRect byEdges(1, 5, -2, 2);
    const TolvRect byCorners(Engine::Vector2(1, -2), Engine::Vector2(5, 2));
    EXPECT_EQ(byEdges, byCorners);
    EXPECT_EQ(std::hash<TolvRect>{}(byEdges), std::hash<TolvRect>{}(byCorners));
    EXPECT_EQ(byEdges.width(), 4);
    EXPECT_EQ(byEdges.height(), 4);
    EXPECT_EQ(byEdges.size(), Engine::Vector2(4, 4));
    // The offset is the centre: (1 + 5) / 2 = 3 and (-2 + 2) / 2 = 0.
    EXPECT_EQ(byEdges.offset(), Engine::Vector2(3, 0));
    EXPECT_EQ(byEdges.min(), Engine::Vector2(1, -2));
    EXPECT_EQ(byEdges.max(), Engine::Vector2(5, 2));
    EXPECT_EQ(TolvRect(5, 1, 0, 0).width(), -4);
    // Equality has no tolerance; one float step above 2 is enough to differ.
    EXPECT_FALSE(byEdges == TolvRect(1, 5, -2, 2.0000002f));
}
