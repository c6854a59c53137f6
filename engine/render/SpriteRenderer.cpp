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

Bounds SpriteRenderer::GetBounds() const {
    const Transform& t = GetTransform();
    if (!sprite) {
        return Bounds::AtPoint(t.Position());
    }
    const Vector2 s = Size();
    const float x0 = -sprite->pivot.x * s.x;
    const float y0 = -sprite->pivot.y * s.y;
    Bounds b = Bounds::AtPoint(t.TransformPoint({x0, y0, 0.0f}));
    b.Encapsulate(t.TransformPoint({x0 + s.x, y0, 0.0f}));
    b.Encapsulate(t.TransformPoint({x0, y0 + s.y, 0.0f}));
    b.Encapsulate(t.TransformPoint({x0 + s.x, y0 + s.y, 0.0f}));
    return b;
}

} // namespace Engine
