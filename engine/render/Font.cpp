/*
 * Opens font faces through SDL_ttf and turns single characters into white textures with the
 * metrics needed to place them. Get shares one font per style and size, while Open makes a
 * separate one. Each font renders a glyph on first request and keeps it, falling back from its own
 * face to the emoji face and then to a question mark. Kerning is measured and kept per pair in the
 * same way. The library is started on demand by whichever call first needs a face.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/core/EngineLog.h"

namespace Engine {

namespace {

bool EnsureLibrary() {
    // The static runs the start-up once and remembers the outcome, so a failure is logged a single
    // time and not retried.
    static const bool ready = [] {
        if (TTF_Init() != 0) {
            EngineLog::LogError(std::string("The font library cannot start: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ready;
}

// Keyed by style and clamped pixel size. The map shares ownership, so a font stays open after its
// users drop it, until ClearShared.
std::map<std::pair<int, int>, std::shared_ptr<Font>>& Shared() {
    static std::map<std::pair<int, int>, std::shared_ptr<Font>> fonts;
    return fonts;
}

// The emoji face, opened once for all fonts.
TTF_Font* EmojiFace() {
    // A null result is remembered as well, so a missing emoji file warns once and later lookups
    // just find no face.
    static TTF_Font* face = [] {
        TTF_Font* opened = EnsureLibrary() ? TTF_OpenFont(Font::Constants::EMOJI_FILE,
                                                          Font::Constants::EMOJI_PIXEL_SIZE)
                                           : nullptr;
        if (opened == nullptr) {
            EngineLog::LogWarning(std::string("No colour emoji face: ") + TTF_GetError());
        }
        return opened;
    }();
    return face;
}

// Takes over the rendered surface and frees it. Gives null for a failed render and for a fully
// transparent glyph such as a space, so blank characters carry an advance but no texture.
std::shared_ptr<Texture> ToTexture(SDL_Surface* rendered, char32_t codepoint) {
    if (rendered == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return nullptr;
    }
    PixelBuffer pixels(rgba->w, rgba->h);
    bool any = false;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, because SDL may pad them beyond width * 4 bytes.
        const auto* source = static_cast<const std::uint8_t*>(rgba->pixels) +
                             static_cast<std::size_t>(y) * rgba->pitch;
        std::uint32_t* row = pixels.Row(y);
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = source + static_cast<std::size_t>(x) * 4;
            // RGBA32 names the byte order in memory, so p[0] is red whatever the machine's
            // endianness.
            row[x] = PixelBuffer::Pack(Color32{p[0], p[1], p[2], p[3]});
            any = any || p[3] != 0;
        }
    }
    SDL_FreeSurface(rgba);
    if (!any) {
        return nullptr;
    }
    return std::make_shared<Texture>(
        "Glyph " + std::to_string(static_cast<std::uint32_t>(codepoint)), std::move(pixels));
}

struct Metrics {
    int minX = 0;
    int maxX = 0;
    int advance = 0;
};

Metrics Measure(TTF_Font* face, char32_t codepoint) {
    Metrics m;
    int minY = 0;
    int maxY = 0;
    TTF_GlyphMetrics32(face, codepoint, &m.minX, &m.maxX, &minY, &maxY, &m.advance);
    return m;
}

int Advance(TTF_Font* face, char32_t codepoint) {
    return Measure(face, codepoint).advance;
}

// Width of a text as the font library lays it out on one line.
int LineWidth(TTF_Font* face, const std::u32string& text) {
    // The library takes UTF-8, so each code point is split into six-bit groups from the top:
    // U+00E9 becomes C3 A9, and U+20AC becomes E2 82 AC.
    std::string utf8;
    for (const char32_t cp : text) {
        if (cp < 0x80) {
            utf8 += static_cast<char>(cp);
        } else if (cp < 0x800) {
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (cp >> 12));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (cp >> 18));
            utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    int width = 0;
    int height = 0;
    return TTF_SizeUTF8(face, utf8.c_str(), &width, &height) == 0 ? width : 0;
}

// Rendered in white so the text colour can tint it (colour faces keep their own colours).
std::shared_ptr<Texture> RenderWhite(TTF_Font* face, char32_t codepoint) {
    return ToTexture(TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255}),
                     codepoint);
}

} // namespace

std::shared_ptr<Font> Font::Get(FontStyle style, int size) {
    // Clamped before the key is built, so sizes beyond a limit share the font of that limit.
    size = std::clamp(size, Constants::MIN_PIXEL_SIZE, Constants::MAX_PIXEL_SIZE);
    auto key = std::make_pair(static_cast<int>(style), size);
    auto& shared = Shared();
    if (auto it = shared.find(key); it != shared.end()) {
        return it->second;
    }
    auto font =
        Open(style == FontStyle::Bold ? Constants::BOLD_FILE : Constants::REGULAR_FILE, size);
    // Only a font that opened is kept; after a failure the next request tries the file again.
    if (font) {
        shared.emplace(key, font);
    }
    return font;
}

std::shared_ptr<Font> Font::Open(const std::filesystem::path& file, int size) {
    if (!EnsureLibrary()) {
        return nullptr;
    }
    // Repeated here because Open can be called without going through Get.
    size = std::clamp(size, Constants::MIN_PIXEL_SIZE, Constants::MAX_PIXEL_SIZE);
    TTF_Font* face = TTF_OpenFont(file.c_str(), size);
    if (face == nullptr) {
        EngineLog::LogError("Cannot open the font " + file.string() + ": " + TTF_GetError());
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(face, size));
}

void Font::ClearShared() {
    // Drops only the map's share: fonts still held elsewhere stay open until their last owner lets
    // go.
    Shared().clear();
}

// Takes ownership of an open face, which must not be null; the destructor closes it.
Font::Font(TTF_Font* fontFace, int size) : face(fontFace), pixelSize(size) {
    lineHeight = TTF_FontLineSkip(face);
    ascent = TTF_FontAscent(face);
    hasKerning = TTF_GetFontKerning(face) != 0;
}

Font::~Font() {
    TTF_CloseFont(face);
}

const Glyph& Font::GetGlyph(char32_t codepoint) {
    if (auto it = glyphs.find(codepoint); it != glyphs.end()) {
        return it->second;
    }
    return glyphs.emplace(codepoint, Render(codepoint)).first->second;
}

// Works out a glyph without storing it; GetGlyph files the result under the code point asked for,
// so a fallback is also resolved just once per character.
Glyph Font::Render(char32_t codepoint) {
    Glyph glyph;
    if (codepoint == U'\n' || codepoint == U'\r') {
        return glyph;
    }
    if (codepoint == U'\t') {
        // A tab is a fixed four spaces wide, not a jump to a tab stop: a space of 5 pixels gives
        // 20.
        glyph.advance = GetGlyph(U' ').advance * 4.0f;
        return glyph;
    }
    // Variation selectors and joiners shape emoji sequences; drawn alone they are blank.
    if (codepoint == 0xFE0F || codepoint == 0xFE0E || codepoint == 0x200D) {
        return glyph;
    }
    if (TTF_GlyphIsProvided32(face, codepoint) == 0) {
        Glyph emoji = RenderEmoji(codepoint);
        // RenderEmoji reports a missing face or character by leaving the advance at 0.
        if (emoji.advance > 0.0f) {
            return emoji;
        }
        codepoint = U'?';
    }
    const Metrics metrics = Measure(face, codepoint);
    glyph.advance = static_cast<float>(metrics.advance);
    // The rendered surface starts at the glyph's leftmost pixel when that lies left of the pen.
    glyph.left = static_cast<float>(std::min(metrics.minX, 0));
    glyph.texture = RenderWhite(face, codepoint);
    return glyph;
}

Glyph Font::RenderEmoji(char32_t codepoint) {
    Glyph glyph;
    TTF_Font* emoji = EmojiFace();
    if (emoji == nullptr || TTF_GlyphIsProvided32(emoji, codepoint) == 0) {
        return glyph;
    }
    const int advance = Advance(emoji, codepoint);
    glyph.texture = RenderWhite(emoji, codepoint);
    const int emojiHeight = TTF_FontHeight(emoji);
    // Emoji are rendered at one fixed size and scaled to this face's height: a face 24 high
    // against an emoji face 96 high gives 0.25, and an advance of 100 becomes 25.
    glyph.scale = emojiHeight > 0
                      ? static_cast<float>(TTF_FontHeight(face)) / static_cast<float>(emojiHeight)
                      : 1.0f;
    glyph.advance = static_cast<float>(advance) * glyph.scale;
    glyph.coloured = true;
    return glyph;
}

float Font::Kerning(char32_t previous, char32_t next) const {
    if (!hasKerning) {
        return 0.0f;
    }
    // The previous character fills the upper 32 bits, so the pair AV and the pair VA have separate
    // entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(previous) << 32) | next;
    if (auto it = kerning.find(key); it != kerning.end()) {
        return it->second;
    }
    // Measured from the library's own layout of the pair, so text placed glyph by glyph lines up
    // with the same text drawn by the library: width(ab) = advance(a) + kerning + width(b) holds
    // when neither glyph reaches outside its advance box.
    float value = 0.0f;
    // Characters the face lacks are drawn from a fallback, so its layout says nothing about them
    // and the pair keeps 0.
    if (TTF_GlyphIsProvided32(face, previous) != 0 && TTF_GlyphIsProvided32(face, next) != 0) {
        const Metrics a = Measure(face, previous);
        const Metrics b = Measure(face, next);
        const bool boxed = a.minX >= 0 && a.maxX <= a.advance && b.minX >= 0 && b.maxX <= b.advance;
        if (boxed) {
            const int pair = LineWidth(face, std::u32string{previous, next});
            const int second = LineWidth(face, std::u32string{next});
            // With a pair width of 21, a first advance of 12 and a second width of 10, the kerning
            // is -1: the second glyph moves one pixel closer.
            value = static_cast<float>(pair - a.advance - second);
        }
    }
    // Zero results are stored too, which spares measuring the pair again.
    kerning.emplace(key, value);
    return value;
}

} // namespace Engine
