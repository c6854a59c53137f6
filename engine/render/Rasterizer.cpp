#include "engine/render/Rasterizer.h"

#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// Pixel words hold R in the lowest byte and premultiplied alpha in the highest. pixman is told they
// are a8r8g8b8 (B lowest), the order its fast paths serve best (a translucent fill of a8b8g8r8
// pixels takes the generic path, several times slower): every operation used here treats the
// three colour channels alike, so only solid colours need their red and blue given the other way
// round (PixmanColor).
constexpr pixman_format_code_t FORMAT = PIXMAN_a8r8g8b8;

/// A pixman image over pixels we own (no copy), released when it goes.
class PixmanImage {
public:
    PixmanImage() = default;
    PixmanImage(std::uint32_t* bits, int width, int height, int strideWords)
        : image(pixman_image_create_bits_no_clear(FORMAT, width, height, bits,
                                                  strideWords * static_cast<int>(sizeof(*bits)))) {}
    explicit PixmanImage(pixman_image_t* adopted) : image(adopted) {}
    ~PixmanImage() {
        if (image != nullptr) {
            pixman_image_unref(image);
        }
    }
    PixmanImage(const PixmanImage&) = delete;
    PixmanImage& operator=(const PixmanImage&) = delete;
    PixmanImage(PixmanImage&& other) noexcept : image(other.image) { other.image = nullptr; }
    PixmanImage& operator=(PixmanImage&& other) noexcept {
        std::swap(image, other.image);
        return *this;
    }
    pixman_image_t* Get() const { return image; }

private:
    pixman_image_t* image = nullptr;
};

// The target of the last draws, kept while the same pixels are drawn into (a frame draws
// hundreds of quads into one screen).
pixman_image_t* TargetImage(PixelBuffer& target) {
    thread_local PixmanImage cached;
    thread_local const std::uint32_t* bits = nullptr;
    thread_local int width = 0;
    thread_local int height = 0;
    std::uint32_t* pixels = target.Pixels().data();
    if (cached.Get() == nullptr || bits != pixels || width != target.Width() ||
        height != target.Height()) {
        cached = PixmanImage(pixels, target.Width(), target.Height(), target.Width());
        bits = pixels;
        width = target.Width();
        height = target.Height();
    }
    return cached.Get();
}

// pixman's images of the source rectangles drawn without a transform, kept while they are drawn
// (a frame lays the same atlas rectangles down hundreds of times, and a new image costs more than
// the bookkeeping of its pixels). An image only describes memory: the start of its first row, its
// size and its row length. It is used only for a draw handed those very pixels, so memory that was
// let go and taken again by other pixels is described rightly too. Images not drawn in a frame
// are let go when it ends. Images kept here never have a transform, filter or repeat set.
class SourceImages {
public:
    static constexpr std::size_t MAX_IMAGES = 4096;

    pixman_image_t* Get(std::uint32_t* bits, int width, int height, int strideWords) {
        if (entries.size() >= MAX_IMAGES) {
            entries.clear(); // drawing that never ends a frame: start over rather than grow
        }
        auto [it, added] = entries.try_emplace(Key{bits, width, height, strideWords});
        if (added) {
            it->second.image = PixmanImage(bits, width, height, strideWords);
        }
        it->second.frame = frame;
        return it->second.image.Get();
    }

    void EndFrame() {
        std::erase_if(entries, [this](const auto& entry) { return entry.second.frame != frame; });
        ++frame;
    }

private:
    struct Key {
        const std::uint32_t* bits = nullptr;
        int width = 0;
        int height = 0;
        int stride = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(k.bits));
            std::uint64_t h = bits * 0x9e3779b97f4a7c15ull;
            h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.width)) << 32 |
                  static_cast<std::uint32_t>(k.height)) *
                 0xc2b2ae3d27d4eb4full;
            h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.stride));
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    struct Entry {
        PixmanImage image;
        std::uint64_t frame = 0;
    };
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::uint64_t frame = 0;
};

SourceImages& Sources() {
    thread_local SourceImages images;
    return images;
}

// A channel factor of a tint in 0..256, so 256 keeps a channel as it is.
std::uint32_t Factor(float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f));
}

std::uint16_t Channel16(std::uint32_t factor) {
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(factor * 256, 0xFFFF));
}

// A solid colour for pixman from our channels' values: its blue lands in our lowest byte (R).
pixman_color_t PixmanColor(std::uint16_t r, std::uint16_t g, std::uint16_t b, std::uint16_t a) {
    return {b, g, r, a};
}

// The target pixels whose centres lie in [low, high) along one axis, within [clipFirst, clipEnd).
void CentresWithin(float low, float high, int clipFirst, int clipEnd, int& first, int& end) {
    first = std::max(clipFirst, static_cast<int>(std::ceil(low - 0.5f)));
    end = std::min(clipEnd, static_cast<int>(std::ceil(high - 0.5f)));
}

pixman_transform_t Affine(double xx, double xy, double x0, double yx, double yy, double y0) {
    pixman_transform_t t;
    t.matrix[0][0] = pixman_double_to_fixed(xx);
    t.matrix[0][1] = pixman_double_to_fixed(xy);
    t.matrix[0][2] = pixman_double_to_fixed(x0);
    t.matrix[1][0] = pixman_double_to_fixed(yx);
    t.matrix[1][1] = pixman_double_to_fixed(yy);
    t.matrix[1][2] = pixman_double_to_fixed(y0);
    t.matrix[2][0] = 0;
    t.matrix[2][1] = 0;
    t.matrix[2][2] = pixman_fixed_1;
    return t;
}

// What one draw lays down depends on nothing but these: the source's pixels, the rectangle, how the
// drawn pixels sample it (pixman's own fixed-point transform, measured from the drawn area's
// corner, or the offset of a plain copy), the drawn area's size, the tint and the filter.
struct SampleKey {
    const PixelBuffer* source = nullptr;
    SourceStamp stamp = 0;
    PixelRect rect;
    pixman_fixed_t sampling[6] = {};
    int width = 0;
    int height = 0;
    std::uint32_t tint[4] = {};
    bool transformed = false;
    bool bilinear = false;
    bool upright = false;

    bool operator==(const SampleKey&) const = default;
};

struct SampleKeyHash {
    std::size_t operator()(const SampleKey& k) const {
        std::size_t h = std::hash<const void*>()(k.source);
        const auto mix = [&h](std::uint64_t v) {
            h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        };
        mix(k.stamp);
        mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.rect.x)) << 32) |
            static_cast<std::uint32_t>(k.rect.y));
        mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.width)) << 32) |
            static_cast<std::uint32_t>(k.height));
        for (const pixman_fixed_t f : k.sampling) {
            mix(static_cast<std::uint32_t>(f));
        }
        mix((static_cast<std::uint64_t>(k.tint[0]) << 48) ^
            (static_cast<std::uint64_t>(k.tint[1]) << 32) ^
            (static_cast<std::uint64_t>(k.tint[2]) << 16) ^ k.tint[3]);
        mix((k.transformed ? 1u : 0u) | (k.bilinear ? 2u : 0u) | (k.upright ? 4u : 0u));
        return h;
    }
};

// What a draw laid down, for the same draw in the next frame. A draw seen for the first time is
// only noted (things that move make new draws every frame); seen again, its pixels are kept.
struct KeptSample {
    std::vector<std::uint32_t> pixels;
    PixmanImage image;
    std::uint64_t frame = 0;
};

class SampleCache {
public:
    static constexpr std::size_t MAX_PIXELS = std::size_t{2} * 1080 * 1920;
    static constexpr std::size_t MAX_DRAWS = 8192;

    /// The kept sample of the draw, or null when the draw is to be drawn directly (seen for the
    /// first time, or no room). `sample` fills new pixels.
    template <class Sample>
    const KeptSample* Find(const SampleKey& key, Sample&& sample) {
        if (entries.size() >= MAX_DRAWS) {
            Clear(); // drawing that never ends a frame: start over rather than grow
        }
        auto [it, added] = entries.try_emplace(key);
        KeptSample& kept = it->second;
        const bool seenBefore = !added && kept.frame != frame;
        kept.frame = frame;
        if (kept.image.Get() != nullptr) {
            ++draws;
            return &kept;
        }
        const std::size_t size = static_cast<std::size_t>(key.width) * key.height;
        if (!seenBefore || pixels + size > MAX_PIXELS) {
            return nullptr;
        }
        kept.pixels.resize(size);
        kept.image = PixmanImage(kept.pixels.data(), key.width, key.height, key.width);
        sample(kept.image.Get());
        pixels += size;
        ++draws;
        return &kept;
    }

    void EndFrame() {
        std::erase_if(entries, [this](const auto& entry) {
            if (entry.second.frame == frame) {
                return false;
            }
            pixels -= entry.second.pixels.size();
            return true;
        });
        ++frame;
    }

    void Clear() {
        entries.clear();
        pixels = 0;
    }

    std::size_t Pixels() const { return pixels; }
    std::size_t Draws() const { return draws; }

private:
    std::unordered_map<SampleKey, KeptSample, SampleKeyHash> entries;
    std::uint64_t frame = 1;
    std::size_t pixels = 0;
    std::size_t draws = 0;
};

SampleCache& Samples() {
    thread_local SampleCache cache;
    return cache;
}

// Lays `image` (sampled from its pixel (sourceX, sourceY) on) into `into` at its own size,
// multiplied by the tint: a fade is the tint's alpha as a mask, a colour multiplies every channel.
void SampleInto(pixman_image_t* image, int sourceX, int sourceY, std::uint32_t tr, std::uint32_t tg,
                std::uint32_t tb, std::uint32_t ta, pixman_image_t* into, int width, int height) {
    if (tr == 256 && tg == 256 && tb == 256 && ta == 256) {
        pixman_image_composite32(PIXMAN_OP_SRC, image, nullptr, into, sourceX, sourceY, 0, 0, 0, 0,
                                 width, height);
        return;
    }
    const pixman_color_t tint =
        PixmanColor(Channel16(tr), Channel16(tg), Channel16(tb), Channel16(ta));
    PixmanImage mask(pixman_image_create_solid_fill(&tint));
    pixman_image_set_component_alpha(mask.Get(), tr == ta && tg == ta && tb == ta ? 0 : 1);
    pixman_image_composite32(PIXMAN_OP_SRC, image, mask.Get(), into, sourceX, sourceY, 0, 0, 0, 0,
                             width, height);
}

} // namespace

SourceStamp Rasterizer::NewStamp() {
    static std::atomic<SourceStamp> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Rasterizer::EndFrame() {
    Samples().EndFrame();
    Sources().EndFrame();
}

std::size_t Rasterizer::KeptSamplePixels() {
    return Samples().Pixels();
}

std::size_t Rasterizer::KeptSampleDraws() {
    return Samples().Draws();
}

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
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    CentresWithin(std::min(x0, x1), std::max(x0, x1), bounds.x, bounds.x + bounds.width, left,
                  right);
    CentresWithin(std::min(y0, y1), std::max(y0, y1), bounds.y, bounds.y + bounds.height, top,
                  bottom);
    if (left >= right || top >= bottom) {
        return;
    }
    const std::uint32_t pixel = PixelBuffer::Pack(color);
    if ((pixel >> 24) == 0) {
        return;
    }
    const auto channel = [&](int shift) {
        return static_cast<std::uint16_t>(((pixel >> shift) & 0xFF) * 0x101);
    };
    const pixman_color_t fill = PixmanColor(channel(0), channel(8), channel(16), channel(24));
    const pixman_box32_t box{left, top, right, bottom};
    pixman_image_fill_boxes(PIXMAN_OP_OVER, TargetImage(target), &fill, 1, &box);
}

void Rasterizer::DrawQuad(PixelBuffer& target, const PixelRect& clip, const PixelBuffer& source,
                          const PixelRect& sourceRectIn, const PixelQuad& quad, Color colour,
                          FilterMode filter, int targetX, int targetY, SourceStamp stamp) {
    const PixelRect rect = sourceRectIn.Intersect({0, 0, source.Width(), source.Height()});
    if (rect.Empty()) {
        return;
    }
    const float det = quad.axisU.x * quad.axisV.y - quad.axisU.y * quad.axisV.x;
    if (std::fabs(det) < 1e-9f) {
        return;
    }
    // The tint, premultiplied: its colour channels carry its alpha too.
    // (White, the common case, keeps every channel: 256 each, without rounding four of them.)
    const bool white = colour.r == 1.0f && colour.g == 1.0f && colour.b == 1.0f && colour.a == 1.0f;
    const float alpha = std::clamp(colour.a, 0.0f, 1.0f);
    const std::uint32_t tr = white ? 256 : Factor(colour.r * alpha);
    const std::uint32_t tg = white ? 256 : Factor(colour.g * alpha);
    const std::uint32_t tb = white ? 256 : Factor(colour.b * alpha);
    const std::uint32_t ta = white ? 256 : Factor(alpha);
    if (ta == 0) {
        return;
    }
    const PixelRect bounds = clip.Intersect({targetX, targetY, target.Width(), target.Height()});
    const auto sw = static_cast<double>(rect.width);
    const auto sh = static_cast<double>(rect.height);
    const bool upright = quad.axisU.y == 0.0f && quad.axisV.x == 0.0f;

    // The target pixels drawn, and the transform from a target pixel centre to source texels.
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool transformed = true;
    const bool bilinear = filter == FilterMode::Bilinear;
    // Source texel coordinates of a target point p: m * (p, 1).
    double m[2][3] = {};
    if (upright) {
        const float ux = quad.axisU.x;
        const float vy = quad.axisV.y;
        CentresWithin(std::min(quad.origin.x, quad.origin.x + ux),
                      std::max(quad.origin.x, quad.origin.x + ux), bounds.x,
                      bounds.x + bounds.width, left, right);
        CentresWithin(std::min(quad.origin.y, quad.origin.y + vy),
                      std::max(quad.origin.y, quad.origin.y + vy), bounds.y,
                      bounds.y + bounds.height, top, bottom);
        // Drawn at its own size on whole pixels: a plain copy, whatever the filter.
        transformed = !(std::fabs(ux - static_cast<float>(rect.width)) < 1e-3f &&
                        std::fabs(vy - static_cast<float>(rect.height)) < 1e-3f &&
                        std::fabs(quad.origin.x - std::round(quad.origin.x)) < 1e-3f &&
                        std::fabs(quad.origin.y - std::round(quad.origin.y)) < 1e-3f);
        const double kx = sw / ux;
        const double ky = sh / vy;
        m[0][0] = kx;
        m[0][2] = -quad.origin.x * kx;
        m[1][1] = ky;
        m[1][2] = -quad.origin.y * ky;
    } else {
        const Vector2 corners[4] = {quad.origin, quad.origin + quad.axisU, quad.origin + quad.axisV,
                                    quad.origin + quad.axisU + quad.axisV};
        float minX = corners[0].x;
        float maxX = corners[0].x;
        float minY = corners[0].y;
        float maxY = corners[0].y;
        for (const Vector2& c : corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        left = std::max(bounds.x, static_cast<int>(std::floor(minX)));
        right = std::min(bounds.x + bounds.width, static_cast<int>(std::ceil(maxX)) + 1);
        top = std::max(bounds.y, static_cast<int>(std::floor(minY)));
        bottom = std::min(bounds.y + bounds.height, static_cast<int>(std::ceil(maxY)) + 1);
        // Target offset from the origin -> (u, v) across the source, scaled to texels.
        const double iux = quad.axisV.y / det;
        const double iuy = -quad.axisV.x / det;
        const double ivx = -quad.axisU.y / det;
        const double ivy = quad.axisU.x / det;
        const double ox = quad.origin.x;
        const double oy = quad.origin.y;
        m[0][0] = sw * iux;
        m[0][1] = sw * iuy;
        m[0][2] = -sw * (iux * ox + iuy * oy);
        m[1][0] = sh * ivx;
        m[1][1] = sh * ivy;
        m[1][2] = -sh * (ivx * ox + ivy * oy);
    }
    if (left >= right || top >= bottom) {
        return;
    }
    // The source rectangle on its own: sampling never reaches its neighbours in an atlas.
    auto* sourceBits = const_cast<std::uint32_t*>(source.Row(rect.y) + rect.x);
    // Transformed, the draw's own image carries the sampling; untransformed, a kept one serves.
    PixmanImage ownImage;
    pixman_image_t* sourceImage = nullptr;
    if (transformed) {
        ownImage = PixmanImage(sourceBits, rect.width, rect.height, source.Width());
        sourceImage = ownImage.Get();
    } else {
        sourceImage = Sources().Get(sourceBits, rect.width, rect.height, source.Width());
    }
    pixman_transform_t transform{};
    if (transformed) {
        // pixman works in 16.16 fixed point: measured from the drawn area's corner, the
        // coordinates stay small and so do its rounding errors. Nearest sampling is nudged up by a
        // sliver of a texel, so a sampling point that lands on a texel's edge (common at ratios
        // such as 16 / 15) takes the texel it lies in, as exact arithmetic does, rather than the
        // one before (pixman's own choice for a point on an edge, and where its rounding may put
        // it).
        const double nudge = bilinear ? 0.0 : 1.0 / 512.0;
        const double dx = left;
        const double dy = top;
        transform = Affine(m[0][0], m[0][1], m[0][2] + m[0][0] * dx + m[0][1] * dy + nudge, m[1][0],
                           m[1][1], m[1][2] + m[1][0] * dx + m[1][1] * dy + nudge);
        pixman_image_set_transform(sourceImage, &transform);
        pixman_image_set_filter(
            sourceImage, bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        // Upright, every drawn pixel lies inside the quad, and its edge texels repeat outward as
        // the nearest ones; turned, the quad's edges are where the source ends.
        pixman_image_set_repeat(sourceImage, upright ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    }
    const int width = right - left;
    const int height = bottom - top;
    // Transformed, the source point of target (left + i, top + j) is found from (i, j);
    // untransformed, the source pixel of target (x, y) is (x - origin.x, y - origin.y).
    const int sourceX = transformed ? 0 : left - static_cast<int>(std::round(quad.origin.x));
    const int sourceY = transformed ? 0 : top - static_cast<int>(std::round(quad.origin.y));
    pixman_image_t* destination = TargetImage(target);
    const int destinationX = left - targetX;
    const int destinationY = top - targetY;

    const bool plain = tr == 256 && tg == 256 && tb == 256 && ta == 256;
    const bool fade = !plain && tr == ta && tg == ta && tb == ta;
    // A plain or faded copy is one pass already; sampling and tinting in colour are kept.
    if (stamp != 0 && (transformed || !(plain || fade))) {
        SampleKey key;
        key.source = &source;
        key.stamp = stamp;
        key.rect = rect;
        if (transformed) {
            key.sampling[0] = transform.matrix[0][0];
            key.sampling[1] = transform.matrix[0][1];
            key.sampling[2] = transform.matrix[0][2];
            key.sampling[3] = transform.matrix[1][0];
            key.sampling[4] = transform.matrix[1][1];
            key.sampling[5] = transform.matrix[1][2];
        } else {
            key.sampling[0] = sourceX;
            key.sampling[1] = sourceY;
        }
        key.width = width;
        key.height = height;
        key.tint[0] = tr;
        key.tint[1] = tg;
        key.tint[2] = tb;
        key.tint[3] = ta;
        key.transformed = transformed;
        key.bilinear = bilinear;
        key.upright = upright;
        const KeptSample* kept = Samples().Find(key, [&](pixman_image_t* into) {
            SampleInto(sourceImage, sourceX, sourceY, tr, tg, tb, ta, into, width, height);
        });
        if (kept != nullptr) {
            pixman_image_composite32(PIXMAN_OP_OVER, kept->image.Get(), nullptr, destination, 0, 0,
                                     0, 0, destinationX, destinationY, width, height);
            return;
        }
    }
    if (plain) {
        pixman_image_composite32(PIXMAN_OP_OVER, sourceImage, nullptr, destination, sourceX,
                                 sourceY, 0, 0, destinationX, destinationY, width, height);
        return;
    }
    if (fade) {
        // A white tint fades the source: its alpha is the mask.
        const pixman_color_t alphaOnly = PixmanColor(0, 0, 0, Channel16(ta));
        PixmanImage mask(pixman_image_create_solid_fill(&alphaOnly));
        pixman_image_composite32(PIXMAN_OP_OVER, sourceImage, mask.Get(), destination, sourceX,
                                 sourceY, 0, 0, destinationX, destinationY, width, height);
        return;
    }
    // A coloured tint multiplies every channel (alpha too) before the blend: the tinted source
    // is made first, then laid over the target.
    thread_local std::vector<std::uint32_t> tinted;
    tinted.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    PixmanImage scratch(tinted.data(), width, height, width);
    SampleInto(sourceImage, sourceX, sourceY, tr, tg, tb, ta, scratch.Get(), width, height);
    pixman_image_composite32(PIXMAN_OP_OVER, scratch.Get(), nullptr, destination, 0, 0, 0, 0,
                             destinationX, destinationY, width, height);
}

} // namespace Engine
