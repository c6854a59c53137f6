/*
 * Pins down two ways of turning seconds into text and a check for crossing a whole second, mostly
 * through tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <utility>

#include "framework/time/TimeHelper.h"

using namespace Tolv::Framework::Utils;

TEST(TimeHelper, FormatTimeTable) {
    // Fractions are cut, not rounded: 3599.999 gives 59:59. Days aren't padded: 90061 is 86400 +
    // 3600 + 60 + 1, hence 1:01:01:01. A negative value loses its sign and shows only its seconds
    // part, so -125 gives 05.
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
    EXPECT_THROW(TimeHelper::FormatTime(std::numeric_limits<double>::infinity()),
                 std::invalid_argument);
}

TEST(TimeHelper, FormatTimeCharsTable) {
    struct Case {
        double seconds;
        bool showDays;
        int depth;
        const char* text;
    };
    // Units of zero are left out, and depth limits how many units are written: 3725.5 at depth 2
    // stops after 1h 2m. Without days the hours run on, so 90061 starts with 25h.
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
    // Cutting both values towards zero would give 0 twice; rounding down gives -1 and 0, which is
    // a change.
    EXPECT_TRUE(TimeHelper::IsSecondChanged(-0.1f, 0.1f));
    EXPECT_TRUE(TimeHelper::IsSecondChanged(2.9, 3.0));
    EXPECT_FALSE(TimeHelper::IsSecondChanged(3.0, 3.9));
    // Going backwards counts as a change too.
    EXPECT_TRUE(TimeHelper::IsSecondChanged(10.0, 1.0));
}
