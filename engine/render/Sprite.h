#pragma once
// A named rectangle of a texture with the placement data to draw it: its pivot, how many pixels
// make one world unit, and the borders that stay unscaled when it is drawn sliced.

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"

namespace Engine {

/// Widths in texture pixels of the edges of a sprite that keep their size when it is drawn sliced.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

class Sprite {
public:
    class Constants {
    public:
        static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;
    };

    std::string name;
    std::shared_ptr<const Texture> texture;
    /// The sprite's pixels in the texture (top-left origin).
    PixelRect rect;
    /// The point the sprite is placed by, as a fraction of its rectangle from the bottom left.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = Constants::DEFAULT_PIXELS_PER_UNIT;
    SpriteBorder border;

    /// Natural size in world units.
    Vector2 Size() const {
        return {static_cast<float>(rect.width) / pixelsPerUnit,
                static_cast<float>(rect.height) / pixelsPerUnit};
    }
    /// A sprite covering a whole texture.
    static std::shared_ptr<Sprite>
    Create(std::shared_ptr<const Texture> texture,
           float pixelsPerUnit = Constants::DEFAULT_PIXELS_PER_UNIT) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = texture->Name();
        sprite->rect = {0, 0, texture->Width(), texture->Height()};
        sprite->pixelsPerUnit = pixelsPerUnit;
        sprite->texture = std::move(texture);
        return sprite;
    }
};

} // namespace Engine
