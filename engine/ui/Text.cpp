/*
 * Lays out a string into characters and lines, places them in the rectangle and draws them glyph
 * by glyph. Build does the measuring from a Key alone, in layout units with y running down from
 * the top; Characters then aligns the result in the rectangle, where y runs up, and DrawGraphic
 * maps that to the screen. Each stage caches its result: measurements by Key, placement by the
 * generation counter with the rectangle, alignment and visible count. Fields can be written
 * directly, so OnUpdate compares a signature to notice changes that affect layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/RenderContext.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::Ui {

namespace {

// Fonts come in whole pixel sizes: a size of 12.3 at scale 1.5 is 18.45 and becomes 18, then is
// held within the font's limits.
int PixelSizeFor(float size, float scale) {
    return std::clamp(static_cast<int>(std::lround(size * scale)), Font::Constants::MIN_PIXEL_SIZE,
                      Font::Constants::MAX_PIXEL_SIZE);
}

std::shared_ptr<Font> FontFor(const RichCharacter& c, FontStyle base, int pixelSize) {
    // Bold markup replaces the base style; a character without it keeps the base, so a Bold base
    // stays bold throughout.
    return Font::Get(c.bold ? FontStyle::Bold : base, pixelSize);
}

bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\n';
}

} // namespace

void Text::SetText(std::string value) {
    // Setting the same text again returns early and so keeps the scales and offsets given to its
    // characters.
    if (value == text) {
        return;
    }
    text = std::move(value);
    ResetCharacterTransforms(); // they belonged to the characters of the old text
    SetDirty();
}

void Text::SetDirty() {
    // Stored first, so that OnUpdate does not find the same change again and mark the layout a
    // second time.
    lastSignature = Signature();
    if (const RectTransform* rect = GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void Text::OnEnabled() {
    SetDirty();
}

void Text::OnDisabled() {
    // The layout around this text has to be worked out again without it.
    if (const RectTransform* rect = GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void Text::OnUpdate() {
    if (Signature() != lastSignature) {
        SetDirty();
    }
}

// Covers the fields that can change the measured size. Alignment and maxVisibleCharacters are left
// out because they only affect placement, which Characters checks for itself.
std::size_t Text::Signature() const {
    LayoutSignature s;
    s.Add(static_cast<int>(std::hash<std::string>{}(text)));
    s.Add(fontSize);
    s.Add(static_cast<int>(fontStyle));
    s.Add(wordWrapping);
    s.Add(bestFit);
    s.Add(minFontSize);
    s.Add(richText);
    s.Add(lineSpacing);
    s.Add(static_cast<int>(std::hash<std::string>{}(spriteAtlas)));
    return s.Value();
}

float Text::LayoutScale() const {
    const Canvas* canvas = GetCanvas();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // A zero or negative scale would give meaningless pixel sizes, so it counts as 1.
    return scale > 0.0f ? scale : 1.0f;
}

// Must hold everything that Build reads: an input left out of the key would let the caches return
// an outdated layout. The font size is the fitted one, so fitting runs first.
Text::Key Text::MakeKey(float maxWidth) const {
    return {text,        FittedFontSize(), fontStyle, richText,
            lineSpacing, spriteAtlas,      maxWidth,  LayoutScale()};
}

float Text::FittedFontSize() const {
    const RectTransform* rect = GetRectTransform();
    if (!bestFit || rect == nullptr || fontSize <= 0.0f) {
        return fontSize;
    }
    const Rect box = rect->GetRect();
    // Written out rather than taken from MakeKey, which calls this method and would recurse. The
    // width of 0 turns wrapping off, so the fit is for unwrapped lines.
    Key key{text, fontSize, fontStyle, richText, lineSpacing, spriteAtlas, 0.0f, LayoutScale()};
    if (hasFitted && key == fittedKey && fittedBox == Vector2{box.width, box.height}) {
        return fittedSize;
    }
    // Fitting only ever shrinks: a minimum above fontSize is lowered to it, and the loop then does
    // not run.
    const float floor = std::min(minFontSize, fontSize);
    float size = fontSize;
    // Glyphs are drawn at whole pixel sizes, so the width is not proportional to the size: shrink
    // and measure again until the text fits.
    for (int step = 0; step < 8 && size > floor; ++step) {
        Key trial = key;
        trial.fontSize = size;
        const Measured m = Build(trial);
        const float byWidth = m.width > box.width && m.width > 0.0f ? box.width / m.width : 1.0f;
        const float byHeight =
            m.height > box.height && m.height > 0.0f ? box.height / m.height : 1.0f;
        const float shrink = std::min(byWidth, byHeight);
        if (shrink >= 1.0f) {
            break;
        }
        // A size of 40 measuring 160 wide in a box of 100 becomes 25. Taking off at least one unit
        // per pass keeps small overflows from stalling: 25.5 with a ratio of 0.99 would otherwise
        // go to just 25. The floor wins over both, even if the text still does not fit.
        size = std::max(floor, std::min(size - 1.0f, std::floor(size * shrink)));
    }
    fittedKey = std::move(key);
    fittedBox = {box.width, box.height};
    fittedSize = size;
    hasFitted = true;
    return size;
}

// Works in two passes: the first gives each character its metrics and advance, the second fills
// lines and sets x positions. Entries stay in step with the parsed source, index for index, which
// Characters and DrawGraphic rely on.
Text::Measured Text::Build(const Key& key) {
    Measured m;
    if (key.fontSize <= 0.0f) {
        return m;
    }
    const auto source = RichText::Parse(key.text, key.fontSize, key.richText);
    std::shared_ptr<SpriteAtlas> atlas;
    bool atlasLooked = false;
    m.characters.resize(source.size());
    std::shared_ptr<Font> previousFont;
    for (std::size_t i = 0; i < source.size(); ++i) {
        Placed& p = m.characters[i];
        p.source = source[i];
        const int pixelSize = PixelSizeFor(p.source.size, key.scale);
        const std::shared_ptr<Font> font = FontFor(p.source, key.fontStyle, pixelSize);
        if (!font) {
            // The entry stays in place with its default metrics, so later indices do not shift.
            continue;
        }
        // Converts font pixels to layout units. A size of 20 at scale 1.5 uses a 30 pixel font, so
        // the unit is 2/3 and an advance of 15 pixels becomes 10.
        const float unit = p.source.size / static_cast<float>(pixelSize);
        p.ascent = static_cast<float>(font->Ascent()) * unit;
        p.lineHeight = static_cast<float>(font->LineHeight()) * unit * key.lineSpacing;
        if (!p.source.sprite.empty()) {
            // The atlas is looked up at most once per build, and only if the text has a sprite;
            // the flag also remembers a lookup that found nothing.
            if (!atlasLooked) {
                atlas = SpriteAtlas::Find(key.spriteAtlas);
                atlasLooked = true;
            }
            p.sprite = atlas != nullptr ? atlas->GetSprite(p.source.sprite) : nullptr;
            const float aspect = p.sprite != nullptr && p.sprite->rect.height > 0
                                     ? static_cast<float>(p.sprite->rect.width) /
                                           static_cast<float>(p.sprite->rect.height)
                                     : 1.0f;
            // A sprite is as tall as the font size and keeps its proportions: 64 by 32 at size 20
            // advances 40. A missing sprite leaves a square gap.
            p.advance = p.source.size * aspect;
            // Clearing the font stops the next character from being kerned against a sprite; line
            // breaks do the same below.
            previousFont = nullptr;
            continue;
        }
        if (p.source.codepoint == U'\n') {
            previousFont = nullptr;
            continue;
        }
        p.advance = font->GetGlyph(p.source.codepoint).advance * unit;
        // Only neighbours that share the very same Font object are kerned, so a change of style or
        // pixel size between them switches it off.
        if (previousFont == font && i > 0) {
            // Kerning moves this character against the one before it.
            m.characters[i - 1].advance +=
                font->Kerning(source[i - 1].codepoint, p.source.codepoint) * unit;
        }
        previousFont = font;
    }

    // Lines: broken at line breaks and, past the width, after the last space (or inside a word
    // longer than the line).
    const int basePixels = PixelSizeFor(key.fontSize, key.scale);
    // The base metrics give a height to lines whose characters supply none. Empty text therefore
    // still measures one line high.
    const std::shared_ptr<Font> baseFont = Font::Get(key.fontStyle, basePixels);
    const float baseUnit = key.fontSize / static_cast<float>(basePixels);
    const float baseLine =
        baseFont ? static_cast<float>(baseFont->LineHeight()) * baseUnit * key.lineSpacing : 0.0f;
    const float baseAscent = baseFont ? static_cast<float>(baseFont->Ascent()) * baseUnit : 0.0f;
    std::size_t index = 0;
    float top = 0.0f;
    const std::size_t n = m.characters.size();
    // Runs at least once, so empty text gets a line too. Each pass over remaining text takes at
    // least one character, which is what ends the loop when the width is narrower than a single
    // glyph.
    while (true) {
        LineInfo line;
        line.firstCharacter = index;
        float pen = 0.0f;
        // Index just after the last space on this line; a value not above index means there is no
        // such place.
        std::size_t lastBreak = 0;
        std::size_t i = index;
        bool brokeAtNewline = false;
        for (; i < n; ++i) {
            Placed& p = m.characters[i];
            if (p.source.codepoint == U'\n') {
                p.x = pen;
                // The line break is counted in the line it ends, so the next line starts after it.
                ++i;
                brokeAtNewline = true;
                break;
            }
            // Spaces may run past the width, so a wrapped line does not begin with the space that
            // separated the words.
            if (key.maxWidth > 0.0f && pen + p.advance > key.maxWidth && i > index &&
                p.source.codepoint != U' ') {
                // Goes back to the start of the word. With "aa bb", 10 per character and a width
                // of 45, the last b would end at 50, so the line keeps "aa " and both b's get new
                // x positions on the next one.
                i = lastBreak > index ? lastBreak : i;
                break;
            }
            p.x = pen;
            pen += p.advance;
            if (p.source.codepoint == U' ') {
                lastBreak = i + 1;
            }
        }
        line.characterCount = i - index;
        float height = 0.0f;
        float ascent = 0.0f;
        for (std::size_t k = index; k < i; ++k) {
            const Placed& p = m.characters[k];
            height = std::max(height, p.lineHeight);
            ascent = std::max(ascent, p.ascent);
            // Trailing spaces do not count towards the width, so they do not push centred or
            // right-aligned lines aside. Spaces between words count through the position of the
            // character after them.
            if (!IsSpace(p.source.codepoint)) {
                line.width = p.x + p.advance;
            }
        }
        if (height <= 0.0f) {
            height = baseLine;
            ascent = baseAscent;
        }
        line.top = top;
        line.height = height;
        for (std::size_t k = index; k < i; ++k) {
            // The line is not in the list yet, so the current size is the index it is about to
            // get; this must stay before the push.
            m.characters[k].line = m.lines.size();
        }
        m.lines.push_back(line);
        m.ascents.push_back(ascent);
        top += height;
        index = i;
        if (index >= n) {
            if (brokeAtNewline) {
                // Text ending in a line break has an empty last line (where the caret goes).
                LineInfo last;
                last.firstCharacter = n;
                last.top = top;
                last.height = baseLine;
                m.lines.push_back(last);
                m.ascents.push_back(baseAscent);
                top += baseLine;
            }
            break;
        }
    }
    for (const LineInfo& l : m.lines) {
        m.width = std::max(m.width, l.width);
    }
    m.height = top;
    return m;
}

// Returns the shared cache, whose contents are replaced when a later call has a different key. The
// new generation number tells Characters that its placement is out of date.
const Text::Measured& Text::Measure(float maxWidth) const {
    Key key = MakeKey(maxWidth);
    if (!hasMeasured || !(key == measuredKey)) {
        measured = Build(key);
        measuredKey = std::move(key);
        hasMeasured = true;
        ++generation;
    }
    return measured;
}

// Has a cache of its own, so that asking for the unwrapped width does not replace the wrapped
// layout in Measure and force everything to be placed again.
float Text::PreferredWidth() const {
    Key key = MakeKey(0.0f);
    if (!hasUnwrapped || !(key == unwrappedKey)) {
        const Measured m = Build(key);
        unwrappedSize = {m.width, m.height};
        unwrappedKey = std::move(key);
        hasUnwrapped = true;
    }
    return unwrappedSize.x;
}

float Text::PreferredHeight() const {
    const RectTransform* rect = GetRectTransform();
    // Wrapped height depends on the current width, so the rectangle's width has to be settled
    // before this is asked. A width of 0 means no wrapping.
    const float width = rect != nullptr && wordWrapping ? rect->GetRect().width : 0.0f;
    return Measure(width).height;
}

Vector2 Text::TextSize() const {
    const RectTransform* rect = GetRectTransform();
    const float width = rect != nullptr && wordWrapping ? rect->GetRect().width : 0.0f;
    const Measured& m = Measure(width);
    return {m.width, m.height};
}

const std::vector<Text::CharacterInfo>& Text::Characters() const {
    const RectTransform* rect = GetRectTransform();
    const Rect r = rect != nullptr ? rect->GetRect() : Rect{};
    const Measured& m = Measure(wordWrapping ? r.width : 0.0f);
    if (placedGeneration == generation && placedRect == r && placedAlignment == alignment &&
        placedVisible == maxVisibleCharacters) {
        return placed;
    }
    placedGeneration = generation;
    placedRect = r;
    placedAlignment = alignment;
    placedVisible = maxVisibleCharacters;
    const float alignX = AlignmentOnAxis(alignment, 0);
    const float alignY = AlignmentOnAxis(alignment, 1);
    // In a rectangle from 0 to 100 with text 40 high, an alignY of 0 puts the top at 100, 0.5 at
    // 70 and 1 at 40.
    const float blockTop = r.y + r.height - (r.height - m.height) * alignY;
    placedLines = m.lines;
    for (LineInfo& line : placedLines) {
        // Turns a distance below the top of the block into a y coordinate of the rectangle.
        line.top = blockTop - line.top;
    }
    placed.resize(m.characters.size());
    for (std::size_t i = 0; i < m.characters.size(); ++i) {
        const Placed& p = m.characters[i];
        const LineInfo& line = placedLines[p.line];
        // Each line is aligned by its own width: 60 wide in a rectangle of 100 with alignX 0.5
        // starts 20 from the left.
        const float left = r.x + (r.width - line.width) * alignX;
        CharacterInfo& info = placed[i];
        info.codepoint = p.source.codepoint;
        info.isSprite = !p.source.sprite.empty();
        info.line = p.line;
        info.rect = {left + p.x, line.top - line.height, p.advance, line.height};
        info.baseline = line.top - m.ascents[p.line];
        info.byteIndex = p.source.byteIndex;
        // Hidden characters are still placed, so revealing text bit by bit does not move what is
        // already shown. Spaces and line breaks count towards the limit.
        info.visible = static_cast<int>(i) < maxVisibleCharacters;
    }
    return placed;
}

const std::vector<Text::LineInfo>& Text::Lines() const {
    // Called for its side effect of bringing placedLines up to date.
    Characters();
    return placedLines;
}

// Gives the laid-out place, without the character's own scale and offset. An index past the end or
// a missing rectangle gives an empty Rect.
Rect Text::CharacterScreenRect(std::size_t index) const {
    const auto& chars = Characters();
    const RectTransform* rect = GetRectTransform();
    if (index >= chars.size() || rect == nullptr) {
        return {};
    }
    const Rect local = rect->GetRect();
    const Rect screen = ScreenRect();
    const float kx = local.width != 0.0f ? screen.width / local.width : 1.0f;
    const float ky = local.height != 0.0f ? screen.height / local.height : 1.0f;
    const Rect& c = chars[index].rect;
    return {screen.x + (c.x - local.x) * kx, screen.y + (c.y - local.y) * ky, c.width * kx,
            c.height * ky};
}

void Text::SetCharacterScale(std::size_t index, float scale) {
    if (characterScales.size() <= index) {
        // Characters skipped over get a scale of 1 and so look unchanged. The layout is not marked
        // dirty, because scales and offsets are applied only when drawing.
        characterScales.resize(index + 1, 1.0f);
    }
    characterScales[index] = scale;
}

void Text::SetCharacterOffset(std::size_t index, Vector2 offset) {
    if (characterOffsets.size() <= index) {
        characterOffsets.resize(index + 1);
    }
    characterOffsets[index] = offset;
}

float Text::CharacterScale(std::size_t index) const {
    return index < characterScales.size() ? characterScales[index] : 1.0f;
}

Vector2 Text::CharacterOffset(std::size_t index) const {
    return index < characterOffsets.size() ? characterOffsets[index] : Vector2{};
}

void Text::ResetCharacterTransforms() {
    characterScales.clear();
    characterOffsets.clear();
}

void Text::DrawGraphic(RenderContext& context, const Rect& screen, Color tint) {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr || text.empty()) {
        return;
    }
    const auto& chars = Characters();
    // Must follow Characters, which leaves measured holding the layout that chars was placed from,
    // so one index serves both.
    const Measured& m = measured;
    const Rect local = rect->GetRect();
    const float kx = local.width != 0.0f ? screen.width / local.width : LayoutScale();
    const float ky = local.height != 0.0f ? screen.height / local.height : LayoutScale();
    const auto toScreen = [&](Vector2 p) {
        return Vector2{screen.x + (p.x - local.x) * kx, screen.y + (p.y - local.y) * ky};
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const CharacterInfo& info = chars[i];
        const Placed& p = m.characters[i];
        if (!info.visible || info.codepoint == U'\n' || info.codepoint == U' ') {
            continue;
        }
        const float scale = CharacterScale(i);
        if (scale == 0.0f) {
            continue;
        }
        const Vector2 offset = CharacterOffset(i);
        const Vector2 centre = toScreen(info.rect.Center() + offset);
        const auto place = [&](Vector2 screenPoint) {
            // Scales about the shifted centre. With an offset of 5, kx of 2 and scale of 2, a
            // centre at 100 moves to 110, and an edge at 90 moves to 100 and then out to 90.
            return centre + (screenPoint + Vector2{offset.x * kx, offset.y * ky} - centre) * scale;
        };
        Color colour = tint;
        if (p.source.color) {
            // Markup replaces the colour but its alpha is multiplied by the tint's, so fading the
            // whole text fades coloured parts too.
            colour = {p.source.color->r, p.source.color->g, p.source.color->b,
                      p.source.color->a * tint.a};
        }
        if (info.isSprite) {
            if (p.sprite == nullptr || p.sprite->texture == nullptr) {
                continue;
            }
            // The sprite reaches a fifth of its size below the baseline: at size 20 it spans from
            // 4 below to 16 above.
            const float bottom = info.baseline - p.source.size * 0.2f;
            const Vector2 bl = place(toScreen({info.rect.x, bottom}));
            const Vector2 tr =
                place(toScreen({info.rect.x + info.rect.width, bottom + p.source.size}));
            context.DrawSprite(*p.sprite, {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y},
                               {1.0f, 1.0f, 1.0f, tint.a});
            continue;
        }
        // Picked from the vertical scale on screen rather than LayoutScale, so glyphs stay sharp
        // when the drawn rectangle is scaled; positions still come from the layout.
        const int pixelSize = PixelSizeFor(p.source.size, ky);
        const std::shared_ptr<Font> font = FontFor(p.source, fontStyle, pixelSize);
        if (!font) {
            continue;
        }
        const Glyph& glyph = font->GetGlyph(info.codepoint);
        if (!glyph.texture) {
            continue;
        }
        // The face is drawn at the screen size: its pixels map to screen pixels one to one.
        const Vector2 pen = toScreen({info.rect.x, info.baseline}) + Vector2{glyph.left, 0.0f};
        const float w = static_cast<float>(glyph.texture->Width()) * glyph.scale;
        const float h = static_cast<float>(glyph.texture->Height()) * glyph.scale;
        // The glyph texture hangs from the ascent line, so its top edge is one ascent above the
        // baseline.
        const float topY = pen.y + static_cast<float>(font->Ascent());
        const float slant = p.source.italic ? h * Constants::ITALIC_SLANT : 0.0f;
        const Vector2 bl = place({pen.x, topY - h});
        const Vector2 br = place({pen.x + w, topY - h});
        // Only the top edge is shifted for italics; three corners define the quad, so it leans as
        // a parallelogram.
        const Vector2 tl = place({pen.x + slant, topY});
        // A glyph with colours of its own is drawn in white to keep them and takes only the alpha.
        const Color glyphTint = glyph.coloured ? Color{1, 1, 1, colour.a} : colour;
        context.DrawTextureQuad(*glyph.texture,
                                {0, 0, glyph.texture->Width(), glyph.texture->Height()}, bl, br, tl,
                                glyphTint);
    }
}

void Text::RegisterType() {
    auto builder = ComponentRegistry::Instance().Register<Text>("Text");
    RegisterGraphicFields(builder);
    using Read = std::function<void(Text&, const Json&)>;
    // These fields are written without going through SetText, and OnUpdate picks up those that the
    // signature covers. A font style other than "Bold" reads as Regular.
    builder.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", Read([](Text& t, const Json& v) {
                   t.fontStyle = v.is_string() && v.get<std::string>() == "Bold"
                                     ? FontStyle::Bold
                                     : FontStyle::Regular;
               }))
        .Field("alignment", Read([](Text& t, const Json& v) { t.alignment = ReadAlignment(v); }))
        .Field("wordWrapping", &Text::wordWrapping)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("maxVisibleCharacters", &Text::maxVisibleCharacters)
        .Field("spriteAtlas", &Text::spriteAtlas);
}

} // namespace Engine::Ui
