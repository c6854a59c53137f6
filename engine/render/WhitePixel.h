#pragma once
// Plain shapes for drawables that are not sprites (trails, particles without a sprite): filled
// bands and squares in world units, drawn with the rasteriser from a single white texel.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RenderContext;

class WhitePixel {
public:
    /// A band of `width` world units from `from` to `to`, tinted.
    static void DrawBand(RenderContext& context, Vector3 from, Vector3 to, float width, Color tint);
    /// A square of `size` world units centred on `centre`, tinted.
    static void DrawSquare(RenderContext& context, Vector3 centre, float size, Color tint);
};

} // namespace Engine
