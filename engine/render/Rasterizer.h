#pragma once
// The drawing routines every target shares (window frames, off-screen targets, render textures):
// filled rectangles and textured quads with a tint, alpha blended over premultiplied pixels.
// pixman does the compositing (its transforms, filters, OVER and fills); what is ours is which
// pixels a quad covers (those whose centres lie inside it), the source rectangle's edge texels
// repeating outward for upright quads, how a tint is applied, and keeping what a draw sampled for
// the next frame's same draw. Coordinates here are target pixels with y growing downwards; callers
// convert.

#include <cstddef>
#include <cstdint>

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

/// What a source's pixels are at one time: sources with the same stamp hold the same pixels, and
/// a source whose pixels change takes a new stamp (Rasterizer::NewStamp). 0 marks a source whose
/// samples are not kept.
using SourceStamp = std::uint64_t;

class Rasterizer {
public:
    /// A stamp no source had before.
    static SourceStamp NewStamp();

    /// Ends a frame of drawing (the renderer calls it once a frame): samples that were not drawn
    /// again since the last call are forgotten.
    static void EndFrame();
    /// Pixels held by kept samples, and how many draws laid a kept sample down since the start.
    static std::size_t KeptSamplePixels();
    static std::size_t KeptSampleDraws();

    /// Blends `color` over every pixel whose centre lies in the rectangle from (x0, y0) to (x1, y1).
    static void FillRect(PixelBuffer& target, const PixelRect& clip, float x0, float y0, float x1,
                         float y1, Color color);

    /// Draws `sourceRect` of `source` onto the quad, multiplied by `tint`, blended over the
    /// target. A pixel is drawn when its centre lies inside the quad (a turned quad sampled
    /// bilinear fades out over its edge pixels instead). The quad and the clip may be given in
    /// the coordinates of a larger surface of which the target holds a part, its top-left pixel
    /// at (targetX, targetY): the pixels drawn are the very ones drawing onto that surface gives.
    ///
    /// With the source's stamp, a draw that samples the source (scaled, at a fraction of a pixel,
    /// turned) or tints it in colour keeps what it laid down when the same draw comes again in
    /// the next frame (the same source pixels, rectangle, sampling relative to the drawn pixels,
    /// size, tint and filter): from then on it is copied over the target, not sampled again, for
    /// as long as it is drawn once a frame.
    static void DrawQuad(PixelBuffer& target, const PixelRect& clip, const PixelBuffer& source,
                         const PixelRect& sourceRect, const PixelQuad& quad, Color tint,
                         FilterMode filter = FilterMode::Bilinear, int targetX = 0, int targetY = 0,
                         SourceStamp stamp = 0);
};

} // namespace Engine
