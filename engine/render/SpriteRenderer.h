#pragma once
// Draws a sprite at its object's transform: tinted with a colour (alpha blends it), at the
// sprite's own size or, when the draw mode is not Simple, at a size set in world units (a sliced
// sprite keeps its corners), optionally mirrored.

#include <memory>

#include "engine/display/IColoredGraphic.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Drawable, public IColoredGraphic {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    bool flipX = false;
    bool flipY = false;

    /// The drawn size in world units: the sprite's own for Simple, the set one otherwise.
    Vector2 Size() const;
    /// Sets the size used when the draw mode is not Simple.
    void SetSize(Vector2 value) { size = value; }
    /// Sets the size and draws at it from now on (Sliced when the sprite has a border).
    void DrawAtSize(Vector2 value);

    void Draw(RenderContext& context) override;
    Bounds GetBounds() const override;
    /// Places the picture's corners once, for its bounds and, when seen, a simple sprite's draw.
    bool DrawIfSeen(RenderContext& context) override;

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    void ClearMaterial() override {}

private:
    // The world points of the drawn rectangle's corners, [right][top] (bottom left first).
    using Corners = Vector3[2][2];
    void PlaceCorners(Corners& corners) const;
    static Bounds BoundsOf(const Corners& corners);

    Vector2 size{1.0f, 1.0f};
};

} // namespace Engine
