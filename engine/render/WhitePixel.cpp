#include "engine/render/WhitePixel.h"

#include <algorithm>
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

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Source-over of a premultiplied colour scaled by coverage.
void Blend(std::uint32_t& pixel, const float premultiplied[4], float coverage) {
    const float keep = 1.0f - premultiplied[3] * coverage;
    std::uint32_t out = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const float dst = static_cast<float>((pixel >> (channel * 8)) & 0xFFu);
        const float value = premultiplied[channel] * coverage * 255.0f + dst * keep;
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L))
               << (channel * 8);
    }
    pixel = out;
}

// The convex piece between the edges (l0, r0) and (l1, r1) in target pixels. A pixel centre
// belongs to the piece when it lies on the inner side of the start edge (included) and of the end
// edge (excluded), so neighbours that share an edge cover every pixel once; the sides fade over
// one pixel.
void FillPiece(PixelBuffer& target, const PixelRect& clip, Vector2 l0, Vector2 r0, Vector2 l1,
               Vector2 r1, Color from, Color to) {
    const float minX = std::min({l0.x, r0.x, l1.x, r1.x}) - 1.0f;
    const float maxX = std::max({l0.x, r0.x, l1.x, r1.x}) + 1.0f;
    const float minY = std::min({l0.y, r0.y, l1.y, r1.y}) - 1.0f;
    const float maxY = std::max({l0.y, r0.y, l1.y, r1.y}) + 1.0f;
    const int x0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(clip.x + clip.width, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(clip.y + clip.height, static_cast<int>(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // Oriented so that the inside is positive for all four edges.
    const Vector2 middle = (l0 + r0 + l1 + r1) * 0.25f;
    struct Edge {
        Vector2 from;
        Vector2 direction;
        float sign;
        float length;
    };
    const auto edge = [&](Vector2 a, Vector2 b) {
        const Vector2 d = b - a;
        const float length = d.Magnitude();
        const float side = Cross(d, middle - a);
        return Edge{a, d, side >= 0.0f ? 1.0f : -1.0f, length > 0.0f ? length : 1.0f};
    };
    const Edge start = edge(l0, r0);
    const Edge end = edge(l1, r1);
    const Edge left = edge(l0, l1);
    const Edge right = edge(r0, r1);
    const auto distance = [](const Edge& e, Vector2 p) {
        return e.sign * Cross(e.direction, p - e.from) / e.length;
    };
    const float first[4] = {from.r * from.a, from.g * from.a, from.b * from.a, from.a};
    const float last[4] = {to.r * to.a, to.g * to.a, to.b * to.a, to.a};
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = target.Row(y);
        for (int x = x0; x < x1; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float fromStart = distance(start, p);
            const float toEnd = distance(end, p);
            if (fromStart < 0.0f || toEnd <= 0.0f) {
                continue;
            }
            // The colour runs smoothly from the start edge to the end edge.
            const float t = fromStart / (fromStart + toEnd);
            float premultiplied[4];
            for (int channel = 0; channel < 4; ++channel) {
                premultiplied[channel] = first[channel] + (last[channel] - first[channel]) * t;
            }
            const float coverage = std::clamp(distance(left, p) + 0.5f, 0.0f, 1.0f) *
                                   std::clamp(distance(right, p) + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) {
                Blend(row[x], premultiplied, coverage);
            }
        }
    }
}

} // namespace

void WhitePixel::DrawStrip(RenderContext& context, const std::vector<StripPoint>& points) {
    const std::size_t count = points.size();
    if (count < 2) {
        return;
    }
    std::vector<Vector2> at(count);
    std::vector<float> half(count);
    for (std::size_t i = 0; i < count; ++i) {
        at[i] = ToTarget(context, points[i].position);
        half[i] = points[i].width * context.PixelsPerUnitAt(points[i].position) * 0.5f;
    }
    // The edge across each point: square to the stretch at the ends, along the mean of both
    // stretches' normals inside (kept square where the path doubles back).
    std::vector<Vector2> across(count);
    const auto normal = [&](std::size_t a, std::size_t b) {
        const Vector2 d = at[b] - at[a];
        const float length = d.Magnitude();
        return length > 0.0f ? Vector2{-d.y / length, d.x / length} : Vector2{};
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 before = i > 0 ? normal(i - 1, i) : normal(i, i + 1);
        const Vector2 after = i + 1 < count ? normal(i, i + 1) : before;
        Vector2 mean = before + after;
        const float length = mean.Magnitude();
        mean = length > 1e-3f ? mean * (1.0f / length) : after;
        // A mitre keeps the band's width across a bend, up to twice it at sharp bends.
        const float cosine = std::max(0.5f, mean.x * after.x + mean.y * after.y);
        across[i] = mean * (half[i] / cosine);
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if ((at[i + 1] - at[i]).SqrMagnitude() <= 0.0f ||
            (points[i].color.a <= 0.0f && points[i + 1].color.a <= 0.0f)) {
            continue;
        }
        FillPiece(context.Target(), context.Clip(), at[i] + across[i], at[i] - across[i],
                  at[i + 1] + across[i + 1], at[i + 1] - across[i + 1], points[i].color,
                  points[i + 1].color);
    }
}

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
