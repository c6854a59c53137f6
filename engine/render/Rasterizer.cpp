#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {

namespace {

// Per-channel factors of a tint, scaled so 256 keeps a channel as it is.
struct Tint {
    std::uint32_t r, g, b, a;
    bool white;
};

Tint MakeTint(Color color) {
    const auto factor = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f));
    };
    // Premultiplied: the colour channels carry the tint's alpha too.
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    Tint t{factor(color.r * a), factor(color.g * a), factor(color.b * a), factor(a), false};
    t.white = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
    return t;
}

inline std::uint32_t Apply(std::uint32_t p, const Tint& t) {
    if (t.white) {
        return p;
    }
    const std::uint32_t r = ((p & 0xFF) * t.r) >> 8;
    const std::uint32_t g = (((p >> 8) & 0xFF) * t.g) >> 8;
    const std::uint32_t b = (((p >> 16) & 0xFF) * t.b) >> 8;
    const std::uint32_t a = ((p >> 24) * t.a) >> 8;
    return r | (g << 8) | (b << 16) | (a << 24);
}

// The weighted mix of two pixels, weight w of 256 on the second.
inline std::uint32_t Mix(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    const std::uint32_t keep = 256 - w;
    const std::uint32_t rb =
        (((p & 0x00FF00FFu) * keep + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const std::uint32_t ga =
        ((((p >> 8) & 0x00FF00FFu) * keep + ((q >> 8) & 0x00FF00FFu) * w)) & 0xFF00FF00u;
    return rb | ga;
}

// The range of pixel centres c (as [low, high)) where start + step * c lies in [0, 1).
void Solve(float start, float step, float& low, float& high) {
    if (std::fabs(step) < 1e-12f) {
        if (start < 0.0f || start >= 1.0f) {
            low = 1.0f;
            high = 0.0f;
        }
        return;
    }
    float a = (0.0f - start) / step;
    float b = (1.0f - start) / step;
    if (a > b) {
        std::swap(a, b);
    }
    low = std::max(low, a);
    high = std::min(high, b);
}

struct Sampler {
    const PixelBuffer& source;
    PixelRect rect;
    FilterMode filter;

    std::uint32_t Point(float sx, float sy) const {
        const int x = std::clamp(static_cast<int>(sx), rect.x, rect.x + rect.width - 1);
        const int y = std::clamp(static_cast<int>(sy), rect.y, rect.y + rect.height - 1);
        return source.At(x, y);
    }
    std::uint32_t Bilinear(float sx, float sy) const {
        const float fx = sx - 0.5f;
        const float fy = sy - 0.5f;
        const float flx = std::floor(fx);
        const float fly = std::floor(fy);
        const auto wx = static_cast<std::uint32_t>((fx - flx) * 256.0f);
        const auto wy = static_cast<std::uint32_t>((fy - fly) * 256.0f);
        const int maxX = rect.x + rect.width - 1;
        const int maxY = rect.y + rect.height - 1;
        const int x0 = std::clamp(static_cast<int>(flx), rect.x, maxX);
        const int x1 = std::clamp(static_cast<int>(flx) + 1, rect.x, maxX);
        const int y0 = std::clamp(static_cast<int>(fly), rect.y, maxY);
        const int y1 = std::clamp(static_cast<int>(fly) + 1, rect.y, maxY);
        const std::uint32_t top = Mix(source.At(x0, y0), source.At(x1, y0), wx);
        const std::uint32_t bottom = Mix(source.At(x0, y1), source.At(x1, y1), wx);
        return Mix(top, bottom, wy);
    }
    std::uint32_t Sample(float sx, float sy) const {
        return filter == FilterMode::Point ? Point(sx, sy) : Bilinear(sx, sy);
    }
};

} // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x);
    const int y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width);
    const int y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Rasterizer::FillRect(PixelBuffer& target, const PixelRect& clip, float x0, float y0, float x1,
                          float y1, Color color) {
    const PixelRect bounds = clip.Intersect({0, 0, target.Width(), target.Height()});
    const int left = std::max(bounds.x, static_cast<int>(std::ceil(std::min(x0, x1) - 0.5f)));
    const int right =
        std::min(bounds.x + bounds.width, static_cast<int>(std::ceil(std::max(x0, x1) - 0.5f)));
    const int top = std::max(bounds.y, static_cast<int>(std::ceil(std::min(y0, y1) - 0.5f)));
    const int bottom =
        std::min(bounds.y + bounds.height, static_cast<int>(std::ceil(std::max(y0, y1) - 0.5f)));
    const std::uint32_t pixel = PixelBuffer::Pack(color);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = target.Row(y);
        for (int x = left; x < right; ++x) {
            row[x] = Blend(row[x], pixel);
        }
    }
}

void Rasterizer::DrawQuad(PixelBuffer& target, const PixelRect& clip, const PixelBuffer& source,
                          const PixelRect& sourceRectIn, const PixelQuad& quad, Color colour,
                          FilterMode filter) {
    const PixelRect sourceRect = sourceRectIn.Intersect({0, 0, source.Width(), source.Height()});
    if (sourceRect.Empty()) {
        return;
    }
    const float det = quad.axisU.x * quad.axisV.y - quad.axisU.y * quad.axisV.x;
    if (std::fabs(det) < 1e-9f) {
        return;
    }
    const Tint tint = MakeTint(colour);
    if (tint.a == 0) {
        return;
    }
    // Inverse of [axisU axisV]: target offset -> (u, v) across the source rectangle.
    const float iux = quad.axisV.y / det;
    const float iuy = -quad.axisV.x / det;
    const float ivx = -quad.axisU.y / det;
    const float ivy = quad.axisU.x / det;

    const PixelRect bounds = clip.Intersect({0, 0, target.Width(), target.Height()});
    const Vector2 corners[4] = {quad.origin, quad.origin + quad.axisU, quad.origin + quad.axisV,
                                quad.origin + quad.axisU + quad.axisV};
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vector2& c : corners) {
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const int top = std::max(bounds.y, static_cast<int>(std::floor(minY)));
    const int bottom = std::min(bounds.y + bounds.height, static_cast<int>(std::ceil(maxY)) + 1);
    const Sampler sampler{source, sourceRect, filter};
    const auto sw = static_cast<float>(sourceRect.width);
    const auto sh = static_cast<float>(sourceRect.height);
    const auto sx0 = static_cast<float>(sourceRect.x);
    const auto sy0 = static_cast<float>(sourceRect.y);

    const bool upright = quad.axisU.y == 0.0f && quad.axisV.x == 0.0f;
    std::vector<int> columnIndex;

    for (int y = top; y < bottom; ++y) {
        const float cy = static_cast<float>(y) + 0.5f - quad.origin.y;
        // u, v at pixel centre x: u = u0 + iux * (x + 0.5 - origin.x) ...
        const float u0 = iuy * cy - iux * quad.origin.x;
        const float v0 = ivy * cy - ivx * quad.origin.x;
        float low = -1e30f;
        float high = 1e30f;
        Solve(u0, iux, low, high);
        Solve(v0, ivx, low, high);
        if (low >= high) {
            continue;
        }
        const int left = std::max(bounds.x, static_cast<int>(std::ceil(low - 0.5f)));
        const int right =
            std::min(bounds.x + bounds.width, static_cast<int>(std::ceil(high - 0.5f)));
        if (left >= right) {
            continue;
        }
        std::uint32_t* row = target.Row(y);
        if (upright && filter == FilterMode::Point) {
            // One source row per target row and a column table: the common case of sprites and
            // glyphs drawn upright.
            const float v = v0 + ivx * 0.0f;
            const int sy = std::clamp(static_cast<int>(sy0 + v * sh), sourceRect.y,
                                      sourceRect.y + sourceRect.height - 1);
            const std::uint32_t* sourceRow = source.Row(sy);
            columnIndex.resize(static_cast<std::size_t>(right - left));
            for (int x = left; x < right; ++x) {
                const float u = u0 + iux * (static_cast<float>(x) + 0.5f);
                columnIndex[static_cast<std::size_t>(x - left)] =
                    std::clamp(static_cast<int>(sx0 + u * sw), sourceRect.x,
                               sourceRect.x + sourceRect.width - 1);
            }
            for (int x = left; x < right; ++x) {
                row[x] =
                    Blend(row[x],
                          Apply(sourceRow[columnIndex[static_cast<std::size_t>(x - left)]], tint));
            }
            continue;
        }
        for (int x = left; x < right; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float u = u0 + iux * px;
            const float v = v0 + ivx * px;
            const std::uint32_t texel = sampler.Sample(sx0 + u * sw, sy0 + v * sh);
            row[x] = Blend(row[x], Apply(texel, tint));
        }
    }
}

} // namespace Engine
