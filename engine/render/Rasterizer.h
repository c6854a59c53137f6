#pragma once
// The drawing routines every target shares (window frames, off-screen targets, render textures):
// filled rectangles and textured quads with a tint, alpha blended over premultiplied pixels.
// pixman does the compositing (its transforms, filters, OVER and fills); what is ours is which
// pixels a quad covers (those whose centres lie inside it), the source rectangle's edge texels
// repeating outward for upright quads, and how a tint is applied. Coordinates here are target
// pixels with y growing downwards; callers convert.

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
    /// target. A pixel is drawn when its centre lies inside the quad (a turned quad sampled
    /// bilinear fades out over its edge pixels instead). The quad and the clip may be given in
    /// the coordinates of a larger surface of which the target holds a part, its top-left pixel
    /// at (targetX, targetY): the pixels drawn are the very ones drawing onto that surface gives.
    static void DrawQuad(PixelBuffer& target, const PixelRect& clip, const PixelBuffer& source,
                         const PixelRect& sourceRect, const PixelQuad& quad, Color tint,
                         FilterMode filter = FilterMode::Bilinear, int targetX = 0,
                         int targetY = 0);
};

} // namespace Engine
