#pragma once
// The software drawing routines every target shares (window frames, off-screen targets, render
// textures): filled rectangles and textured quads with a tint, alpha blended over premultiplied
// pixels. Coordinates here are target pixels with y growing downwards; callers convert.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/PixelBuffer.h"

namespace Engine {

/// A rectangle of whole pixels (x, y of the top-left corner, y growing downwards).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
    PixelRect Intersect(const PixelRect& other) const;
    bool Empty() const { return width <= 0 || height <= 0; }
};

/// How a texture is sampled when drawn at another size or angle.
enum class FilterMode { Point, Bilinear };

/// Where a source rectangle lands: its top-left corner and the target vectors along its full
/// width and full height (a parallelogram; a rotated or flipped sprite is one too).
struct PixelQuad {
    Vector2 origin;
    Vector2 axisU;
    Vector2 axisV;

    /// An upright rectangle from (x, y) of that size.
    static PixelQuad Upright(float x, float y, float width, float height) {
        return {{x, y}, {width, 0.0f}, {0.0f, height}};
    }
};

class Rasterizer {
public:
    /// Blends `color` over every pixel whose centre lies in the rectangle from (x0, y0) to (x1, y1).
    static void FillRect(PixelBuffer& target, const PixelRect& clip, float x0, float y0, float x1,
                         float y1, Color color);

    /// Draws `sourceRect` of `source` onto the quad, multiplied by `tint`, blended over the
    /// target. A pixel is drawn when its centre lies inside the quad.
    static void DrawQuad(PixelBuffer& target, const PixelRect& clip, const PixelBuffer& source,
                         const PixelRect& sourceRect, const PixelQuad& quad, Color tint,
                         FilterMode filter = FilterMode::Bilinear);

    /// Premultiplied `source` over premultiplied `destination`.
    static std::uint32_t Blend(std::uint32_t destination, std::uint32_t source) {
        const std::uint32_t alpha = source >> 24;
        if (alpha == 0) {
            return destination;
        }
        if (alpha == 255) {
            return source;
        }
        const std::uint32_t keep = 255 - alpha;
        std::uint32_t rb = (destination & 0x00FF00FFu) * keep + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        std::uint32_t ga = ((destination >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
        ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        return source + (rb | ga);
    }
};

} // namespace Engine
