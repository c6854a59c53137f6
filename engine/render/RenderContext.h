#pragma once
// What a drawable draws with while a camera renders: the target's pixels, the camera's mapping
// from world to target, and drawing in world space (sprites placed by a transform) or in screen
// space (rectangles in target pixels from the bottom left, as UI canvases use).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

namespace Engine {

class Transform;

/// How a sprite fills the size it is drawn at.
enum class SpriteDrawMode {
    Simple, ///< stretched over the size
    Sliced, ///< corners kept, edges and centre stretched (its border)
};

/// A sprite as its owner last drew it, kept at the size and place it was drawn at: a scaled or
/// sliced sprite drawn the same way frame after frame is sampled once and then only copied onto
/// the target (see RenderContext::DrawSprite). Empty until the first draw.
class KeptPicture {
public:
    /// Drops the kept pixels; the next draw samples the sprite again.
    void Forget() {
        texture.reset();
        pixels = PixelBuffer();
    }
    bool IsEmpty() const { return texture == nullptr; }

private:
    friend class RenderContext;
    // What the pixels show: the sprite's texture (at a generation of its pixels), rectangle and
    // border, how it was drawn, and where (the rectangle on a target of that size).
    struct Key {
        SourceStamp generation = 0;
        PixelRect source;
        SpriteBorder border;
        bool sliced = false;
        bool flipX = false;
        bool flipY = false;
        float borderScale = 1.0f;
        Rect rect;
        int targetWidth = 0;
        int targetHeight = 0;
    };
    static bool Same(const Key& a, const Key& b);

    std::shared_ptr<const Texture> texture; // held, so that no other texture takes its address
    Key key;
    PixelBuffer pixels;
    SourceStamp stamp = 0; // taken anew whenever the pixels are drawn again
    int x = 0;             // the target pixel of the kept pixels' top-left corner
    int y = 0;
};

class RenderContext {
public:
    /// Where world-space drawing lands while a host draws an effect as part of itself (particles
    /// in a UI canvas): a point (x, y) in the host's units lands at origin + x * right + y * up on
    /// the screen, and colours are faded by `alpha`.
    struct HostPlacement {
        Vector2 origin;
        Vector2 right{1, 0};
        Vector2 up{0, 1};
        float alpha = 1;
    };

    /// `camera` may be null for screen-space drawing only. The camera's placement and projection
    /// are taken here, once for all the drawing through this context.
    RenderContext(PixelBuffer& target, const Camera* camera);

    PixelBuffer& Target() { return target; }
    int Width() const { return target.Width(); }
    int Height() const { return target.Height(); }
    const Camera* GetCamera() const { return camera; }

    /// The screen point (target pixels from the bottom left) of a world point.
    Vector2 WorldToScreen(Vector3 world) const;
    /// Target pixels covered by one world unit at the plane of `world` (vertically).
    float PixelsPerUnitAt(Vector3 world) const;
    /// False when the camera cannot see the world box (see Camera::Projection::MaySee); true
    /// without a camera.
    bool MaySee(const Bounds& world) const { return camera == nullptr || projection.MaySee(world); }

    /// Draws world-space shapes through `placement` instead of the camera until reset.
    void SetHostPlacement(const HostPlacement& placement) {
        host = placement;
        hosted = true;
    }
    void ResetHostPlacement() { hosted = false; }
    /// What drawables multiply their colours' alpha by (a host's fade; 1 otherwise).
    float Alpha() const { return hosted ? host.alpha : 1.0f; }

    /// Limits drawing to a screen rectangle (masks, scroll views); cleared by ResetClip.
    void SetClip(const Rect& screenRect);
    void ResetClip();
    /// The clip in target pixels (top-left origin), and setting it back (nested masks).
    const PixelRect& Clip() const { return clip; }
    void SetClip(const PixelRect& targetPixels) {
        clip = targetPixels.Intersect({0, 0, Width(), Height()});
    }

    // Screen space: rectangles in target pixels, origin at the bottom left.
    void FillRect(const Rect& screenRect, Color color);
    void DrawTexture(const Texture& texture, const PixelRect& source, const Rect& screenRect,
                     Color tint, bool flipX = false, bool flipY = false);
    /// A texture rectangle onto a parallelogram given by three screen corners of the picture
    /// (bottom left, bottom right, top left): slanted italic glyphs, scaled characters.
    void DrawTextureQuad(const Texture& texture, const PixelRect& source, Vector2 bottomLeft,
                         Vector2 bottomRight, Vector2 topLeft, Color tint) {
        DrawOnto(texture, source, bottomLeft, bottomRight, topLeft, tint);
    }
    /// A sprite over a screen rectangle; a sliced one keeps its border at `borderScale` pixels per
    /// texture pixel. With `keep`, a sprite that is scaled or sliced is drawn untinted into those
    /// pixels once and copied from them (tinted and clipped) for as long as it is drawn with the
    /// same texture pixels, rectangle and mode: the same pixels, without sampling it again.
    void DrawSprite(const Sprite& sprite, const Rect& screenRect, Color tint,
                    SpriteDrawMode mode = SpriteDrawMode::Simple, bool flipX = false,
                    bool flipY = false, float borderScale = 1.0f, KeptPicture* keep = nullptr);
    /// Laid-out text with the top-left corner of its block at `screenTopLeft`, `scale` screen
    /// pixels per layout pixel.
    void DrawText(const TextLayout& layout, Vector2 screenTopLeft, Color color, float scale = 1.0f);

    // World space.
    /// A sprite of `size` world units in the object's local plane, placed by its pivot at the
    /// transform's origin.
    void DrawSprite(const Sprite& sprite, const Transform& transform, Vector2 size, Color tint,
                    SpriteDrawMode mode = SpriteDrawMode::Simple, bool flipX = false,
                    bool flipY = false);
    /// The whole sprite stretched over a world parallelogram given by three corners of the picture
    /// (bottom left, bottom right, top left), as the transform's drawing above places a simple one.
    void DrawSprite(const Sprite& sprite, Vector3 bottomLeft, Vector3 bottomRight, Vector3 topLeft,
                    Color tint);

private:
    // A texture rectangle onto a quad given by three screen points (bottom-left, bottom-right,
    // top-left of the picture).
    void DrawOnto(const Texture& texture, const PixelRect& source, Vector2 bottomLeft,
                  Vector2 bottomRight, Vector2 topLeft, Color tint);
    void DrawScreenSprite(const Sprite& sprite, const Rect& r, Color tint, bool sliced, bool flipX,
                          bool flipY, float borderScale);
    bool DrawKept(const Sprite& sprite, const Rect& r, Color tint, bool sliced, bool flipX,
                  bool flipY, float borderScale, KeptPicture& keep);
    template <class Place>
    void DrawSliced(const Sprite& sprite, float x0, float y0, float x1, float y1, float borderUnit,
                    Color tint, bool flipX, bool flipY, Place&& place);

    PixelBuffer& target;
    // Where textures land: the target, or while a kept picture is drawn its pixels, whose
    // top-left pixel is the target pixel (surfaceX, surfaceY).
    PixelBuffer* surface;
    int surfaceX = 0;
    int surfaceY = 0;
    const Camera* camera;
    Camera::Projection projection; // the camera's, when there is one
    PixelRect clip;
    HostPlacement host;
    bool hosted = false;
};

} // namespace Engine
