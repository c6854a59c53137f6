/*
 * Lays out short texts and compares the result with SDL_ttf's own measures, then with rules that
 * need no reference: where lines break, how they are aligned and how broken UTF-8 is read. A text
 * and its settings go into Build, and the layout that comes back is judged by its size, its lines
 * and its characters. Exact widths depend on the face, so the later tests measure a word first and
 * derive their limits from it.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/render/RenderTestSupport.h"

namespace {

using namespace Engine;

// A maxWidth of 0 sets no limit, so such a text breaks at its newlines alone.
TextSettings Settings(float maxWidth = 0.0f, TextAlignment alignment = TextAlignment::Left) {
    TextSettings settings;
    settings.font = Font::Get(FontStyle::Regular, 24);
    settings.maxWidth = maxWidth;
    settings.alignment = alignment;
    return settings;
}

TEST(TextLayoutTest, AKnownStringMeasuresWhatTheFontLibraryMeasures) {
    const TextSettings settings = Settings();
    // The font is used directly further down for its line height, so a face that did not load must
    // stop the test here.
    ASSERT_NE(settings.font, nullptr);
    // The font library's own measure of the same face and size, as an independent reference.
    TTF_Font* reference = TTF_OpenFont(Font::Constants::REGULAR_FILE, 24);
    ASSERT_NE(reference, nullptr);
    // Strings without kerning pairs: the library's measure leaves kerning out.
    for (const char* text : {"Gold: 1500", "castle level", "Meat"}) {
        int width = 0;
        int height = 0;
        TTF_SizeUTF8(reference, text, &width, &height);
        const TextLayout layout = TextLayout::Build(text, settings);
        // The library reports whole pixels while the layout keeps fractions, hence the room of two
        // pixels. The height has no such room: one line is exactly the font's line height.
        EXPECT_NEAR(layout.Width(), static_cast<float>(width), 2.0f) << text;
        EXPECT_FLOAT_EQ(layout.Height(), static_cast<float>(settings.font->LineHeight())) << text;
    }
    TTF_CloseFont(reference);
    // Four narrow letters against four wide ones show that advances come from the glyphs and not
    // from a fixed cell.
    EXPECT_LT(TextLayout::Build("iiii", settings).Width(),
              TextLayout::Build("WWWW", settings).Width());
    EXPECT_GT(Font::Get(FontStyle::Bold, 24)->GetGlyph(U'W').advance, 0.0f);
}

// Every character starts where the font library puts it when it draws the same line itself:
// the library's width of the text before a character is that character's pen position (when the
// last glyph before it stays inside its advance box).
TEST(TextLayoutTest, CharactersStartWhereTheFontLibraryDrawsThemInTheSameLine) {
    for (const FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        for (const int size : {24, 40, 56}) {
            TextSettings settings;
            settings.font = Font::Get(style, size);
            ASSERT_NE(settings.font, nullptr);
            TTF_Font* reference =
                TTF_OpenFont(style == FontStyle::Bold ? Font::Constants::BOLD_FILE
                                                      : Font::Constants::REGULAR_FILE,
                             size);
            ASSERT_NE(reference, nullptr);
            for (const std::string text :
                 {"Terms of service", "Tolv Town", "Privacy policy", "AVATAR Wave", "Te lv To"}) {
                const TextLayout layout = TextLayout::Build(text, settings);
                const auto& chars = layout.Characters();
                // The texts are plain ASCII, one byte for a character, so the index i below can
                // stand for both a character and a byte.
                ASSERT_EQ(chars.size(), text.size());
                // The first character has no text before it to measure, so the loop starts at 1.
                for (std::size_t i = 1; i < text.size(); ++i) {
                    int minX = 0;
                    int maxX = 0;
                    int minY = 0;
                    int maxY = 0;
                    int advance = 0;
                    TTF_GlyphMetrics32(reference, static_cast<unsigned char>(text[i - 1]), &minX,
                                       &maxX, &minY, &maxY, &advance);
                    // maxX is the right edge of the glyph's ink, measured from the pen. With an
                    // advance of 12 and a maxX of 13, the measured text would end one pixel past
                    // the place where the next character starts.
                    if (maxX > advance) {
                        continue; // the library's width then counts the overhang
                    }
                    int width = 0;
                    int height = 0;
                    // For "Te lv To" and i = 2 this measures "Te", which is where the space,
                    // character 2, has to start.
                    TTF_SizeUTF8(reference, text.substr(0, i).c_str(), &width, &height);
                    EXPECT_NEAR(chars[i].rect.x, static_cast<float>(width), 1.0f)
                        << '"' << text << "\" character " << i << " at size " << size;
                }
            }
            TTF_CloseFont(reference);
        }
    }
}

TEST(TextLayoutTest, CharacterRectanglesAdvanceAlongTheLineAndOneBoxPerCodePoint) {
    // Twelve bytes make eight characters: é takes two bytes and the coin four, the rest one each.
    // Both character indexes and byte offsets are checked, since they part after the é.
    const std::string text = "Héllo 🪙!";
    const TextLayout layout = TextLayout::Build(text, Settings());
    const auto& chars = layout.Characters();
    ASSERT_EQ(chars.size(), 8u); // H é l l o space coin !
    EXPECT_EQ(chars[1].codepoint, U'é');
    EXPECT_EQ(chars[2].byteIndex, 3u); // é takes two bytes
    EXPECT_EQ(chars[6].codepoint, U'\U0001FA99');
    // The coin fills bytes 7 to 10, which puts the exclamation mark at byte 11, the last of the
    // 12.
    EXPECT_EQ(chars[7].byteIndex, text.size() - 1);
    // The comparison is strict, so a character without any width, the space included, would fail
    // here.
    for (std::size_t i = 1; i < chars.size(); ++i) {
        EXPECT_GT(chars[i].rect.x, chars[i - 1].rect.x) << i;
        EXPECT_EQ(chars[i].line, 0u);
    }
    // The emoji comes from the colour face, about one line high.
    const Glyph& coin = layout.GetFont()->GetGlyph(U'\U0001FA99');
    EXPECT_TRUE(coin.coloured);
    EXPECT_GT(coin.advance, 10.0f);
}

TEST(TextLayoutTest, LinesBreakAtNewlinesAndBetweenWordsPastTheWidth) {
    const TextSettings free = Settings();
    const TextLayout two = TextLayout::Build("first\nsecond", free);
    ASSERT_EQ(two.Lines().size(), 2u);
    // The newline has a character entry of its own: "first" takes 0 to 4, the newline 5, and the
    // second line starts at 6.
    EXPECT_EQ(two.Lines()[1].firstCharacter, 6u);
    EXPECT_FLOAT_EQ(two.Characters()[6].rect.x, 0.0f);
    // y grows downwards from line to line.
    EXPECT_GT(two.Characters()[6].rect.y, two.Characters()[0].rect.y);
    EXPECT_EQ(TextLayout::Build("end\n", free).Lines().size(), 2u)
        << "an empty last line for the caret";
    EXPECT_EQ(TextLayout::Build("", free).Lines().size(), 1u);

    // One and a half words of room holds one "castle" but not two, so three words need three lines
    // whatever the face measures.
    const float wordWidth = TextLayout::Build("castle", free).Width();
    const TextLayout wrapped =
        TextLayout::Build("castle castle castle", Settings(wordWidth * 1.5f));
    ASSERT_EQ(wrapped.Lines().size(), 3u);
    for (const TextLine& line : wrapped.Lines()) {
        EXPECT_LE(line.width, wordWidth * 1.5f);
        EXPECT_FLOAT_EQ(wrapped.Characters()[line.firstCharacter].rect.x, 0.0f);
        // A line starts with the c of its word, so the space at a break does not open the next
        // line.
        EXPECT_EQ(wrapped.Characters()[line.firstCharacter].codepoint, U'c');
    }
    // A word longer than the line is cut inside.
    const TextLayout cut = TextLayout::Build("castle", Settings(wordWidth / 2.0f));
    // With half a word of room there is no space to break at. The word must still be split, and no
    // piece may be wider than the limit.
    EXPECT_GE(cut.Lines().size(), 2u);
    EXPECT_LE(cut.Width(), wordWidth / 2.0f);
}

TEST(TextLayoutTest, AlignmentShiftsShorterLines) {
    const TextLayout centred =
        TextLayout::Build("a\nwide line", Settings(0.0f, TextAlignment::Center));
    const TextLayout right =
        TextLayout::Build("a\nwide line", Settings(0.0f, TextAlignment::Right));
    // Without a maximum width the lines are aligned within the widest of them. If that were 100
    // wide and the "a" 10, the "a" would start at 45 when centred and at 90 when set to the right.
    const float aWidth = centred.Characters()[0].rect.width;
    EXPECT_NEAR(centred.Characters()[0].rect.x, (centred.Width() - aWidth) / 2.0f, 0.01f);
    EXPECT_NEAR(right.Characters()[0].rect.x, right.Width() - aWidth, 0.01f);
    // Character 2 is the w of "wide line", after the "a" and the newline.
    EXPECT_FLOAT_EQ(right.Characters()[2].rect.x, 0.0f) << "the widest line is not moved";
}

TEST(TextLayoutTest, MalformedUtf8ReadsAsReplacementCharacters) {
    // The literal is split because a hex escape takes in all hex digits that follow, and b is one
    // of them: joined, it would read as \xffb. The last two bytes begin a three-byte sequence that
    // never ends.
    const auto decoded = TextLayout::Decode("a\xff"
                                            "b\xe2\x82");
    // Five bytes give five entries, so the unfinished sequence counts once for each of its two
    // bytes and not once as a whole.
    ASSERT_EQ(decoded.size(), 5u);
    EXPECT_EQ(decoded[1].first, 0xFFFDu);
    EXPECT_EQ(decoded[2].first, U'b');
    EXPECT_EQ(decoded[3].first, 0xFFFDu);
}

} // namespace
