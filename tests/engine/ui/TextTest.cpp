/*
 * Checks text from its markup to its pixels. The RichText tests need no screen: they count the
 * characters left once the tags are taken out and look at the style each one carries. The label
 * tests set a label's public fields, then ask it for lines, sizes and character rectangles, or
 * draw a frame and count pixels of a certain colour inside a character's box. Layout results are
 * read straight after a field changes, with no frame in between; pixel counts need a frame first.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/RichText.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;
using UiTest::UiFixture;

// The markup leaves seven entries: a, b, c, d, e, the sprite and f. A closing tag ends its style,
// so e is back at the base size of 20 after d at 50, and f has no colour of its own after e.
TEST(RichTextTest, TagsStyleTheCharactersBetweenThemAndCountAsNothing) {
    const auto chars = RichText::Parse(
        "a<b>b<i>c</i></b><size=50>d</size><color=#FF000080>e</color><sprite name=\"Gold\">f", 20);
    ASSERT_EQ(chars.size(), 7u);
    EXPECT_FALSE(chars[0].bold);
    EXPECT_TRUE(chars[1].bold);
    EXPECT_TRUE(chars[2].bold && chars[2].italic);
    EXPECT_FLOAT_EQ(chars[3].size, 50);
    EXPECT_FLOAT_EQ(chars[4].size, 20);
    ASSERT_TRUE(chars[4].color.has_value());
    EXPECT_NEAR(chars[4].color->a, 0.5f, 0.01f);
    EXPECT_EQ(chars[5].sprite, "Gold");
    EXPECT_EQ(chars[6].codepoint, U'f');
    EXPECT_FALSE(chars[6].color.has_value());
}

TEST(RichTextTest, WhatIsNotATagIsShownAsWritten) {
    struct Case {
        const char* text;
        std::size_t count;
    };
    // A tag with a bad value stays in the text as a whole: the size tag with the value x keeps its
    // 8 characters, plus the y makes 9; the colour tag with two hex digits keeps 11, plus the z
    // makes 12.
    const Case cases[] = {
        {"a < b", 5},
        {"<unknown>", 9},
        {"<size=x>y", 9},
        {"<color=#12>z", 12},
        {"</size>close without open", 18}, // a stray closing tag is still a tag
        {"<b", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::Parse(c.text, 10).size(), c.count) << c.text;
    }
    EXPECT_EQ(RichText::Parse("<b>x</b>", 10, false).size(), 8u) << "markup off";
    // The letter is one UTF-16 unit; the emoji, four bytes in UTF-8, lies above U+FFFF and needs a
    // surrogate pair.
    EXPECT_EQ(RichText::Utf16Length("a\xF0\x9F\xAA\x99"), 3u) << "an emoji is two units";
}

class TextTest : public UiFixture {
protected:
    Text& MakeText(const std::string& content, Vector2 size = {300, 100}) {
        auto& text = MakeElement("Label", size)->AddComponent<Text>();
        text.fontSize = 20;
        text.SetText(content);
        return text;
    }
    // Draws a frame first so that changes to the label reach the screen, then counts the box's
    // pixels, x1 and y1 excluded. The caller's y counts from the bottom but the buffer's rows from
    // the top, so y 0 reads row 199. Only red is tested, so the text needs a strong red part to
    // count.
    int LitPixels(int x0, int y0, int x1, int y1) {
        driver.Step(1.0 / 60.0);
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Color32 c = PixelBuffer::Unpack(renderer.Screen().At(x, HEIGHT - 1 - y));
                lit += c.r > 100 ? 1 : 0;
            }
        }
        return lit;
    }
};

TEST_F(TextTest, ASpriteTagSitsInlineAndCountsAsOneCharacter) {
    ASSERT_NE(SpriteAtlas::Find("Currencies"), nullptr);
    Text& text = MakeText("ab<sprite name=\"Gold\">cd");
    const auto& chars = text.Characters();
    ASSERT_EQ(text.CharacterCount(), 5);
    EXPECT_TRUE(chars[2].isSprite);
    EXPECT_EQ(chars[2].byteIndex, 2u);
    // On the same line, between its neighbours, as wide as the line's font is high.
    for (std::size_t i = 1; i < chars.size(); ++i) {
        EXPECT_EQ(chars[i].line, 0u);
        EXPECT_FLOAT_EQ(chars[i].rect.x, chars[i - 1].rect.x + chars[i - 1].rect.width);
    }
    EXPECT_FLOAT_EQ(chars[2].rect.width, 20);
    // The coin is drawn in its own colours in its box; past the visible count nothing is.
    const Rect coin = text.CharacterScreenRect(2);
    // Counts pixels whose red and blue differ, which leaves out the black background and any grey
    // or white lettering. The box is measured before the visible limit is set, so both counts look
    // at the same place.
    const auto colouredIn = [&](const Rect& r) {
        driver.Step(1.0 / 60.0);
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const Color32 c = PixelBuffer::Unpack(renderer.Screen().At(x, HEIGHT - 1 - y));
                n += c.r != c.b ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(colouredIn(coin), 20);
    text.maxVisibleCharacters = 2;
    EXPECT_FALSE(text.Characters()[2].visible);
    EXPECT_EQ(colouredIn(coin), 0);
}

TEST_F(TextTest, StyleTagsChangeHowCharactersAreMeasuredAndDrawn) {
    Text& plain = MakeText("HHHH");
    const float plainWidth = plain.TextSize().x;
    plain.SetText("<b>HHHH</b>");
    EXPECT_GT(plain.TextSize().x, plainWidth) << "bold is wider";
    plain.SetText("H<size=40>H</size>");
    const auto& sized = plain.Characters();
    EXPECT_GT(sized[1].rect.width, sized[0].rect.width * 1.5f);
    EXPECT_FLOAT_EQ(sized[0].rect.height, sized[1].rect.height) << "one line, one height";
    EXPECT_FLOAT_EQ(sized[0].baseline, sized[1].baseline) << "on one baseline";
    // The label is red so that the tag's green stands out: multiplying the two colours would give
    // black and fail the green count, and leftover red would fail the other.
    plain.color = {1, 0, 0, 1};
    plain.SetText("<color=#00FF00>HHHH</color>");
    const Rect h = plain.CharacterScreenRect(0);
    driver.Step(1.0 / 60.0);
    int green = 0;
    int red = 0;
    for (int y = static_cast<int>(h.y); y < static_cast<int>(h.y + h.height); ++y) {
        for (int x = static_cast<int>(h.x); x < static_cast<int>(h.x + h.width); ++x) {
            const Color32 c = PixelBuffer::Unpack(renderer.Screen().At(x, HEIGHT - 1 - y));
            green += c.g > 200 ? 1 : 0;
            red += c.r > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 10);
    EXPECT_EQ(red, 0) << "the tag's colour replaces the label's";
}

TEST_F(TextTest, LinesWrapAtTheWidthAndAlignInsideTheRectangle) {
    Text& text = MakeText("one two three four five six", {120, 100});
    const auto& lines = text.Lines();
    ASSERT_GT(lines.size(), 1u);
    for (const auto& line : lines) {
        EXPECT_LE(line.width, 120.0f);
    }
    // Upper left: the first character starts at the left edge, the first line at the top.
    const Rect first = text.Characters()[0].rect;
    // The rectangle is 120 x 100 with its pivot in the middle, so local x runs from -60 to 60 and
    // y, pointing up, from -50 to 50.
    EXPECT_FLOAT_EQ(first.x, -60);
    EXPECT_FLOAT_EQ(first.y + first.height, 50);
    struct Case {
        Alignment alignment;
        float lineLeftShare; ///< of the room the first line leaves
        float blockTopShare; ///< of the room the block leaves
    };
    const Case cases[] = {{Alignment::MiddleCenter, 0.5f, 0.5f},
                          {Alignment::LowerRight, 1.0f, 1.0f},
                          {Alignment::UpperRight, 1.0f, 0.0f}};
    const float blockHeight = text.TextSize().y;
    for (const Case& c : cases) {
        text.alignment = c.alignment;
        const Rect r = text.Characters()[0].rect;
        EXPECT_FLOAT_EQ(r.x, -60 + (120 - text.Lines()[0].width) * c.lineLeftShare);
        EXPECT_FLOAT_EQ(r.y + r.height, 50 - (100 - blockHeight) * c.blockTopShare);
    }
    text.wordWrapping = false;
    EXPECT_EQ(text.Lines().size(), 1u);
    EXPECT_GT(text.PreferredWidth(), 120.0f);
}

// A counter's box holds its amount on one line however long it grows: best fit shrinks the
// text until it fits, never below the smallest size, and never grows it past its own size.
TEST_F(TextTest, BestFitShrinksTheTextUntilItFitsItsBoxOnOneLine) {
    Text& text = MakeText("12", {120, 60});
    text.fontSize = 48;
    text.fontStyle = FontStyle::Bold;
    text.wordWrapping = false;
    text.bestFit = true;
    text.minFontSize = 12;
    // Measured with best fit already on. Comparing with it again after the longer amounts shows
    // that the shrinking does not stick to the label.
    const float shortWidth = text.TextSize().x;
    for (const char* amount : {"122", "999.99K", "987.65aa", "1234567890"}) {
        text.SetText(amount);
        EXPECT_EQ(text.Lines().size(), 1u) << amount;
        EXPECT_LE(text.TextSize().x, 120.0f) << amount;
        EXPECT_LE(text.TextSize().y, 60.0f) << amount;
        EXPECT_GT(text.TextSize().x, 80.0f) << amount << " is shrunk no more than it must be";
    }
    text.SetText("12");
    EXPECT_FLOAT_EQ(text.TextSize().x, shortWidth) << "a text that fits keeps its size";
    text.SetText("a far too long text for the smallest size");
    EXPECT_GT(text.TextSize().x, 120.0f) << "not below the smallest size";
    text.bestFit = false;
    text.SetText("999.99K");
    EXPECT_GT(text.TextSize().x, 120.0f) << "without best fit the text keeps its size";
}

TEST_F(TextTest, OnlyTheVisibleCharactersAreDrawnEachWithItsOwnScaleAndOffset) {
    Text& text = MakeText("HHHH", {300, 100});
    text.color = {1, 0, 0, 1};
    const Rect h0 = text.CharacterScreenRect(0);
    const Rect h3 = text.CharacterScreenRect(3);
    const auto litIn = [&](const Rect& r) {
        return LitPixels(static_cast<int>(r.x), static_cast<int>(r.y),
                         static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height));
    };
    EXPECT_GT(litIn(h3), 10);
    text.maxVisibleCharacters = 3;
    EXPECT_EQ(litIn(h3), 0);
    EXPECT_GT(litIn(h0), 10);
    text.SetCharacterScale(0, 0.0f);
    EXPECT_EQ(litIn(h0), 0) << "scaled to nothing";
    // The scale goes back to 1 before the offset is set; otherwise the box would be empty because
    // of the scale and the next check would prove nothing about the offset.
    text.SetCharacterScale(0, 1.0f);
    text.SetCharacterOffset(0, {0, 40});
    EXPECT_EQ(litIn(h0), 0) << "moved up out of its box";
    // The first character's box ends at y 150 on the screen, so 40 higher it ends at 190: outside
    // the label's own rectangle, but still on the screen, which is 200 high.
    Rect above = h0;
    above.y += 40;
    EXPECT_GT(litIn(above), 10);
}

} // namespace
