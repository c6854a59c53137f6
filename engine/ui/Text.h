#pragma once
// A label over a rect transform: rich text (RichText.h) in the DejaVu faces, `fontSize` canvas
// units high, aligned inside the rectangle, wrapped between words at its width, with inline
// sprites from the atlas `spriteAtlas`. Lines that do not fit are drawn past the rectangle, unless
// `bestFit` shrinks the text to fit it.
//
// Every character shown has a laid-out rectangle in the rect transform's own space (from the pen
// position to the next, one line high): carets, selections, pointers at a word and per-character
// animations use them. Only the first `maxVisibleCharacters` characters are drawn (a sprite and a
// space count as one, tags as none), and each character may be scaled about its centre and moved
// by an offset without changing the layout.
//
// As a layout element it asks for the width of its longest line unwrapped and for the height of
// its lines at its current width; changing the text marks the layout for a rebuild.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"

namespace Engine::Ui {

class Text : public Graphic, public ILayoutElement {
public:
    class Constants {
    public:
        /// Every character visible.
        static constexpr int ALL_CHARACTERS = 99999;
        static constexpr const char* DEFAULT_SPRITE_ATLAS = "Currencies";
        /// How far an italic glyph's top leans right, as a share of its height.
        static constexpr float ITALIC_SLANT = 0.2f;
    };

    /// One character shown, in text order (line breaks included).
    struct CharacterInfo {
        char32_t codepoint = 0;
        bool isSprite = false;
        std::size_t line = 0;
        /// From the pen position to the next, one line high, in the rect transform's space.
        Rect rect;
        /// Height of its line's baseline in the rect transform's space.
        float baseline = 0.0f;
        /// Offset of its first byte in `text`.
        std::size_t byteIndex = 0;
        bool visible = true;
    };
    /// A line: its first character and count, its top and height in the rect transform's
    /// space and its width without trailing spaces.
    using LineInfo = TextLine;

    std::string text;
    float fontSize = 36.0f;
    FontStyle fontStyle = FontStyle::Regular;
    Alignment alignment = Alignment::UpperLeft;
    bool wordWrapping = true;
    /// Shrinks the text (down to `minFontSize`) until it fits the rectangle on one line, as
    /// counters need for every amount they may show.
    bool bestFit = false;
    float minFontSize = 10.0f;
    bool richText = true;
    float lineSpacing = 1.0f;
    int maxVisibleCharacters = Constants::ALL_CHARACTERS;
    std::string spriteAtlas = Constants::DEFAULT_SPRITE_ATLAS;

    const std::string& GetText() const { return text; }
    /// Sets the text and marks the layout for a rebuild.
    void SetText(std::string value);
    void SetDirty();

    /// The characters as laid out now in the current rectangle.
    const std::vector<CharacterInfo>& Characters() const;
    const std::vector<LineInfo>& Lines() const;
    int CharacterCount() const { return static_cast<int>(Characters().size()); }
    /// A character's rectangle on the screen (empty out of range).
    Rect CharacterScreenRect(std::size_t index) const;
    /// Width of the longest line and height of all lines, at the current width.
    Vector2 TextSize() const;

    /// Scale about the character's centre and offset in canvas units, kept until SetText changes
    /// the text; 1 and (0, 0) by default.
    void SetCharacterScale(std::size_t index, float scale);
    void SetCharacterOffset(std::size_t index, Vector2 offset);
    float CharacterScale(std::size_t index) const;
    Vector2 CharacterOffset(std::size_t index) const;
    void ResetCharacterTransforms();

    void DrawGraphic(RenderContext& context, const Rect& screenRect, Color tint) override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

    static void RegisterType();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    /// A character as measured (block space: origin at the block's top left, y downwards).
    struct Placed {
        RichCharacter source;
        float x = 0.0f;
        float advance = 0.0f;
        float ascent = 0.0f;
        float lineHeight = 0.0f;
        std::size_t line = 0;
        std::shared_ptr<const Sprite> sprite;
    };
    struct Measured {
        std::vector<Placed> characters;
        std::vector<LineInfo> lines; ///< top from the block's top, downwards
        std::vector<float> ascents;
        float width = 0.0f;
        float height = 0.0f;
    };

    struct Key {
        std::string text;
        float fontSize = 0.0f;
        FontStyle fontStyle = FontStyle::Regular;
        bool richText = true;
        float lineSpacing = 1.0f;
        std::string spriteAtlas;
        float maxWidth = 0.0f;
        float scale = 1.0f;
        bool operator==(const Key&) const = default;
    };
    static Measured Build(const Key& key);
    Key MakeKey(float maxWidth) const;
    /// `fontSize`, or with `bestFit` the largest size up to it at which the text fits.
    float FittedFontSize() const;
    const Measured& Measure(float maxWidth) const;
    float LayoutScale() const;
    std::size_t Signature() const;

    mutable Key measuredKey;
    mutable Measured measured;
    mutable bool hasMeasured = false;
    mutable Key fittedKey;
    mutable Vector2 fittedBox;
    mutable float fittedSize = 0.0f;
    mutable bool hasFitted = false;
    mutable Key unwrappedKey;
    mutable Vector2 unwrappedSize;
    mutable bool hasUnwrapped = false;
    // Positioned characters for the rectangle and alignment they were placed in.
    mutable std::vector<CharacterInfo> placed;
    mutable std::vector<LineInfo> placedLines;
    mutable Rect placedRect;
    mutable Alignment placedAlignment = Alignment::UpperLeft;
    mutable int placedVisible = -1;
    mutable std::size_t placedGeneration = 0;
    mutable std::size_t generation = 0;
    std::vector<float> characterScales;
    std::vector<Vector2> characterOffsets;
    std::size_t lastSignature = 0;
};

} // namespace Engine::Ui
