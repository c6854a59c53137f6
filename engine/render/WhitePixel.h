#pragma once
// Plain shapes for drawables that are not sprites (trails, particles without a sprite): filled
// bands, smooth strips and squares in world units; bands and squares are drawn with the
// rasteriser from a single white texel, strips pixel by pixel with coverage at their sides.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

class RenderContext;

class WhitePixel {
public:
    /// A band of `width` world units from `from` to `to`, tinted.
    static void DrawBand(RenderContext& context, Vector3 from, Vector3 to, float width, Color tint);
    /// One piece of a smooth band: a point on its middle line, the band's width (world units)
    /// and its colour there; colours blend smoothly from point to point.
    struct StripPoint {
        Vector3 position;
        float width = 0.0f;
        Color color;
    };
    /// A band through the points whose pieces meet edge to edge: each inner point's edge lies
    /// across the bend (along the mean of both directions), so the band bends without steps,
    /// gaps or doubled overlaps; its long sides are antialiased.
    static void DrawStrip(RenderContext& context, const std::vector<StripPoint>& points);
    /// A square of `size` world units centred on `centre`, tinted.
    static void DrawSquare(RenderContext& context, Vector3 centre, float size, Color tint);
};

} // namespace Engine
