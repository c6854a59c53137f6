/*
 * Turns drawing requests for sprites, textures, text and rectangles, given with y growing upwards,
 * into Rasterizer calls, where y grows downwards. World positions first pass through
 * WorldToScreen, and textured drawing then meets in DrawOnto, which flips y and picks the mip
 * level. Sliced sprites are cut into bands by DrawSliced, which hands each one to a callback.
 * DrawKept points the surface, its offset and the clip at a kept buffer for a while, so the same
 * drawing code fills that buffer, and then puts them back before laying the result onto the
 * target.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Engine {

// The projection is taken once here, and WorldToScreen and PixelsPerUnitAt both work from it.
// Without a camera it stays a default one that neither of them reads. The surface starts out as
// the target itself, which is how DrawKept later recognises that drawing is not redirected.
RenderContext::RenderContext(PixelBuffer& renderTarget, const Camera* renderCamera)
    : target(renderTarget)
    , surface(&renderTarget)
    , camera(renderCamera)
    , projection(renderCamera != nullptr ? renderCamera->TakeProjection() : Camera::Projection{})
    , clip{0, 0, renderTarget.Width(), renderTarget.Height()} {
}

// A host wins over the camera: its origin and two axes place the point, and z is ignored. With
// neither, world x and y are taken as pixels. Otherwise viewport fractions are scaled up, so (0.5,
// 0.25) on an 800 by 600 target becomes (400, 150), counted from the bottom left.
Vector2 RenderContext::WorldToScreen(Vector3 world) const {
    if (hosted) {
        return host.origin + host.right * world.x + host.up * world.y;
    }
    if (camera == nullptr) {
        return world.XY();
    }
    const Vector3 viewport = projection.WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(Width()), viewport.y * static_cast<float>(Height())};
}

float RenderContext::PixelsPerUnitAt(Vector3 world) const {
    if (hosted) {
        return host.up.Magnitude();
    }
    if (camera == nullptr) {
        return 1.0f;
    }
    // Rotating the offset into the camera's own axes makes view.z the depth, at which the visible
    // half height is asked for. With 600 rows and a half height of 5 units, one unit covers 600 /
    // (2 * 5) = 60 pixels.
    const Vector3 view = projection.inverseRotation * (world - projection.position);
    return static_cast<float>(Height()) / (2.0f * projection.HalfExtentsAt(view.z).y);
}

// Edges round outwards, so a pixel the rectangle only touches stays drawable. On a target 100
// high, y = 10.5 with height 20 gives top = floor(69.5) = 69 and bottom = ceil(89.5) = 90. The
// result replaces the former clip and is not intersected with it; a caller that nests clips has to
// combine them itself.
void RenderContext::SetClip(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width));
    const int top = static_cast<int>(std::floor(static_cast<float>(Height()) - (r.y + r.height)));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(Height()) - r.y));
    clip = PixelRect{x0, top, x1 - x0, bottom - top}.Intersect({0, 0, Width(), Height()});
}

void RenderContext::ResetClip() {
    clip = {0, 0, Width(), Height()};
}

// Flipping y swaps the roles of the edges: the upper edge, r.y + r.height, becomes the smaller row
// and so goes first. This writes to the target even while the surface points elsewhere.
void RenderContext::FillRect(const Rect& r, Color color) {
    const auto h = static_cast<float>(Height());
    Rasterizer::FillRect(target, clip, r.x, h - (r.y + r.height), r.x + r.width, h - r.y, color);
}

void RenderContext::DrawOnto(const Texture& texture, const PixelRect& source, Vector2 bottomLeft,
                             Vector2 bottomRight, Vector2 topLeft, Color tint) {
    const auto h = static_cast<float>(Height());
    // Row 0 of a texture is its top, so the quad starts at the top left corner and v runs down to
    // the bottom left. On a target 100 high, a top left of (10, 60) and a bottom left of (10, 20)
    // give the origin (10, 40) and v = (0, 40).
    const Vector2 origin{topLeft.x, h - topLeft.y};
    const Vector2 u{bottomRight.x - bottomLeft.x, -(bottomRight.y - bottomLeft.y)};
    const Vector2 v{bottomLeft.x - topLeft.x, -(bottomLeft.y - topLeft.y)};
    // Drawn at half its size or less, a picture is sampled from a reduced copy: smoother than
    // skipping texels, and far fewer texels to read.
    int level = 0;
    FilterMode filter = texture.filterMode;
    if (filter == FilterMode::Bilinear && source.width > 0 && source.height > 0) {
        const int maxLevel = texture.MaxMipLevel();
        // The axis that is shrunk less decides, so a picture squeezed in one direction only keeps
        // its detail in the other. The lower bound of 1e-3 keeps a collapsed quad from dividing by
        // zero.
        const float texelsPerPixel =
            std::min(static_cast<float>(source.width) / std::max(1e-3f, std::hypot(u.x, u.y)),
                     static_cast<float>(source.height) / std::max(1e-3f, std::hypot(v.x, v.y)));
        // Each level halves the texels. 256 texels over 64 pixels is 4 per pixel: 4 / 2 and 4 / 4
        // both pass and 4 / 8 does not, so level 2 is used. The 0.95 admits a level that falls
        // just short of one texel per pixel. The shifted sizes must stay above zero, or the
        // reduced rectangle would be empty.
        while (level < maxLevel && texelsPerPixel / static_cast<float>(1 << (level + 1)) >= 0.95f &&
               (source.width >> (level + 1)) > 0 && (source.height >> (level + 1)) > 0) {
            ++level;
        }
        // About one texel per pixel at that level: nearest sampling looks the same and costs less.
        const float ratio = texelsPerPixel / static_cast<float>(1 << level);
        // Level 0 is left out, so a picture drawn from its full-size pixels keeps the filter its
        // texture asks for.
        if (level > 0 && ratio < 1.1f) {
            filter = FilterMode::Point;
        }
    }
    if (level == 0) {
        Rasterizer::DrawQuad(*surface, clip, texture.Pixels(), source, {origin, u, v}, tint, filter,
                             surfaceX, surfaceY, texture.Generation());
        return;
    }
    // Both edges are shifted and the size is their difference, so neighbouring rectangles still
    // meet: at level 1, x = 5 with width 10 becomes 2 to 7, and one starting at 15 also starts at
    // 7.
    const int x0 = source.x >> level;
    const int y0 = source.y >> level;
    const PixelRect reduced{x0, y0, ((source.x + source.width) >> level) - x0,
                            ((source.y + source.height) >> level) - y0};
    Rasterizer::DrawQuad(*surface, clip, texture.MipLevel(level), reduced, {origin, u, v}, tint,
                         filter, surfaceX, surfaceY, texture.Generation());
}

// A flip swaps the edges before the corners are formed. DrawOnto then gets an axis pointing the
// other way, which mirrors the picture within the same rectangle.
void RenderContext::DrawTexture(const Texture& texture, const PixelRect& source, const Rect& r,
                                Color tint, bool flipX, bool flipY) {
    float x0 = r.x;
    float x1 = r.x + r.width;
    float y0 = r.y;
    float y1 = r.y + r.height;
    if (flipX) {
        std::swap(x0, x1);
    }
    if (flipY) {
        std::swap(y0, y1);
    }
    DrawOnto(texture, source, {x0, y0}, {x1, y0}, {x0, y1}, tint);
}

// Cuts the sprite into three by three bands and calls place for each one that has an area, passing
// the source rectangle, three corners and the tint. The corners are in whatever units x0 to y1
// use, and borderUnit converts border texels into them; mapping to the screen is left to place.
// Corner bands keep their border size while the middle ones stretch. A negative width or height is
// not a way to flip; use the flags.
template <class Place>
void RenderContext::DrawSliced(const Sprite& sprite, float x0, float y0, float x1, float y1,
                               float borderUnit, Color tint, bool flipX, bool flipY,
                               Place&& place) {
    // Borders in local units, shrunk together when the size is smaller than both borders.
    float left = sprite.border.left * borderUnit;
    float right = sprite.border.right * borderUnit;
    float bottom = sprite.border.bottom * borderUnit;
    float top = sprite.border.top * borderUnit;
    const float w = x1 - x0;
    const float h = y1 - y0;
    if (left + right > w && left + right > 0.0f) {
        // Borders of 20 and 30 in a width of 25 give k = 0.5 and become 10 and 15. The middle band
        // then has no width and is skipped below. Each axis shrinks on its own.
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0.0f) {
        const float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {x0, x0 + left, x1 - right, x1};
    const float ys[4] = {y0, y0 + bottom, y1 - top, y1};
    const PixelRect& r = sprite.rect;
    // Source columns and rows (texture rows run downwards, so the bottom band is the last).
    const int sx[4] = {r.x, r.x + static_cast<int>(sprite.border.left),
                       r.x + r.width - static_cast<int>(sprite.border.right), r.x + r.width};
    const int sy[4] = {r.y + r.height, r.y + r.height - static_cast<int>(sprite.border.bottom),
                       r.y + static_cast<int>(sprite.border.top), r.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // ys climbs while sy falls, so the upper edge of band j in the texture is sy[j + 1].
            // For a rectangle at y = 0, 32 high, with borders of 8 below and 4 above, sy is 32,
            // 24, 4, 0, and the bottom band starts at row 24 with 8 rows.
            PixelRect source{sx[i], sy[j + 1], sx[i + 1] - sx[i], sy[j] - sy[j + 1]};
            // Borders that meet leave no middle band in the texture: the texels at the seam
            // stretch over the middle instead of leaving it empty.
            if (i == 1 && source.width == 0 && r.width > 0) {
                // The bound matters when the left border takes the whole width: 16 of 16 texels
                // would put the seam at column 16, past the end, so column 15 is used.
                source.x = std::min(sx[1], r.x + r.width - 1);
                source.width = 1;
            }
            if (j == 1 && source.height == 0 && r.height > 0) {
                source.y = std::min(sy[2], r.y + r.height - 1);
                source.height = 1;
            }
            // Borders that overlap in the texture make a negative source size, which Empty also
            // catches.
            if (source.Empty() || xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) {
                continue;
            }
            float ax = xs[i];
            float bx = xs[i + 1];
            float ay = ys[j];
            float by = ys[j + 1];
            // Flipping mirrors the whole sprite: mirror the band positions inside the rectangle.
            if (flipX) {
                // In a rectangle from 0 to 100, the band 0 to 10 goes to 100 down to 90. The
                // position moves to the far side and the reversed order mirrors the texels inside
                // the band.
                ax = x0 + x1 - xs[i];
                bx = x0 + x1 - xs[i + 1];
            }
            if (flipY) {
                ay = y0 + y1 - ys[j];
                by = y0 + y1 - ys[j + 1];
            }
            place(source, Vector2{ax, ay}, Vector2{bx, ay}, Vector2{ax, by}, tint);
        }
    }
}

// Numbers compare exactly, so a shift by a fraction of a pixel counts as another picture. The tint
// is no part of the key, because the pixels are held untinted and a colour change can reuse them.
bool KeptPicture::Same(const Key& a, const Key& b) {
    return a.generation == b.generation && a.source == b.source && a.border.left == b.border.left &&
           a.border.bottom == b.border.bottom && a.border.right == b.border.right &&
           a.border.top == b.border.top && a.sliced == b.sliced && a.flipX == b.flipX &&
           a.flipY == b.flipY && a.borderScale == b.borderScale && a.rect == b.rect &&
           a.targetHeight == b.targetHeight;
}

// Sliced mode on a sprite without borders is drawn as a simple one. DrawKept answers false when
// keeping does not apply, and the sprite is then drawn directly.
void RenderContext::DrawSprite(const Sprite& sprite, const Rect& r, Color tint, SpriteDrawMode mode,
                               bool flipX, bool flipY, float borderScale, KeptPicture* keep) {
    if (!sprite.texture) {
        return;
    }
    const bool sliced = mode == SpriteDrawMode::Sliced && !sprite.border.IsZero();
    if (keep != nullptr && DrawKept(sprite, r, tint, sliced, flipX, flipY, borderScale, *keep)) {
        return;
    }
    DrawScreenSprite(sprite, r, tint, sliced, flipX, flipY, borderScale);
}

// Draws to whatever the surface is at the moment: the target for a direct draw, the kept pixels
// when DrawKept calls it. borderScale matters only for sliced sprites.
void RenderContext::DrawScreenSprite(const Sprite& sprite, const Rect& r, Color tint, bool sliced,
                                     bool flipX, bool flipY, float borderScale) {
    if (!sliced) {
        DrawTexture(*sprite.texture, sprite.rect, r, tint, flipX, flipY);
        return;
    }
    DrawSliced(sprite, r.x, r.y, r.x + r.width, r.y + r.height, borderScale, tint, flipX, flipY,
               [&](const PixelRect& source, Vector2 bl, Vector2 br, Vector2 tl, Color c) {
                   DrawOnto(*sprite.texture, source, bl, br, tl, c);
               });
}

bool RenderContext::DrawKept(const Sprite& sprite, const Rect& r, Color tint, bool sliced,
                             bool flipX, bool flipY, float borderScale, KeptPicture& keep) {
    // A simple sprite at its own size on whole pixels is a plain copy already.
    const bool ownSize = r.width == static_cast<float>(sprite.rect.width) &&
                         r.height == static_cast<float>(sprite.rect.height) &&
                         r.x == std::round(r.x) && r.y == std::round(r.y);
    // Values that are not finite are turned away here because the bounds below are cast to int,
    // which is undefined for them.
    if (surface != &target || (!sliced && ownSize) || !std::isfinite(r.x) || !std::isfinite(r.y) ||
        !std::isfinite(r.width) || !std::isfinite(r.height)) {
        return false;
    }
    // The target pixels the picture may cover (with a pixel to spare on every side) that lie on
    // the target: a direct draw measures its sampling from the first of them, and so does this.
    const auto h = static_cast<float>(Height());
    // The bounds are cut to the target before they are cast, so a huge rectangle neither overflows
    // an int nor asks for a huge buffer. On a target 100 high, y = 10.5 with height 20 gives rows
    // 68 to 91. Taking min and max of both edges also covers negative sizes.
    const double left = std::max(0.0, std::floor(std::min(r.x, r.x + r.width)) - 1.0);
    const double top = std::max(0.0, std::floor(h - std::max(r.y, r.y + r.height)) - 1.0);
    const double right =
        std::min(static_cast<double>(Width()), std::ceil(std::max(r.x, r.x + r.width)) + 1.0);
    const double bottom =
        std::min(static_cast<double>(Height()), std::ceil(h - std::min(r.y, r.y + r.height)) + 1.0);
    const double width = right - left;
    const double height = bottom - top;
    if (width <= 0.0 || height <= 0.0) {
        return false;
    }
    const KeptPicture::Key key{sprite.texture->Generation(),
                               sprite.rect,
                               sprite.border,
                               sliced,
                               flipX,
                               flipY,
                               borderScale,
                               r,
                               Width(),
                               Height()};
    if (keep.texture != sprite.texture || !KeptPicture::Same(keep.key, key)) {
        keep.texture = sprite.texture;
        keep.key = key;
        keep.x = static_cast<int>(left);
        keep.y = static_cast<int>(top);
        keep.pixels.Reset(static_cast<int>(width), static_cast<int>(height));
        // The pixels are about to change, and a stamp may only stand for one set of pixels, so a
        // new one is needed before the buffer is drawn from again.
        keep.stamp = Rasterizer::NewStamp();
        // Drawn untinted, at the target's own coordinates, into the kept pixels.
        const PixelRect savedClip = clip;
        // With the offset set, quad and clip stay in target coordinates and the rasterizer finds
        // the matching pixel of the smaller buffer. The clip is widened to the whole buffer, since
        // a picture cut by the current clip would be wrong once that clip moves.
        surface = &keep.pixels;
        surfaceX = keep.x;
        surfaceY = keep.y;
        clip = {keep.x, keep.y, keep.pixels.Width(), keep.pixels.Height()};
        DrawScreenSprite(sprite, r, Color{1.0f, 1.0f, 1.0f, 1.0f}, sliced, flipX, flipY,
                         borderScale);
        // All four must be back before the final draw, which uses the caller's clip, and so that
        // later draws reach the target again.
        surface = &target;
        surfaceX = 0;
        surfaceY = 0;
        clip = savedClip;
    }
    const PixelBuffer& kept = keep.pixels;
    // Kept pixels land one to one on whole target pixels, so Point sampling takes each unchanged.
    // Tint and clip apply only now, which lets a fading or scrolled-off element reuse its picture.
    Rasterizer::DrawQuad(target, clip, kept, {0, 0, kept.Width(), kept.Height()},
                         PixelQuad::Upright(static_cast<float>(keep.x), static_cast<float>(keep.y),
                                            static_cast<float>(kept.Width()),
                                            static_cast<float>(kept.Height())),
                         tint, FilterMode::Point, 0, 0, keep.stamp);
    return true;
}

void RenderContext::DrawSprite(const Sprite& sprite, const Transform& transform, Vector2 size,
                               Color tint, SpriteDrawMode mode, bool flipX, bool flipY) {
    if (!sprite.texture) {
        return;
    }
    // The pivot is a fraction of the size and lands on the transform's origin: a pivot of (0.5,
    // 0.5) and a size of 2 by 1 span -1 to 1 and -0.5 to 0.5. Flips swap the edges of this
    // rectangle, so with an off-centre pivot the sprite turns over in place instead of swinging
    // round the pivot.
    const float x0 = -sprite.pivot.x * size.x;
    const float y0 = -sprite.pivot.y * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    if (mode == SpriteDrawMode::Simple || sprite.border.IsZero()) {
        float ax = x0;
        float bx = x1;
        float ay = y0;
        float by = y1;
        if (flipX) {
            std::swap(ax, bx);
        }
        if (flipY) {
            std::swap(ay, by);
        }
        DrawSprite(sprite, transform.TransformPoint({ax, ay, 0.0f}),
                   transform.TransformPoint({bx, ay, 0.0f}),
                   transform.TransformPoint({ax, by, 0.0f}), tint);
        return;
    }
    // Each band's corners go through the transform and the camera separately, so a turned sprite
    // becomes turned bands that still share their edges.
    const auto place = [&](const PixelRect& source, Vector2 bl, Vector2 br, Vector2 tl, Color c) {
        DrawOnto(*sprite.texture, source, WorldToScreen(transform.TransformPoint(bl)),
                 WorldToScreen(transform.TransformPoint(br)),
                 WorldToScreen(transform.TransformPoint(tl)), c);
    };
    // Borders are in texels and the rectangle is in local units: at 100 pixels per unit, a border
    // of 20 takes up 0.2.
    DrawSliced(sprite, x0, y0, x1, y1, 1.0f / sprite.pixelsPerUnit, tint, flipX, flipY, place);
}

// Three projected corners define a parallelogram, and the fourth is implied. Under a perspective
// camera a tilted sprite therefore does not narrow with distance.
void RenderContext::DrawSprite(const Sprite& sprite, Vector3 bottomLeft, Vector3 bottomRight,
                               Vector3 topLeft, Color tint) {
    if (!sprite.texture) {
        return;
    }
    DrawOnto(*sprite.texture, sprite.rect, WorldToScreen(bottomLeft), WorldToScreen(bottomRight),
             WorldToScreen(topLeft), tint);
}

// Works in screen pixels without the camera. Box positions grow downwards from topLeft while the
// screen grows upwards, hence the subtraction: topLeft.y = 100, a box at y = 5 and a scale of 2
// put the glyph's top at 90. Characters whose glyph has no texture are passed over.
void RenderContext::DrawText(const TextLayout& layout, Vector2 topLeft, Color color, float scale) {
    const std::shared_ptr<Font>& font = layout.GetFont();
    if (!font) {
        return;
    }
    for (const CharacterBox& box : layout.Characters()) {
        const Glyph& glyph = font->GetGlyph(box.codepoint);
        if (!glyph.texture) {
            continue;
        }
        // glyph.scale brings texture pixels to layout size and scale enlarges that: 32 pixels at
        // 0.5 and 2 are 32 wide on screen.
        const auto w = static_cast<float>(glyph.texture->Width()) * glyph.scale * scale;
        const auto h = static_cast<float>(glyph.texture->Height()) * glyph.scale * scale;
        const float x = topLeft.x + (box.rect.x + glyph.left * glyph.scale) * scale;
        const float yTop = topLeft.y - box.rect.y * scale;
        // Coloured glyphs keep their own colours and take only the text's alpha, so they still
        // fade along with it.
        const Color tint = glyph.coloured ? Color{1, 1, 1, color.a} : color;
        DrawTexture(*glyph.texture, {0, 0, glyph.texture->Width(), glyph.texture->Height()},
                    {x, yTop - h, w, h}, tint);
    }
}

} // namespace Engine
