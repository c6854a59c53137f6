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
    // In 64 bits: a rectangle reaching past the largest int must not wrap around.
    const std::int64_t x1 = std::min(std::int64_t{x} + width, std::int64_t{o.x} + o.width);
    const std::int64_t y1 = std::min(std::int64_t{y} + height, std::int64_t{o.y} + o.height);
    return {x0, y0, static_cast<int>(std::max<std::int64_t>(0, x1 - x0)),
            static_cast<int>(std::max<std::int64_t>(0, y1 - y0))};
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

namespace {

// Upright quads (no rotation, possibly scaled or mirrored): every target column maps to one source
// column and every row to one source row, so the sampling positions are worked out once per draw.
struct Axis {
    int first = 0;
    int end = 0;
    std::vector<int> a;
    std::vector<int> b;
    std::vector<std::uint32_t> weight;
    /// One source index after the other (a[i] = a[0] + i), as at one texel per pixel.
    bool consecutive = false;
};

// The target pixels [first, end) along one axis whose centres fall inside the quad, and for each
// the source index (or the two neighbours and the weight of the second for bilinear sampling).
void MapAxis(Axis& axis, float origin, float extent, int clipFirst, int clipEnd, int sourceFirst,
             int sourceSize, bool bilinear) {
    const float low = std::min(origin, origin + extent);
    const float high = std::max(origin, origin + extent);
    axis.first = std::max(clipFirst, static_cast<int>(std::ceil(low - 0.5f)));
    axis.end = std::min(clipEnd, static_cast<int>(std::ceil(high - 0.5f)));
    const int count = std::max(0, axis.end - axis.first);
    axis.a.resize(static_cast<std::size_t>(count));
    axis.b.resize(static_cast<std::size_t>(count));
    axis.weight.resize(static_cast<std::size_t>(count));
    const float scale = static_cast<float>(sourceSize) / extent;
    const int last = sourceFirst + sourceSize - 1;
    for (int i = 0; i < count; ++i) {
        const float centre = static_cast<float>(axis.first + i) + 0.5f;
        const float s = static_cast<float>(sourceFirst) + (centre - origin) * scale;
        const auto k = static_cast<std::size_t>(i);
        if (bilinear) {
            const float f = s - 0.5f;
            const float floorF = std::floor(f);
            axis.a[k] = std::clamp(static_cast<int>(floorF), sourceFirst, last);
            axis.b[k] = std::clamp(static_cast<int>(floorF) + 1, sourceFirst, last);
            axis.weight[k] = static_cast<std::uint32_t>((f - floorF) * 256.0f);
        } else {
            axis.a[k] = std::clamp(static_cast<int>(std::floor(s)), sourceFirst, last);
            axis.b[k] = axis.a[k];
            axis.weight[k] = 0;
        }
    }
    axis.consecutive =
        !bilinear && count > 0 && extent > 0.0f && axis.a.back() - axis.a.front() == count - 1;
}

// Premultiplied `source` over `destination` for a run of pixels, without branches so the loop
// can be vectorised (for alpha 0 and 255 it gives exactly the destination and the source).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Wide vector units where the processor has them, chosen when the program loads.
__attribute__((target_clones("avx2", "default")))
#endif
void BlendRun(std::uint32_t* out, const std::uint32_t* source, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t s = source[i];
        const std::uint32_t d = out[i];
        const std::uint32_t keep = 255 - (s >> 24);
        std::uint32_t rb = (d & 0x00FF00FFu) * keep + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        std::uint32_t ga = ((d >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
        ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        out[i] = s + (rb | ga);
    }
}

void DrawUpright(PixelBuffer& target, const PixelRect& bounds, const PixelBuffer& source,
                 const PixelRect& rect, const PixelQuad& quad, const Tint& tint,
                 FilterMode filter) {
    thread_local Axis columns;
    thread_local Axis rows;
    const auto sw = static_cast<float>(rect.width);
    const auto sh = static_cast<float>(rect.height);
    // Drawn at its own size on whole pixels: a plain copy, whatever the filter.
    const bool exact = std::fabs(quad.axisU.x - sw) < 1e-3f &&
                       std::fabs(quad.axisV.y - sh) < 1e-3f &&
                       std::fabs(quad.origin.x - std::round(quad.origin.x)) < 1e-3f &&
                       std::fabs(quad.origin.y - std::round(quad.origin.y)) < 1e-3f;
    const bool bilinear = filter == FilterMode::Bilinear && !exact;
    MapAxis(columns, quad.origin.x, quad.axisU.x, bounds.x, bounds.x + bounds.width, rect.x,
            rect.width, bilinear);
    MapAxis(rows, quad.origin.y, quad.axisV.y, bounds.y, bounds.y + bounds.height, rect.y,
            rect.height, bilinear);
    const auto count = static_cast<std::size_t>(std::max(0, columns.end - columns.first));
    for (int y = rows.first; y < rows.end; ++y) {
        const auto r = static_cast<std::size_t>(y - rows.first);
        const std::uint32_t* top = source.Row(rows.a[r]);
        std::uint32_t* out = target.Row(y) + columns.first;
        if (columns.consecutive && tint.white) {
            BlendRun(out, top + columns.a[0], count);
            continue;
        }
        if (!bilinear) {
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint32_t texel = top[columns.a[i]];
                if ((texel >> 24) != 0) {
                    out[i] = Rasterizer::Blend(out[i], Apply(texel, tint));
                }
            }
            continue;
        }
        const std::uint32_t* bottom = source.Row(rows.b[r]);
        const std::uint32_t wy = rows.weight[r];
        for (std::size_t i = 0; i < count; ++i) {
            const int a = columns.a[i];
            const int b = columns.b[i];
            const std::uint32_t wx = columns.weight[i];
            const std::uint32_t upper = Mix(top[a], top[b], wx);
            const std::uint32_t texel =
                wy == 0 ? upper : Mix(upper, Mix(bottom[a], bottom[b], wx), wy);
            if ((texel >> 24) != 0) {
                out[i] = Rasterizer::Blend(out[i], Apply(texel, tint));
            }
        }
    }
}

} // namespace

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
    const PixelRect bounds = clip.Intersect({0, 0, target.Width(), target.Height()});
    if (quad.axisU.y == 0.0f && quad.axisV.x == 0.0f) {
        DrawUpright(target, bounds, source, sourceRect, quad, tint, filter);
        return;
    }
    // Rotated: each target pixel centre is mapped back into the source.
    // Inverse of [axisU axisV]: target offset -> (u, v) across the source rectangle.
    const float iux = quad.axisV.y / det;
    const float iuy = -quad.axisV.x / det;
    const float ivx = -quad.axisU.y / det;
    const float ivy = quad.axisU.x / det;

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
    for (int y = top; y < bottom; ++y) {
        const float cy = static_cast<float>(y) + 0.5f - quad.origin.y;
        // At pixel centre px: u = u0 + iux * px and v = v0 + ivx * px.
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
        std::uint32_t* row = target.Row(y);
        for (int x = left; x < right; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float u = u0 + iux * px;
            const float v = v0 + ivx * px;
            const std::uint32_t texel = sampler.Sample(sx0 + u * sw, sy0 + v * sh);
            if ((texel >> 24) != 0) {
                row[x] = Blend(row[x], Apply(texel, tint));
            }
        }
    }
}

} // namespace Engine
