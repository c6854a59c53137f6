#pragma once
// The markup of UI text, read into the characters it shows. Tags: <b> and <i> (bold, italic),
// <size=N> (N canvas units), <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name (red, green,
// blue, white, black, yellow, orange, purple, grey), each closed by its </...> tag, and
// <sprite name="gold"> (or name=gold), one character drawn from the text's sprite atlas. A tag
// that is not one of these, or is not closed by '>', is shown as it is written.
//
// Every character shown counts as one (a sprite too); the tags count as nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine::Ui {

struct RichCharacter {
    char32_t codepoint = 0;
    /// Set for an inline sprite (its codepoint is then U+FFFC).
    std::string sprite;
    bool bold = false;
    bool italic = false;
    float size = 0.0f;
    std::optional<Color> color;
    /// Offset of its first byte (of the sprite tag's '<') in the source text.
    std::size_t byteIndex = 0;
};

class RichText {
public:
    /// The characters of `text` at the base size; with `markup` false every character is shown
    /// as written.
    static std::vector<RichCharacter> Parse(std::string_view text, float size, bool markup = true);
    /// A colour from "#RGB", "#RRGGBB", "#RRGGBBAA" or a name; empty when it is neither.
    static std::optional<Color> ParseColor(std::string_view value);
    /// The length of a UTF-8 text in 16-bit units (characters beyond U+FFFF count twice).
    static std::size_t Utf16Length(std::string_view utf8);
};

} // namespace Engine::Ui
