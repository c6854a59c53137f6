#pragma once
// Measured text: a UTF-8 string laid out in one font into lines (breaking at "\n" and, with a
// width limit, between words), aligned, with the rectangle of every character. Carets, selection
// and rich text build on the character rectangles.
//
// Layout space is pixels of the font with the origin at the top-left corner of the text block and
// y growing downwards (as lines are read).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Font.h"

namespace Engine {

enum class TextAlignment { Left, Center, Right };

struct TextSettings {
    std::shared_ptr<Font> font;
    /// Lines wrap between words (or inside a word longer than a line) past this width; 0 never wraps.
    float maxWidth = 0.0f;
    TextAlignment alignment = TextAlignment::Left;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;
};

/// One character of the text, in text order: every code point has one, line breaks included
/// (with zero width at the end of their line).
struct CharacterBox {
    char32_t codepoint = 0;
    /// Offset of its first byte in the UTF-8 text.
    std::size_t byteIndex = 0;
    std::size_t line = 0;
    /// From the pen position to the next one, one line high (layout space).
    Rect rect;
};

struct TextLine {
    std::size_t firstCharacter = 0;
    std::size_t characterCount = 0;
    /// Without the spaces that end it.
    float width = 0.0f;
    float top = 0.0f;
    float height = 0.0f;
};

class TextLayout {
public:
    static TextLayout Build(std::string_view utf8, const TextSettings& settings);

    const std::vector<CharacterBox>& Characters() const { return characters; }
    const std::vector<TextLine>& Lines() const { return lines; }
    /// Width of the widest line and height of all lines.
    float Width() const { return width; }
    float Height() const { return height; }
    const std::shared_ptr<Font>& GetFont() const { return font; }
    TextAlignment Alignment() const { return alignment; }

    /// Decodes UTF-8 (a malformed byte reads as U+FFFD) into code points and their byte offsets.
    static std::vector<std::pair<char32_t, std::size_t>> Decode(std::string_view utf8);

private:
    std::shared_ptr<Font> font;
    TextAlignment alignment = TextAlignment::Left;
    std::vector<CharacterBox> characters;
    std::vector<TextLine> lines;
    float width = 0.0f;
    float height = 0.0f;
};

} // namespace Engine
