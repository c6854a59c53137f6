/*
 * Checks the short texts UIHelper makes of numbers and currency amounts, from plain values through
 * suffixes to input that is not finite.
 */
#include "screens/helpers/UIHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/screens/ScreensFixture.h"

namespace {

TEST(UIHelperTest, NumbersAreCutToTwoDecimalsOfTheirPowerOfAThousand) {
    struct Case {
        double value;
        const char* text;
    };
    // Digits are cut, not rounded: 1999 is 1.999 thousands and gives 1.99K. From 1e15 the suffixes
    // are letter pairs: 1e15 is aa, 1e90 is 25 steps of a thousand later and gives az, and 1e93
    // moves on to ba.
    for (const Case& c :
         {Case{0.99, "0"}, Case{0, "0"}, Case{-5, "0"}, Case{1, "1"}, Case{999.999, "999.99"},
          Case{1000, "1K"}, Case{1150, "1.15K"}, Case{1500, "1.5K"}, Case{1999, "1.99K"},
          Case{999999, "999.99K"}, Case{1234567, "1.23M"}, Case{1e9, "1B"}, Case{1e12, "1T"},
          Case{1e15, "1aa"}, Case{1e18, "1ab"}, Case{2.5e90, "2.5az"}, Case{1e93, "1ba"}}) {
        EXPECT_EQ(UIHelper::FormatNumber(c.value), c.text) << c.value;
    }
}

TEST(UIHelperTest, NumbersThatAreNotFiniteHaveDefinedTexts) {
    EXPECT_EQ(UIHelper::FormatNumber(std::nan("")), "0");
    EXPECT_EQ(UIHelper::FormatNumber(-std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(UIHelper::FormatNumber(std::numeric_limits<double>::infinity()),
              UIHelper::Constants::INFINITE_TEXT);
}

class UIHelperCurrencyTest : public ::testing::Test, protected ScreensDataFixture {};

TEST_F(UIHelperCurrencyTest, ACurrencyAmountIsItsSpriteTagASpaceAndTheNumber) {
    EXPECT_EQ(UIHelper::FormatCurrency("gold", 1500), "<sprite name=\"Gold\"> 1.5K");
    // An unknown id gives an empty text, not a tag.
    EXPECT_EQ(UIHelper::GetCurrencyRichText("hunter"), "") << "not a currency";
}

} // namespace
