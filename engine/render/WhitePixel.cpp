#include "engine/render/WhitePixel.h"

#include <cmath>

#include "engine/render/PixelBuffer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderContext.h"

namespace Engine {

namespace {

const PixelBuffer& Texel() {
    static const PixelBuffer texel(1, 1, PixelBuffer::Pack(Color::White()));
    return texel;
}

// A screen point (bottom-left origin) in target pixels (top-left origin).
Vector2 ToTarget(const RenderContext& context, Vector3 world) {
    const Vector2 screen = context.WorldToScreen(world);
    return {screen.x, static_cast<float>(context.Height()) - screen.y};
}

} // namespace

void WhitePixel::DrawBand(RenderContext& context, Vector3 from, Vector3 to, float width,
                          Color tint) {
    const Vector2 a = ToTarget(context, from);
    const Vector2 b = ToTarget(context, to);
    const Vector2 along = b - a;
    const float length = along.Magnitude();
    const float pixels = width * context.PixelsPerUnitAt(from);
    if (length <= 0.0f || pixels <= 0.0f) {
        return;
    }
    const Vector2 across = Vector2{-along.y, along.x} * (pixels / length);
    // A little longer at both ends, so neighbouring bands leave no gap at a bend.
    const Vector2 extra = along * (pixels * 0.25f / length);
    const PixelQuad quad{a - across * 0.5f - extra, along + extra * 2.0f, across};
    Rasterizer::DrawQuad(context.Target(), context.Clip(), Texel(), {0, 0, 1, 1}, quad, tint,
                         FilterMode::Point);
}

void WhitePixel::DrawSquare(RenderContext& context, Vector3 centre, float size, Color tint) {
    const Vector2 c = ToTarget(context, centre);
    const float pixels = size * context.PixelsPerUnitAt(centre);
    if (pixels <= 0.0f) {
        return;
    }
    Rasterizer::DrawQuad(
        context.Target(), context.Clip(), Texel(), {0, 0, 1, 1},
        PixelQuad::Upright(c.x - pixels * 0.5f, c.y - pixels * 0.5f, pixels, pixels), tint,
        FilterMode::Point);
}

} // namespace Engine
