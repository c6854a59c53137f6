#pragma once
// A sprite (or a plain colour when it has none) over a rect transform: stretched, nine-sliced, or
// filled part way horizontally, vertically or radially. A sliced image with a fill amount below 1
// is drawn sliced over that part of its length, so its rounded ends stay whole.

#include <memory>

#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine::Ui {

class Image : public Graphic {
public:
    enum class Type {
        Simple,
        Sliced,
        Filled,
    };
    enum class FillMethod {
        Horizontal,
        Vertical,
        Radial360,
    };
    /// Horizontal and vertical fills: 0 grows from the left (bottom), 1 from the right (top).
    /// Radial: the start angle, 0 bottom, 1 right, 2 top, 3 left.
    enum class FillOrigin {
        Start = 0,
        End = 1,
    };

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    /// Simple and filled images keep the sprite's aspect, centred in the rectangle.
    bool preserveAspect = false;
    /// Scales the border of a sliced sprite.
    float pixelsPerUnitMultiplier = 1.0f;

    /// The rectangle drawn into, with the aspect kept when asked.
    Rect DrawnRect(const Rect& screenRect) const;
    void DrawGraphic(RenderContext& context, const Rect& screenRect, Color tint) override;

    static void RegisterType();

private:
    void DrawFilledLinear(RenderContext& context, const Rect& r, Color tint) const;
    void DrawFilledRadial(RenderContext& context, const Rect& r, Color tint) const;
    void DrawSprite(RenderContext& context, const Rect& r, Color tint) const;

    // The sprite as last drawn, scaled or sliced, kept between frames.
    mutable KeptPicture kept;
};

/// A texture over a rect transform, through a rectangle of its texture coordinates.
class RawImage : public Graphic {
public:
    std::shared_ptr<const Texture> texture;
    /// Fractions of the texture from its bottom left.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void DrawGraphic(RenderContext& context, const Rect& screenRect, Color tint) override;

    static void RegisterType();
};

} // namespace Engine::Ui
