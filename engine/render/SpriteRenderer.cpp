/*
 * Works out where a sprite's rectangle lies in the world and passes it to the render context.
 * PlaceCorners turns the size and pivot into four world points, and DrawIfSeen uses them both for
 * the visibility test and for drawing, handing over to Draw when the sprite must be sliced.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Transform.h"

namespace Engine {

Vector2 SpriteRenderer::Size() const {
    if (drawMode == SpriteDrawMode::Simple) {
        return sprite ? sprite->Size() : Vector2::Zero();
    }
    return size;
}

void SpriteRenderer::DrawAtSize(Vector2 value) {
    size = value;
    drawMode = SpriteDrawMode::Sliced;
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite || color.a <= 0.0f) {
        return;
    }
    context.DrawSprite(*sprite, GetTransform(), Size(), color, drawMode, flipX, flipY);
}

void SpriteRenderer::PlaceCorners(Corners& corners) const {
    const Transform& t = GetTransform();
    const Vector2 s = Size();
    // Needs a sprite. A centred pivot and a size of 2 x 1 give x from -1 to 1 and y from -0.5 to
    // 0.5.
    const float x0 = -sprite->pivot.x * s.x;
    const float y0 = -sprite->pivot.y * s.y;
    corners[0][0] = t.TransformPoint({x0, y0, 0.0f});
    corners[1][0] = t.TransformPoint({x0 + s.x, y0, 0.0f});
    corners[0][1] = t.TransformPoint({x0, y0 + s.y, 0.0f});
    corners[1][1] = t.TransformPoint({x0 + s.x, y0 + s.y, 0.0f});
}

Bounds SpriteRenderer::BoundsOf(const Corners& corners) {
    // Under rotation two opposite corners do not span the box, so all four are taken in.
    Bounds b = Bounds::AtPoint(corners[0][0]);
    b.Encapsulate(corners[1][0]);
    b.Encapsulate(corners[0][1]);
    b.Encapsulate(corners[1][1]);
    return b;
}

Bounds SpriteRenderer::GetBounds() const {
    if (!sprite) {
        return Bounds::AtPoint(GetTransform().Position());
    }
    Corners corners;
    PlaceCorners(corners);
    return BoundsOf(corners);
}

bool SpriteRenderer::DrawIfSeen(RenderContext& context) {
    if (!sprite) {
        return Drawable::DrawIfSeen(context);
    }
    Corners corners;
    PlaceCorners(corners);
    if (!context.MaySee(BoundsOf(corners))) {
        return false;
    }
    // Fully transparent still counts as seen, though nothing is drawn.
    if (color.a <= 0.0f) {
        return true;
    }
    if (drawMode != SpriteDrawMode::Simple && !sprite->border.IsZero()) {
        Draw(context); // the slices have corners of their own
        return true;
    }
    // Flipped, the picture's bottom left lies at the other corner.
    const int left = flipX ? 1 : 0;
    const int bottom = flipY ? 1 : 0;
    // With flipX alone the points are [1][0], [0][0] and [1][1], so the picture runs from right to
    // left.
    context.DrawSprite(*sprite, corners[left][bottom], corners[1 - left][bottom],
                       corners[left][1 - bottom], color);
    return true;
}

} // namespace Engine
