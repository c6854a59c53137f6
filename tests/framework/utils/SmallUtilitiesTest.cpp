/*
 * Runs tables of input and expected output through the time, range, rectangle and vector helpers,
 * with most rows sitting on a boundary such as 59.99 or 3600 seconds. The tests are independent of
 * each other, except that the range test reseeds the engine's shared random source. The trailing
 * stream output names the failing table row.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/random/Random.h"
#include "framework/geometry/MinMax.h"
#include "framework/geometry/TolvRect.h"
#include "framework/geometry/VectorExtensions.h"
#include "framework/time/TimeHelper.h"

using namespace Tolv::Framework::Utils;

// Fractions are cut, not rounded, so 59.99 gives "59" and 3599.999 gives "59:59". Larger units
// appear once they are reached, and the leading day count is not padded. Negative input keeps just
// the seconds within the minute, without a sign: -125 is -2 minutes and -5 seconds, shown as "05".
TEST(TimeHelper, FormatTimeTable) {
    const std::pair<double, const char*> cases[] = {
        {0, "00"},
        {45.7, "45"},
        {59.99, "59"},
        {60, "01:00"},
        {125, "02:05"},
        {3599.999, "59:59"},
        {3600, "01:00:00"},
        {3725, "01:02:05"},
        {86400, "1:00:00:00"},
        {90061, "1:01:01:01"},
        {12 * 86400 + 5, "12:00:00:05"},
        {-5, "05"},
        {-125, "05"},
        {0.0004, "00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TimeHelper::FormatTime(seconds), text) << seconds;
    }
    // Infinity cannot be split into units, so it must throw instead of returning text.
    EXPECT_THROW(TimeHelper::FormatTime(std::numeric_limits<double>::infinity()),
                 std::invalid_argument);
}

// Units that are zero are left out, so zero seconds gives an empty string. Without days, their
// hours are carried over: 90061 = 25 * 3600 + 60 + 1, hence "25h 1m 1s". A small depth drops the
// finer units.
TEST(TimeHelper, FormatTimeCharsTable) {
    struct Case {
        double seconds;
        bool showDays;
        int depth;
        const char* text;
    };
    const Case cases[] = {
        {3600 + 120 + 5.5, false, 4, "1h 2m 5.5s"},
        {3600 + 120 + 5.5, false, 2, "1h 2m"},
        {90061, true, 4, "1d 1h 1m 1s"},
        {90061, false, 4, "25h 1m 1s"},
        {2 * 86400, false, 4, "48h"},
        {2 * 86400, true, 4, "2d"},
        {0, false, 4, ""},
        {0.25, false, 4, "0.25s"},
        {61, false, 0, ""},
        {86400 + 60, true, 1, "1d"},
        {-30, false, 4, ""},
        {2, false, 4, "2s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeHelper::FormatTimeChars(c.seconds, c.showDays, c.depth), c.text) << c.seconds;
    }
}

TEST(TimeHelper, IsSecondChanged) {
    EXPECT_TRUE(TimeHelper::IsSecondChanged(4.99f, 5.0f));
    EXPECT_FALSE(TimeHelper::IsSecondChanged(5.0f, 5.99f));
    EXPECT_TRUE(TimeHelper::IsSecondChanged(2.0f, 7.5f));
    // Both values truncate to 0, so this row holds only if whole seconds are taken by rounding
    // down: -1 against 0.
    EXPECT_TRUE(TimeHelper::IsSecondChanged(-0.1f, 0.1f));
    EXPECT_TRUE(TimeHelper::IsSecondChanged(2.9, 3.0));
    EXPECT_FALSE(TimeHelper::IsSecondChanged(3.0, 3.9));
    // Time running backwards counts as a change too.
    EXPECT_TRUE(TimeHelper::IsSecondChanged(10.0, 1.0));
}

TEST(MinMax, ClampAndRandom) {
    const MinMax zoom(3, 9);
    EXPECT_EQ(zoom.Clamp(3), 3);
    EXPECT_EQ(zoom.Clamp(9), 9);
    EXPECT_EQ(zoom.Clamp(1), 3);
    EXPECT_EQ(zoom.Clamp(12), 9);
    EXPECT_EQ(zoom.Clamp(5.5f), 5.5f);
    // With swapped bounds the lower one is tested first: 4 is below 5 and gives 5, while 7 passes
    // that test, exceeds 1 and gives 1.
    const MinMax inverted(5, 1);
    EXPECT_EQ(inverted.Clamp(4), 5);
    EXPECT_EQ(inverted.Clamp(7), 1);

    Engine::Random::InitState(3);
    const float first = zoom.GetRandom();
    EXPECT_GE(first, 3);
    EXPECT_LE(first, 9);
    // The same seed must come directly before the second draw, or the two values would differ.
    Engine::Random::InitState(3);
    EXPECT_EQ(zoom.GetRandom(), first); // draws from the engine's source
}

TEST(TolvRect, DerivedValuesEqualityAndHash) {
    // The edges go in as both x values, then both y values. The offset is the centre: (1 + 5) / 2
    // = 3 and (-2 + 2) / 2 = 0.
    const TolvRect byEdges(1, 5, -2, 2);
    const TolvRect byCorners(Engine::Vector2(1, -2), Engine::Vector2(5, 2));
    EXPECT_EQ(byEdges, byCorners);
    EXPECT_EQ(std::hash<TolvRect>{}(byEdges), std::hash<TolvRect>{}(byCorners));
    EXPECT_EQ(byEdges.width(), 4);
    EXPECT_EQ(byEdges.height(), 4);
    EXPECT_EQ(byEdges.size(), Engine::Vector2(4, 4));
    EXPECT_EQ(byEdges.offset(), Engine::Vector2(3, 0));
    EXPECT_EQ(byEdges.min(), Engine::Vector2(1, -2));
    EXPECT_EQ(byEdges.max(), Engine::Vector2(5, 2));
    // Swapped edges are kept as given, so the width is 1 - 5 = -4.
    EXPECT_EQ(TolvRect(5, 1, 0, 0).width(), -4);
    // The last edge differs by the smallest float step above 2, which shows that equality has no
    // tolerance.
    EXPECT_FALSE(byEdges == TolvRect(1, 5, -2, 2.0000002f));
}

TEST(VectorExtensions, AbsAndIsReached) {
    EXPECT_EQ(VectorExtensions::Abs(Engine::Vector2(-1, 2)), Engine::Vector2(1, 2));
    EXPECT_EQ(VectorExtensions::Abs(Engine::Vector3(-1, -2, 3)), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(VectorExtensions::Abs(Engine::Vector2Int(-4, 0)), Engine::Vector2Int(4, 0));
    EXPECT_EQ(VectorExtensions::Abs(Engine::Vector3Int(1, -1, -9)), Engine::Vector3Int(1, 1, 9));
    // The smallest int has no positive counterpart, so negating it would overflow.
    EXPECT_THROW(VectorExtensions::Abs(Engine::Vector2Int(std::numeric_limits<int>::min(), 0)),
                 std::overflow_error);

    const Engine::Vector2 target(10, 0);
    EXPECT_TRUE(VectorExtensions::IsReached(target, {3, 3}, target));  // already there, any step
    EXPECT_TRUE(VectorExtensions::IsReached({0, 0}, {10, 0}, target)); // lands on it
    EXPECT_TRUE(VectorExtensions::IsReached({0, 0}, {12, 0}, target)); // passes it
    EXPECT_FALSE(VectorExtensions::IsReached({0, 0}, {9, 0}, target));
    // The step ends 0.000001 beside the target, and so small a miss still counts as reached.
    EXPECT_TRUE(VectorExtensions::IsReached({0, 0}, {0.001f, 0}, {0.001f, 0.000001f}));
}
