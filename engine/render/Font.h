#pragma once
// A typeface at one pixel size, with a cache of its rendered glyphs. Text uses the DejaVu faces
// (regular and bold); characters the face lacks come from the colour emoji face, scaled to the
// line, so an emoji inside a line of text is drawn in its own colours.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font; // NOLINT: the font library's own declaration

namespace Engine {

enum class FontStyle { Regular, Bold };

/// One rendered character: its picture (null for blank ones), drawn with its top-left corner at
/// the pen position and the line's top, scaled by `scale`, and how far it moves the pen.
struct Glyph {
    std::shared_ptr<Texture> texture;
    float advance = 0.0f;
    /// Where the texture's left edge lies from the pen, in face pixels (negative when the glyph
    /// reaches left of its pen position, as "j" does).
    float left = 0.0f;
    float scale = 1.0f;
    /// Drawn in its own colours (emoji): the text colour only lends its alpha.
    bool coloured = false;
};

class Font {
public:
    class Constants {
    public:
        static constexpr const char* REGULAR_FILE =
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        static constexpr const char* BOLD_FILE =
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        static constexpr const char* EMOJI_FILE =
            "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
        /// The colour emoji face has one bitmap size.
        static constexpr int EMOJI_PIXEL_SIZE = 109;
        static constexpr int MIN_PIXEL_SIZE = 1;
        static constexpr int MAX_PIXEL_SIZE = 512;
    };

    /// The shared font of a style and pixel size (clamped to 1..512), opened once; null (logged)
    /// when the face file cannot be opened.
    static std::shared_ptr<Font> Get(FontStyle style, int pixelSize);
    /// A font from a file; null (logged) when it cannot be opened.
    static std::shared_ptr<Font> Open(const std::filesystem::path& file, int pixelSize);
    /// Forgets the shared fonts (and their glyphs).
    static void ClearShared();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return pixelSize; }
    /// Distance between the tops of two lines.
    int LineHeight() const { return lineHeight; }
    int Ascent() const { return ascent; }

    /// The glyph of a character, rendered on first use and kept.
    const Glyph& GetGlyph(char32_t codepoint);
    /// Extra advance between two characters of the face (negative pulls them together), as the
    /// font library places them when it draws the pair as one line: the second character moves
    /// by it. Pairs with a glyph that reaches past its advance box count as not kerned.
    float Kerning(char32_t previous, char32_t next) const;

    std::size_t CachedGlyphCount() const { return glyphs.size(); }
    void ClearGlyphCache() {
        glyphs.clear();
        kerning.clear();
    }

private:
    Font(TTF_Font* face, int pixelSize);
    Glyph Render(char32_t codepoint);
    Glyph RenderEmoji(char32_t codepoint);

    TTF_Font* face;
    int pixelSize;
    int lineHeight = 0;
    int ascent = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    bool hasKerning = false;
    mutable std::unordered_map<std::uint64_t, float> kerning;
};

} // namespace Engine
