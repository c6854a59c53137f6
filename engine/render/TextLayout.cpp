/*
 * Decodes UTF-8 into code points and places them on lines, giving each a box in layout space.
 * Build fills one line at a time from the left, going back to the last space when a word does not
 * fit, and shifts the lines for alignment once the widest is known. Boxes and decoded code points
 * share the same indices, which the line ranges rely on.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace Engine {

std::vector<std::pair<char32_t, std::size_t>> TextLayout::Decode(std::string_view text) {
    std::vector<std::pair<char32_t, std::size_t>> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length, 0 meaning it cannot start a character.
        // For C3 A9 the length is 2 and the code point (3 << 6) | 0x29 = 0xE9.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        char32_t cp = length == 1   ? lead
                      : length == 2 ? (lead & 0x1F)
                      : length == 3 ? (lead & 0x0F)
                                    : (lead & 0x07);
        // A sequence cut off by the end of the text is malformed, and the loop below then reads
        // nothing past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only one byte is skipped, so a good character after a broken sequence survives: E2
            // 82 41 gives U+FFFD twice and then "A".
            out.emplace_back(0xFFFD, i);
            ++i;
            continue;
        }
        out.emplace_back(cp, i);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

TextLayout TextLayout::Build(std::string_view utf8, const TextSettings& settings) {
    TextLayout layout;
    layout.font = settings.font;
    layout.alignment = settings.alignment;
    // Without a font there are no lines at all, unlike empty text with a font, which has one.
    if (!settings.font) {
        return layout;
    }
    Font& font = *settings.font;
    const float lineHeight = static_cast<float>(font.LineHeight()) * settings.lineSpacing;
    const auto decoded = Decode(utf8);
    layout.characters.resize(decoded.size());

    std::size_t index = 0;
    std::size_t lineNumber = 0;
    // The second condition lets empty text through once, giving it one empty line of full height.
    while (index < decoded.size() || (index == 0 && decoded.empty())) {
        TextLine line;
        line.firstCharacter = index;
        line.top = static_cast<float>(lineNumber) * lineHeight;
        line.height = lineHeight;
        float pen = 0.0f;
        std::size_t lastBreak = 0; // one past the last space of the line, 0 when none yet
        std::size_t i = index;
        bool ended = false;
        for (; i < decoded.size(); ++i) {
            const char32_t cp = decoded[i].first;
            CharacterBox& box = layout.characters[i];
            box.codepoint = cp;
            box.byteIndex = decoded[i].second;
            box.line = lineNumber;
            if (cp == U'\n') {
                box.rect = {pen, line.top, 0.0f, lineHeight};
                ++i;
                ended = true;
                break;
            }
            const float advance = font.GetGlyph(cp).advance;
            // Kerning moves this character against the one before it.
            const float kerning = i > index ? font.Kerning(decoded[i - 1].first, cp) : 0.0f;
            // The first character of a line is placed even when too wide, so every line moves
            // forward. Spaces may hang past the limit: with a limit of 25 and advances of 10, "ab
            // cd" breaks before "c" and the first line keeps its space.
            const bool overflows = settings.maxWidth > 0.0f &&
                                   pen + kerning + advance > settings.maxWidth && i > index &&
                                   cp != U' ';
            if (overflows) {
                // Break after the last space of the line, or here inside a word too long for it.
                i = lastBreak > index ? lastBreak : i;
                ended = true;
                break;
            }
            if (i > index) {
                // Widening the previous box by the kerning keeps its right edge where this box
                // starts.
                layout.characters[i - 1].rect.width += kerning;
            }
            pen += kerning;
            box.rect = {pen, line.top, advance, lineHeight};
            pen += advance;
            if (cp == U' ') {
                lastBreak = i + 1;
            }
        }
        line.characterCount = i - index;
        // Trailing spaces do not count towards the width used for alignment.
        float lineWidth = 0.0f;
        for (std::size_t k = index; k < index + line.characterCount; ++k) {
            const CharacterBox& box = layout.characters[k];
            if (box.codepoint != U' ' && box.codepoint != U'\n') {
                // The last visible character sets the width, so spaces between words count.
                lineWidth = box.rect.x + box.rect.width;
            }
        }
        line.width = lineWidth;
        layout.lines.push_back(line);
        index = i;
        ++lineNumber;
        // The text ran out without a break, so no further line follows.
        if (decoded.empty() || (!ended && index >= decoded.size())) {
            break;
        }
        // Text ending in a line break has an empty last line (where the caret goes).
        if (index >= decoded.size() && decoded.back().first == U'\n') {
            // "a\n" gets a second line with no characters, whose firstCharacter is 2, one past the
            // last box.
            TextLine last;
            last.firstCharacter = index;
            last.top = static_cast<float>(lineNumber) * lineHeight;
            last.height = lineHeight;
            layout.lines.push_back(last);
            break;
        }
    }

    for (const TextLine& line : layout.lines) {
        layout.width = std::max(layout.width, line.width);
    }
    layout.height = static_cast<float>(layout.lines.size()) * lineHeight;
    // Alignment shifts each line inside the block's width.
    for (TextLine& line : layout.lines) {
        float shift = 0.0f;
        // Lines are aligned to the widest line, not to maxWidth: for widths 100 and 60 the shorter
        // moves by 20 when centred and by 40 when right-aligned.
        if (settings.alignment == TextAlignment::Center) {
            shift = (layout.width - line.width) * 0.5f;
        } else if (settings.alignment == TextAlignment::Right) {
            shift = layout.width - line.width;
        }
        for (std::size_t k = line.firstCharacter; k < line.firstCharacter + line.characterCount;
             ++k) {
            layout.characters[k].rect.x += shift;
        }
    }
    return layout;
}

} // namespace Engine
