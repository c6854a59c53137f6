/*
 * Draws a sprite, part of one or a plain colour into a screen rectangle. DrawGraphic fits the
 * rectangle to the aspect, clamps the fill amount and picks the way to draw: whole, sliced over a
 * shorter length, cut along one axis, or swept round the centre. Screen y grows upwards while
 * texture rows and clip rows count from the top, so the fills turn vertical positions over.
 * RawImage does the same for a rectangle of texture coordinates.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/RenderContext.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine::Ui {

// Shrinks the side that is too long and centres the result. A 200 by 100 sprite has aspect 2: in a
// 300 by 100 rectangle it becomes 200 wide, moved right by 50; in a 100 by 100 one it becomes 50
// high, moved up by 25. Sliced images and empty heights keep the rectangle as given.
Rect Image::DrawnRect(const Rect& r) const {
    if (!preserveAspect || sprite == nullptr || type == Type::Sliced || sprite->rect.height <= 0 ||
        r.height <= 0) {
        return r;
    }
    const float aspect =
        static_cast<float>(sprite->rect.width) / static_cast<float>(sprite->rect.height);
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void Image::DrawSprite(RenderContext& context, const Rect& r, Color tint) const {
    if (sprite == nullptr || sprite->texture == nullptr) {
        context.FillRect(r, tint);
        return;
    }
    // A sliced image whose sprite has no border is drawn as a simple one.
    const bool sliced = type == Type::Sliced && !sprite->border.IsZero();
    context.DrawSprite(*sprite, r, tint, sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple,
                       false, false, pixelsPerUnitMultiplier, &kept);
}

void Image::DrawGraphic(RenderContext& context, const Rect& screenRect, Color tint) {
    const Rect r = DrawnRect(screenRect);
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // The fill method is not consulted here: a sliced image is always shortened along its width.
    // At 0.25 a width of 200 becomes 50, starting at r.x, or at r.x + 150 when the origin is 1.
    if (type == Type::Sliced && amount < 1.0f) {
        if (amount <= 0.0f) {
            return;
        }
        // Sliced along its length: the whole shape, ends included, over the filled part.
        const float w = r.width * amount;
        const float x = fillOrigin == 1 ? r.x + r.width - w : r.x;
        DrawSprite(context, {x, r.y, w, r.height}, tint);
        return;
    }
    if (type != Type::Filled || amount >= 1.0f) {
        DrawSprite(context, r, tint);
        return;
    }
    if (amount <= 0.0f) {
        return;
    }
    if (fillMethod == FillMethod::Radial360) {
        DrawFilledRadial(context, r, tint);
    } else {
        DrawFilledLinear(context, r, tint);
    }
}

void Image::DrawFilledLinear(RenderContext& context, const Rect& r, Color tint) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    const bool fromEnd = fillOrigin == 1;
    Rect part = r;
    if (horizontal) {
        part.width = r.width * amount;
        part.x = fromEnd ? r.x + r.width - part.width : r.x;
    } else {
        part.height = r.height * amount;
        part.y = fromEnd ? r.y + r.height - part.height : r.y;
    }
    if (sprite == nullptr || sprite->texture == nullptr) {
        context.FillRect(part, tint);
        return;
    }
    // The matching part of the sprite's pixels, so the picture is cut, not squeezed.
    PixelRect source = sprite->rect;
    if (horizontal) {
        // At least one pixel stays in the source, however small the amount. For 64 pixels at 0.25
        // this gives 16, and a fill from the right starts 48 pixels in.
        const int w = std::max(1, static_cast<int>(std::lround(source.width * amount)));
        source.x += fromEnd ? source.width - w : 0;
        source.width = w;
    } else {
        // Texture rows run from the top; the bottom of the picture is the end of its rows.
        const int h = std::max(1, static_cast<int>(std::lround(source.height * amount)));
        // A fill from the bottom takes the last rows: of 40 rows at 0.25 it keeps 10 and skips the
        // first 30.
        source.y += fromEnd ? 0 : source.height - h;
        source.height = h;
    }
    context.DrawTexture(*sprite->texture, source, part, tint);
}

void Image::DrawFilledRadial(RenderContext& context, const Rect& r, Color tint) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    const PixelRect saved = context.Clip();
    const float h = static_cast<float>(context.Height());
    // Turns the rectangle into rows counted from the top, within the current clip. With a height
    // of 600, a rectangle at y 100 that is 50 high covers rows 450 up to 500. Rounding outwards
    // takes in pixels that are only partly covered.
    const int top = std::max(saved.y, static_cast<int>(std::floor(h - (r.y + r.height))));
    const int bottom = std::min(saved.y + saved.height, static_cast<int>(std::ceil(h - r.y)));
    const int left = std::max(saved.x, static_cast<int>(std::floor(r.x)));
    const int right = std::min(saved.x + saved.width, static_cast<int>(std::ceil(r.x + r.width)));
    const Vector2 centre = r.Center();
    // The start direction turns a quarter per origin step, counter-clockwise from the bottom.
    const float start = -std::numbers::pi_v<float> * 0.5f +
                        static_cast<float>(fillOrigin % 4) * std::numbers::pi_v<float> * 0.5f;
    const float sweep = amount * 2.0f * std::numbers::pi_v<float>;
    // Measures the angle from the start direction, in the fill direction, brought into one full
    // turn; fmod keeps the sign, hence the added turn. From the top, clockwise, a pixel straight
    // to the right has 0 - 90 = -90 degrees, turned to 90, so it is covered from an amount of 0.25
    // on.
    auto covered = [&](float px, float py) {
        float angle = std::atan2(py - centre.y, px - centre.x) - start;
        if (fillClockwise) {
            angle = -angle;
        }
        angle = std::fmod(angle, 2.0f * std::numbers::pi_v<float>);
        if (angle < 0) {
            angle += 2.0f * std::numbers::pi_v<float>;
        }
        return angle <= sweep;
    };
    // Each row is drawn through clips over its covered runs of pixels.
    for (int row = top; row < bottom; ++row) {
        const float py = h - (static_cast<float>(row) + 0.5f);
        int run = -1;
        // Goes one step past the last column, where nothing counts as covered, so that a run
        // reaching the right edge is closed and drawn too.
        for (int x = left; x <= right; ++x) {
            const bool in = x < right && covered(static_cast<float>(x) + 0.5f, py);
            if (in && run < 0) {
                run = x;
            } else if (!in && run >= 0) {
                context.SetClip(PixelRect{run, row, x - run, 1}.Intersect(saved));
                // Draws the sprite over the full rectangle each time and lets the clip cut out the
                // run, so the picture keeps its scale.
                DrawSprite(context, r, tint);
                run = -1;
            }
        }
    }
    // The caller's clip must be put back, or later drawing would stay limited to the last run.
    context.SetClip(saved);
}

void Image::RegisterType() {
    auto builder = ComponentRegistry::Instance().Register<Image>("Image");
    RegisterGraphicFields(builder);
    builder
        .Field("sprite", std::function<void(Image&, const Json&)>([](Image& i, const Json& v) {
                   // Anything but a string clears the sprite, and the image is then drawn as a
                   // plain colour.
                   i.sprite =
                       v.is_string() ? SpriteAtlas::FindSprite(v.get<std::string>()) : nullptr;
               }))
        .Field("type", std::function<void(Image&, const Json&)>([](Image& i, const Json& v) {
                   const std::string name = v.is_string() ? v.get<std::string>() : "";
                   // An unknown name, or a value that is no string, gives Simple; the fill method
                   // below falls back to Horizontal in the same way.
                   i.type = name == "Sliced"   ? Type::Sliced
                            : name == "Filled" ? Type::Filled
                                               : Type::Simple;
               }))
        .Field("fillMethod", std::function<void(Image&, const Json&)>([](Image& i, const Json& v) {
                   const std::string name = v.is_string() ? v.get<std::string>() : "";
                   i.fillMethod = name == "Vertical"    ? FillMethod::Vertical
                                  : name == "Radial360" ? FillMethod::Radial360
                                                        : FillMethod::Horizontal;
               }))
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

void RawImage::DrawGraphic(RenderContext& context, const Rect& screenRect, Color tint) {
    if (texture == nullptr) {
        context.FillRect(screenRect, tint);
        return;
    }
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    // Both edges are rounded and the size is their difference, so neighbouring rectangles share an
    // edge without a gap. Since uvRect counts from the bottom, y 0 with height 0.25 of a texture
    // 100 high gives rows 75 up to 100.
    const int x0 = static_cast<int>(std::lround(uvRect.x * w));
    const int x1 = static_cast<int>(std::lround((uvRect.x + uvRect.width) * w));
    const int y0 = static_cast<int>(std::lround((1.0f - uvRect.y - uvRect.height) * h));
    const int y1 = static_cast<int>(std::lround((1.0f - uvRect.y) * h));
    context.DrawTexture(*texture, {x0, y0, x1 - x0, y1 - y0}, screenRect, tint);
}

void RawImage::RegisterType() {
    auto builder = ComponentRegistry::Instance().Register<RawImage>("RawImage");
    // Only the shared graphic fields are registered; texture and uvRect keep their defaults until
    // code sets them.
    RegisterGraphicFields(builder);
}

} // namespace Engine::Ui
